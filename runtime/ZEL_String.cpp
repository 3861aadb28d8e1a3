/*
 * Holds narrow text in one string, taking null as empty text or as no change. The event-driven and
 * the DOM reader both pass their text through transcodeTextA, and externalize escapes it on the
 * way out. Slices and lower case come back as new values, while toUpper, Append and the operators
 * change the text itself.
 */
#include "runtime/ZEL_String.h"

#include <cstring>
#include <ostream>

#include "runtime/TextCase.h"
#include "runtime/TextSlices.h"
#include "runtime/xmltext/XmlText.h"

ZEL_String::ZEL_String(int32_t capacity) {
    // A negative capacity must not reach the cast, which would turn it into a huge size.
    if (capacity > 0) text_.reserve(static_cast<size_t>(capacity));
}

ZEL_String::ZEL_String(const char* text) : text_(text ? text : "") {}

ZEL_String::~ZEL_String() = default;

void ZEL_String::importData(const char16_t* value, const char16_t*) { text_ = xmltext::transcodeTextA(value); }

void ZEL_String::externalize(std::ostream& out, int32_t, int32_t form, RefTablePtr*) {
    // Text that is not simple is written unquoted even when form is not 0.
    if (form != 0 && xmltext::isSimpleString(text_.c_str()))
        out << '\'' << xmltext::escapeTextA(text_.c_str(), '\'') << "' ";
    else
        out << xmltext::escapeTextA(text_.c_str(), 0);
}

bool ZEL_String::internalize(const xercesc::DOMElement* element, const char*) {
    text_ = xmltext::transcodeTextA(xmltext::getNodeText(element).c_str());
    return true;
}

ZEL_String ZEL_String::LCase() const { return ZEL_String(zel::lowerCase(text_)); }
void ZEL_String::toUpper() { text_ = zel::upperCase(text_); }
ZEL_String ZEL_String::Left(int32_t n) const { return ZEL_String(zel::leftOf(text_, n)); }
ZEL_String ZEL_String::Right(int32_t n) const { return ZEL_String(zel::rightOf(text_, n)); }
ZEL_String ZEL_String::Mid(int32_t start, int32_t count) const { return ZEL_String(zel::midOf(text_, start, count)); }

void ZEL_String::Append(const char* text) {
    if (text) text_ += text;
}

void ZEL_String::setData(const char* text) { text_.assign(text ? text : ""); }

ZEL_String& ZEL_String::operator=(const char* text) {
    setData(text);
    return *this;
}

ZEL_String& ZEL_String::operator+=(const char* text) {
    Append(text);
    return *this;
}

ZEL_String& ZEL_String::operator-=(const char* text) {
    if (text && *text) {
        size_t n = std::strlen(text);
        // The length test comes first, as the subtraction would wrap for a longer ending. Taking
        // ".xml" from "plan.xml" compares 4 characters at offset 4 and leaves "plan".
        if (n <= text_.size() && text_.compare(text_.size() - n, n, text) == 0) text_.resize(text_.size() - n);
    }
    return *this;
}

// Null equals nothing, not even the empty text.
bool ZEL_String::operator==(const char* text) const { return text && text_ == text; }

bool ZEL_String::Contains(const ZEL_String& other) const { return text_.find(other.text_) != std::string::npos; }
