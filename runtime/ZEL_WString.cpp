/*
 * Holds 16-bit text and follows the same null rules as its narrow counterpart. Both readers pass
 * their text through transcodeTextW, so it stays wide in memory, and it becomes narrow only in
 * externalize, whose stream takes bytes.
 */
#include "runtime/ZEL_WString.h"

#include <ostream>

#include "runtime/TextCase.h"
#include "runtime/TextSlices.h"
#include "runtime/xmltext/XmlText.h"

ZEL_WString::ZEL_WString(int32_t capacity) {
    if (capacity > 0) text_.reserve(static_cast<size_t>(capacity));
}

ZEL_WString::ZEL_WString(const XMLCh* text) : text_(text ? text : u"") {}

ZEL_WString::~ZEL_WString() = default;

void ZEL_WString::externalize(std::ostream& out, int32_t, int32_t form, RefTablePtr*) {
    // Escaped before the test because isSimpleString takes narrow text; so the escaped form
    // decides here, where ZEL_String tests the raw one. The quoted branch escapes text_ again with
    // the quote character, rather than escaping this result twice.
    std::string escaped = xmltext::escapeTextW(text_.c_str(), 0);
    if (form != 0 && xmltext::isSimpleString(escaped.c_str()))
        out << '\'' << xmltext::escapeTextW(text_.c_str(), '\'') << "' ";
    else
        out << escaped;
}

bool ZEL_WString::internalize(const xercesc::DOMElement* element, const char*) {
    text_ = xmltext::transcodeTextW(xmltext::getNodeText(element).c_str());
    return true;
}

void ZEL_WString::importData(const XMLCh* value, const XMLCh*) { text_ = xmltext::transcodeTextW(value); }

ZEL_WString ZEL_WString::LCase() const { return ZEL_WString(zel::lowerCase(text_)); }
void ZEL_WString::toUpper() { text_ = zel::upperCase(text_); }
ZEL_WString ZEL_WString::Left(int32_t n) const { return ZEL_WString(zel::leftOf(text_, n)); }
ZEL_WString ZEL_WString::Right(int32_t n) const { return ZEL_WString(zel::rightOf(text_, n)); }
// The start is 1-based: Mid(2, 3) of "abcdef" gives "bcd".
ZEL_WString ZEL_WString::Mid(int32_t start, int32_t count) const { return ZEL_WString(zel::midOf(text_, start, count)); }

void ZEL_WString::Append(const XMLCh* text) {
    if (text) text_ += text;
}

void ZEL_WString::AppendA(const char* text) {
    // Bytes are widened, not decoded: 0xE9 becomes the unit 0x00E9, and a two-byte UTF-8 sequence
    // becomes two characters.
    if (text) text_ += xmltext::toWide(text);
}

void ZEL_WString::setData(const XMLCh* text) { text_.assign(text ? text : u""); }

ZEL_WString& ZEL_WString::operator=(const XMLCh* text) {
    setData(text);
    return *this;
}

ZEL_WString& ZEL_WString::operator+=(const XMLCh* text) {
    Append(text);
    return *this;
}

// Null is tested first, since comparing a string with a null pointer is undefined.
bool ZEL_WString::operator==(const XMLCh* text) const { return text && text_ == text; }

bool ZEL_WString::Contains(const ZEL_WString& other) const { return text_.find(other.text_) != std::u16string::npos; }
