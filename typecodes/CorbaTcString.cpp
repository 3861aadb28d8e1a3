#include "typecodes/CorbaTcString.h"

#include "runtime/xmltext/XmlText.h"
#include "typecodes/TcText.h"
#include "typecodes/TcXmi.h"

namespace {

// "string" or "string<10>".
char* boundedText(const char* word, int32_t length) {
    return dallowe::newTextFrom([&]() -> std::optional<std::string> {
        return length > 0 ? word + ("<" + dallowe::decimal(length) + ">") : word;
    });
}

}  // namespace

CorbaTcString::CorbaTcString() : CorbaTcBase(className(), tk_string) {}

void CorbaTcString::setTcLength(int32_t length) { tcLength_ = length; }
int32_t CorbaTcString::getTcLength() const { return tcLength_; }

char* CorbaTcString::toString() { return boundedText("string", tcLength_); }

void CorbaTcString::externalize(std::ostream& out, int32_t indent) {
    dallowe::writeLine(out, indent, "<XMI.CorbaTcString" + dallowe::lengthAttribute(tcLength_) + "/>");
}

bool CorbaTcString::internalize(const xercesc::DOMElement* element) {
    if (!dallowe::readIdentity(*this, element)) return false;
    tcLength_ = dallowe::readLength(element, tcLength_);
    return true;
}

void CorbaTcString::importData(const char16_t* value, const char16_t* name) {
    if (xmltext::equals(name, "xmi.tcLength")) tcLength_ = xmltext::parseInt32(value);
}

CorbaTcWstring::CorbaTcWstring() : CorbaTcBase(className(), tk_wstring) {}

void CorbaTcWstring::setTcLength(int32_t length) { tcLength_ = length; }
int32_t CorbaTcWstring::getTcLength() const { return tcLength_; }

char* CorbaTcWstring::toString() { return boundedText("wstring", tcLength_); }

// Two blanks after the element name: the form that stored documents carry.
void CorbaTcWstring::externalize(std::ostream& out, int32_t indent) {
    dallowe::writeLine(out, indent, "<XMI.CorbaTcWstring " + dallowe::lengthAttribute(tcLength_) + "/>");
}

bool CorbaTcWstring::internalize(const xercesc::DOMElement* element) {
    if (!dallowe::readIdentity(*this, element)) return false;
    tcLength_ = dallowe::readLength(element, tcLength_);
    return true;
}
