/*
 * Holds one value of a changeable kind and moves it to and from XMI. The setters and both readers
 * change the kind through setKind, which drops the old value, and then store the new one. The
 * readers work in two steps, takeType and then takeText, because the kind decides how the text is
 * parsed.
 */
#include "runtime/CORBA_Any.h"

#include <ostream>

#include "runtime/xmltext/XmlText.h"

CORBA_Any::CORBA_Any() : SimpleCollMemberBase(SimpleAny) {}

CORBA_Any::~CORBA_Any() = default;

void CORBA_Any::initialize() { setKind(anyEmpty); }

void CORBA_Any::setKind(int32_t kind) {
    // Setting the kind already held keeps its value, so a repeated type alone does not clear the
    // any.
    if (kind == kind_) return;
    kind_ = kind;
    long_ = 0;
    std::string().swap(narrow_);  // frees the buffer, which clear() would keep
    std::u16string().swap(wide_);
}

void CORBA_Any::setLong(int32_t value) {
    setKind(anyLong);
    long_ = value;
}

void CORBA_Any::setString(const char* text) {
    if (!text) return setKind(anyEmpty);
    setKind(anyString);
    narrow_ = text;
}

void CORBA_Any::setWString(const XMLCh* text) {
    if (!text) return setKind(anyEmpty);
    setKind(anyWString);
    wide_ = text;
}

void CORBA_Any::WStringToString() {
    if (kind_ != anyWString) return;
    // Converted before setKind, which frees wide_; the other order would convert an empty text.
    std::string narrow = xmltext::toNarrow(wide_.c_str());
    setKind(anyString);
    narrow_ = std::move(narrow);
}

void CORBA_Any::externalize(std::ostream& out, int32_t indent, int32_t) {
    xmltext::Indent(out, indent);
    out << "<XMI.any ";
    switch (kind_) {
    case anyLong:
        out << "xmi.type = 'long' xmi.name = ''>" << long_;
        break;
    case anyString:
        out << "xmi.type = 'string' xmi.name = ''>" << xmltext::escapeTextA(narrow_.c_str(), 0);
        break;
    case anyWString:
        out << "xmi.type = 'wstring' xmi.name = ''>" << xmltext::escapeTextW(wide_.c_str(), 0);
        break;
    // An empty any is written as an element without type or text.
    default:
        out << ">";
    }
    out << "</XMI.any>";
    xmltext::endLine(out);
}

bool CORBA_Any::internalize(const xercesc::DOMElement* parent) {
    const xercesc::DOMElement* element = xmltext::firstChildElement(parent);
    if (!element) return false;
    // The type must be known before the text is read. With an unknown type the any keeps what it
    // held, and the answer is still true.
    if (xmltext::hasTag(element, "XMI.any") && takeType(xmltext::attribute(element, u"xmi.type")))
        takeText(xmltext::getNodeText(element).c_str());
    return true;
}

// Depends on "xmi.type" arriving before the element's text; while the any is empty, takeText drops
// the text.
void CORBA_Any::importData(const XMLCh* value, const XMLCh* name) {
    if (xmltext::equals(name, "xmi.type"))
        takeType(value);
    else if (xmltext::equals(name, "XMI.any"))
        takeText(value);
}

bool CORBA_Any::takeType(const XMLCh* type) {
    bool unsignedLong = xmltext::equals(type, "uLong");
    if (unsignedLong || xmltext::equals(type, "long"))
        setKind(anyLong);
    else if (xmltext::equals(type, "string"))
        setKind(anyString);
    else if (xmltext::equals(type, "wstring"))
        setKind(anyWString);
    else
        return false;
    // Set for each known type, so a "long" read after a "uLong" saturates again.
    unsignedLong_ = unsignedLong;
    return true;
}

void CORBA_Any::takeText(const XMLCh* text) {
    switch (kind_) {
    case anyLong:
        // The text 4294967295 becomes -1 for "uLong" but stops at 2147483647 for "long".
        long_ = unsignedLong_ ? xmltext::parseInt32Wrapped(text) : xmltext::parseInt32(text);
        break;
    case anyString:
        narrow_ = xmltext::transcodeTextA(text);
        break;
    case anyWString:
        // Wide text stays wide, as the event-driven reader reads it, without a detour
        // through narrow text.
        wide_ = xmltext::transcodeTextW(text);
        break;
    default:
        break;
    }
}
