/*
 * Owns a single type code and moves it to and from XMI. The DOM reader makes it through
 * DalloweCreate by tag name and lets it read its own element; the event-driven reader gets it from
 * getFieldPtr, which makes one from a small table. Both hand the new object to setTC, the one
 * place where the held type code is replaced.
 */
#include "runtime/CORBA_TypeCode.h"

#include <ostream>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/xmltext/XmlText.h"
#include "typecodes/CorbaTcAlias.h"
#include "typecodes/CorbaTcEnum.h"
#include "typecodes/CorbaTcPrimitive.h"
#include "typecodes/CorbaTcString.h"
#include "typecodes/DalloweFactory.h"

namespace {

// Gives each type code class a function of the same signature, so that the table can hold them as
// plain pointers.
template <typename T>
CorbaTcBase* make() {
    return new T();
}

// The kinds the event-driven reader can make, by tag.
struct SaxKind {
    const char* tag;
    CorbaTcBase* (*make)();
};
constexpr SaxKind kSaxKinds[] = {
    {"XMI.CorbaTcAlias", make<CorbaTcAlias>},
    {"XMI.CorbaTcString", make<CorbaTcString>},
    {"XMI.CorbaTcEnum", make<CorbaTcEnum>},
    {"XMI.CorbaTcBoolean", make<CorbaTcBoolean>},
};

}  // namespace

CORBA_TypeCode::~CORBA_TypeCode() { delete tc_; }

void CORBA_TypeCode::initialize() { setTC(nullptr); }

void CORBA_TypeCode::terminate() { setTC(nullptr); }

void CORBA_TypeCode::setTC(CorbaTcBase* tc) {
    // Without this test, setting the type code already held would destroy it and keep a dangling
    // pointer.
    if (tc == tc_) return;
    delete tc_;
    tc_ = tc;
}

void CORBA_TypeCode::externalize(std::ostream& out, int32_t indent, int32_t) {
    xmltext::Indent(out, indent);
    out << "<XMI.CorbaTypeCode>";
    xmltext::endLine(out);
    if (tc_)
        tc_->externalize(out, indent + 1);
    else
        out << "<!-- Null CORBA type -->";
    xmltext::Indent(out, indent);
    out << "</XMI.CorbaTypeCode>";
    xmltext::endLine(out);
}

bool CORBA_TypeCode::internalize(const xercesc::DOMElement* parent) {
    if (!parent || !parent->hasChildNodes()) return false;
    for (const xercesc::DOMElement* wrapper = xmltext::firstChildElement(parent); wrapper;
         wrapper = xmltext::nextSiblingElement(wrapper)) {
        if (!xmltext::hasTag(wrapper, "XMI.CorbaTypeCode")) continue;
        if (!wrapper->hasChildNodes()) return false;
        for (const xercesc::DOMElement* element = xmltext::firstChildElement(wrapper); element;
             element = xmltext::nextSiblingElement(element)) {
            std::string tag = xmltext::transcodeTextA(element->getTagName());
            // The previous type code is destroyed here, before the new one is read, so with
            // several elements the last one read stays. If reading it fails, the new object is
            // still held.
            setTC(DalloweCreate(tag.c_str()));
            if (!tc_ || !tc_->internalize(element)) return false;
        }
    }
    // Also reached when no child is an XMI.CorbaTypeCode; the type code held before then stays.
    return true;
}

void CORBA_TypeCode::importData(const XMLCh*, const XMLCh*) {}

ZEL_StructBase* CORBA_TypeCode::getFieldPtr(const XMLCh* name, int32_t) {
    for (const SaxKind& kind : kSaxKinds) {
        if (!xmltext::equals(name, kind.tag)) continue;
        // Each call with a listed name makes a fresh object, even for the kind already held, so
        // pointers answered earlier become invalid. Another name changes nothing and gets the
        // current type code, or null.
        setTC(kind.make());
        break;
    }
    return tc_;
}
