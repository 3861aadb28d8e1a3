/*
 * Implements the narrow and the wide string as one template, where Kind picks the word, the
 * element's spacing and whether event-driven reading applies. The bound is the only state beyond
 * the base's.
 */
#include "typecodes/CorbaTcString.h"

#include "runtime/xmltext/XmlText.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

template <CorbaTcBase::TCKind Kind>
CorbaTcStringKind<Kind>::CorbaTcStringKind() : CorbaTcBase(className(), Kind) {}

template <CorbaTcBase::TCKind Kind>
void CorbaTcStringKind<Kind>::setTcLength(int32_t length) {
    tcLength_ = length;
}

template <CorbaTcBase::TCKind Kind>
int32_t CorbaTcStringKind<Kind>::getTcLength() const {
    return tcLength_;
}

template <CorbaTcBase::TCKind Kind>
char* CorbaTcStringKind<Kind>::toString() {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        std::string word = Kind == tk_string ? "string" : "wstring";
        // A bound of 8 gives "string<8>"; zero or a negative bound gives the bare word.
        return tcLength_ > 0 ? word + "<" + xmltext::decimalText(tcLength_) + ">" : word;
    });
}

// The wide string's element name is followed by two blanks: the form stored documents carry.
template <CorbaTcBase::TCKind Kind>
void CorbaTcStringKind<Kind>::externalize(std::ostream& out, int32_t indent) {
    std::string tag = std::string("<XMI.") + className() + (Kind == tk_wstring ? " " : "");
    dallowe::writeLine(out, indent, tag + dallowe::lengthAttribute(tcLength_) + "/>");
}

template <CorbaTcBase::TCKind Kind>
bool CorbaTcStringKind<Kind>::internalize(const xercesc::DOMElement* element) {
    if (!dallowe::readIdentity(*this, element)) return false;
    // The present bound is the fallback, so an element without a length leaves it unchanged,
    // unlike a sequence, which falls back to 0.
    tcLength_ = dallowe::readLength(element, tcLength_);
    return true;
}

template <CorbaTcBase::TCKind Kind>
void CorbaTcStringKind<Kind>::importData(const char16_t* value, const char16_t* name) {
    if (Kind == tk_string && xmltext::equals(name, "xmi.tcLength")) tcLength_ = xmltext::parseInt32(value);
}

// These two instantiations match the extern declarations in the header; a further kind would need
// both.
template class CorbaTcStringKind<CorbaTcBase::tk_string>;
template class CorbaTcStringKind<CorbaTcBase::tk_wstring>;
