#include "runtime/References.h"

#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/SimpleXLink.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"

using zel::hasPrefix;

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
        current = link.getReference();
    }
}

ZEL_BaseObj* GetNormalizedReference(const char* reference, ZEL_Context* context) {
    return reference ? ResolveReference(reference, context) : nullptr;
}

bool isSimpleReference(const char* reference, ZEL_Context* context) {
    if (!reference || !*reference) return false;
    if (hasPrefix(reference, "anid=")) {
        // Only the ids of an unnamed top table are simple; the name is the cheaper test.
        RefTablePtr* top = context ? context->GetRefTable() : nullptr;
        if (!top) return false;
        const char* name = top->getName();
        return (!name || !*name) && top->getObjects().Item(reference + 5);
    }
    return !zel::hasReferencePrefix(reference);
}

namespace {

bool nonEmpty(const XMLCh* text) { return text && *text; }

std::u16string prefixed(const char16_t* prefix, const XMLCh* value) {
    std::u16string out = prefix;
    if (value) out += value;
    return out;
}

}  // namespace

std::u16string getNormalizedReference(const xercesc::DOMElement* element) {
    if (!element) return std::u16string();
    const XMLCh* link = xmltext::attribute(element, u"xml:link");
    if (xmltext::equals(link, "simple")) return prefixed(u"href=", xmltext::attribute(element, u"href"));
    if (nonEmpty(link)) return std::u16string();
    if (const XMLCh* href = xmltext::attribute(element, u"href"); nonEmpty(href)) return prefixed(u"pntr=", href);
    if (const XMLCh* uuid = xmltext::attribute(element, u"xmi.uuidref"); nonEmpty(uuid)) return prefixed(u"uuid=", uuid);
    if (const XMLCh* uuid = xmltext::attribute(element, u"xmi.uuid"); nonEmpty(uuid)) return prefixed(u"uuid=", uuid);
    if (const XMLCh* id = xmltext::attribute(element, u"xmi.idref"); nonEmpty(id)) return prefixed(u"anid=", id);
    return std::u16string();
}

const char* normalizedReferencePrefix(const XMLCh* attributeName) {
    if (xmltext::equals(attributeName, "xmi.idref")) return "anid=";
    if (xmltext::equals(attributeName, "xmi.uuidref") || xmltext::equals(attributeName, "xmi.uuid")) return "uuid=";
    if (xmltext::equals(attributeName, "xml:link")) return "href=";
    if (xmltext::equals(attributeName, "href")) return "pntr=";
    return nullptr;
}

std::u16string makeNormalizedReference(const XMLCh* attributeName, const XMLCh* value) {
    const char* prefix = normalizedReferencePrefix(attributeName);
    return prefix ? prefixed(xmltext::toWide(prefix).c_str(), value) : std::u16string();
}

const char* AttListEdit(const char* reference) {
    return hasPrefix(reference, "anid=") ? reference + 5 : reference;
}
