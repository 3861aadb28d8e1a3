/*
 * Turns the reference attributes of an element into one normalized text, a five-character prefix
 * followed by the value, and resolves such texts to model objects. On reading, ReferenceAttribute
 * picks the attribute that counts and makeNormalizedReference puts the matching prefix before its
 * value. On resolving, ResolveReference strips the prefix and searches the context's tables,
 * unwrapping links until an id or uuid is left.
 */
#include "runtime/References.h"

#include <cstring>
#include <string>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "runtime/HashedObjectCollection.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/SimpleXLink.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"

using zel::hasPrefix;

// For "anid=a1" findById is asked for "a1". A text with none of the four prefixes, such as a bare
// "a1", resolves to null.
ZEL_BaseObj* ResolveReference(const char* reference, ZEL_Context* context) {
    if (!reference) return nullptr;
    std::string current = reference;
    // A link's locator is itself a reference; follow it until an id or uuid remains.
    for (;;) {
        const char* text = current.c_str();
        if (hasPrefix(text, "anid=")) return findById(text + 5, context);
        if (hasPrefix(text, "uuid=")) return findByUUID(text + 5, context);
        if (!hasPrefix(text, "href=") && !hasPrefix(text, "pntr=")) return nullptr;
        SimpleXLink link;
        link.set(text + 5, nullptr);
        if (!link.getReference()) return nullptr;
        // Copies the locator before link is destroyed at the end of this turn. The old text
        // pointed into current and is stale from here on, so the loop fetches it again.
        current = link.getReference();
    }
}

// Answers the object itself, not a normalized text.
ZEL_BaseObj* GetNormalizedReference(const char* reference, ZEL_Context* context) {
    return reference ? ResolveReference(reference, context) : nullptr;
}

// A text without a prefix counts as simple with no lookup, so "a1" passes even if no table holds
// it, while "anid=a1" must be found in the top table. References by uuid=, href= or pntr= are not
// simple.
bool isSimpleReference(const char* reference, ZEL_Context* context) {
    if (!reference || !*reference) return false;
    if (hasPrefix(reference, "anid=")) {
        const char* id = reference + 5;
        return isSimpleLocalId(id, HashedObjectCollection::hashOf(id, std::strlen(id)), context);
    }
    return !zel::hasReferencePrefix(reference);
}

// The hash must be the one hashOf gives for this same id, since the index is searched with both.
bool isSimpleLocalId(const char* id, uint32_t hash, ZEL_Context* context) {
    // Only the ids of an unnamed top table are simple; the name is the cheaper test.
    RefTablePtr* top = context ? context->GetRefTable() : nullptr;
    if (!top) return false;
    const char* name = top->getName();
    return (!name || !*name) && top->getObjects().Item(id, hash);
}

namespace {

bool nonEmpty(const XMLCh* text) { return text && *text; }

std::u16string prefixed(const char16_t* prefix, const XMLCh* value) {
    std::u16string out = prefix;
    if (value) out += value;
    return out;
}

}  // namespace

// All attributes are collected before one is chosen, so their order in the element does not
// matter: with both xmi.idref and href filled, href wins.
ReferenceAttribute::ReferenceAttribute(const xercesc::DOMElement* element) {
    const XMLCh *link = nullptr, *href = nullptr, *uuidref = nullptr, *uuid = nullptr, *idref = nullptr;
    const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    for (XMLSize_t i = 0, n = attributes ? attributes->getLength() : 0; i < n; ++i) {
        const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
        const XMLCh* given = attribute->getName();
        const XMLCh** slot = xmltext::equals(given, u"xmi.idref")     ? &idref
                             : xmltext::equals(given, u"xml:link")    ? &link
                             : xmltext::equals(given, u"href")        ? &href
                             : xmltext::equals(given, u"xmi.uuidref") ? &uuidref
                             : xmltext::equals(given, u"xmi.uuid")    ? &uuid
                                                                      : nullptr;
        if (slot) *slot = xmltext::valueOf(attribute);
    }
    // A link of another kind is a plain one, as the event-driven reader reads it.
    if (xmltext::equals(link, "simple")) name = u"xml:link", value = href;
    else if (nonEmpty(href)) name = u"href", value = href;
    else if (nonEmpty(uuidref)) name = u"xmi.uuidref", value = uuidref;
    else if (nonEmpty(uuid)) name = u"xmi.uuid", value = uuid;
    else if (nonEmpty(idref)) name = u"xmi.idref", value = idref;
}

std::u16string getNormalizedReference(const xercesc::DOMElement* element) {
    if (!element) return std::u16string();
    const ReferenceAttribute given(element);
    return given.name ? makeNormalizedReference(given.name, given.value) : std::u16string();
}

// The prefix is not always the attribute's own name: xml:link gives "href=" while a plain href
// gives "pntr=". Writing relies on this difference to put each kind back in its own form.
const char* normalizedReferencePrefix(const XMLCh* attributeName) {
    if (xmltext::equals(attributeName, "xmi.idref")) return "anid=";
    if (xmltext::equals(attributeName, "xmi.uuidref") || xmltext::equals(attributeName, "xmi.uuid")) return "uuid=";
    if (xmltext::equals(attributeName, "xml:link")) return "href=";
    if (xmltext::equals(attributeName, "href")) return "pntr=";
    return nullptr;
}

// For xmi.idref with the value a1 the result is "anid=a1"; an attribute name without a prefix
// gives an empty text.
std::u16string makeNormalizedReference(const XMLCh* attributeName, const XMLCh* value) {
    const char* prefix = normalizedReferencePrefix(attributeName);
    // The wide prefix only has to last for this call, as prefixed copies it into the result.
    return prefix ? prefixed(xmltext::toWide(prefix).c_str(), value) : std::u16string();
}

// The answer points into the argument and lives no longer than it does: "anid=a1" gives its tail
// "a1", other texts come back whole, and null stays null.
const char* AttListEdit(const char* reference) {
    return hasPrefix(reference, "anid=") ? reference + 5 : reference;
}
