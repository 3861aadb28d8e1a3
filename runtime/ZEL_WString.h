#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "runtime/QuellanApi.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class RefTablePtr;

// An owned wide (16-bit) text value; never null. The operations are ZEL_String's.
class QUELLAN_API ZEL_WString {
public:
    ZEL_WString() = default;
    explicit ZEL_WString(int32_t capacity);
    explicit ZEL_WString(const XMLCh* text);
    ZEL_WString(const ZEL_WString& other) = default;
    ZEL_WString(ZEL_WString&& other) noexcept = default;
    virtual ~ZEL_WString();

    // Writes the text escaped as narrow text; when form is not 0 and the escaped text is
    // simple, as a quoted attribute value followed by a blank.
    virtual void externalize(std::ostream& out, int32_t indent, int32_t form, RefTablePtr* table = nullptr);
    virtual bool internalize(const xercesc::DOMElement* element, const char* location);
    // The event-driven reader's text, trimmed. name is ignored.
    virtual void importData(const XMLCh* value, const XMLCh* name);

    const XMLCh* getData() const { return text_.c_str(); }
    explicit operator const XMLCh*() const { return text_.c_str(); }
    int32_t Len() const { return static_cast<int32_t>(text_.size()); }

    ZEL_WString LCase() const;
    void toUpper();
    ZEL_WString Left(int32_t n) const;
    ZEL_WString Right(int32_t n) const;
    ZEL_WString Mid(int32_t start, int32_t count) const;

    void Append(const ZEL_WString& other) { text_ += other.text_; }
    void Append(const XMLCh* text);
    // Appends narrow text, each byte as the character of the same value.
    void AppendA(const char* text);
    void setData(const XMLCh* text);
    void copyData(const ZEL_WString& other) { text_ = other.text_; }

    ZEL_WString& operator=(const XMLCh* text);
    ZEL_WString& operator=(const ZEL_WString& other) = default;
    ZEL_WString& operator=(ZEL_WString&& other) noexcept = default;
    ZEL_WString& operator+=(const XMLCh* text);
    bool operator==(const XMLCh* text) const;
    bool operator==(const ZEL_WString& other) const { return text_ == other.text_; }
    bool Contains(const ZEL_WString& other) const;

private:
    explicit ZEL_WString(std::u16string text) : text_(std::move(text)) {}
    std::u16string text_;
};
