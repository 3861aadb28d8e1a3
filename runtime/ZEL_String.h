#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "bases/ZEL_SubstitutableBase.h"
#include "runtime/QuellanApi.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class RefTablePtr;

// An owned narrow text value; never null (empty is ""). Left, Right, Mid and LCase give
// new values and leave this one alone.
class QUELLAN_API ZEL_String : public ZEL_SubstitutableBase {
public:
    ZEL_String() = default;
    // Empty, with room for capacity characters.
    explicit ZEL_String(int32_t capacity);
    // A copy; null gives "".
    explicit ZEL_String(const char* text);
    ZEL_String(const ZEL_String& other) = default;
    ZEL_String(ZEL_String&& other) noexcept = default;
    ~ZEL_String() override;

    // The event-driven reader's text: trimmed, converted to narrow text. name is ignored.
    void importData(const char16_t* value, const char16_t* name) override;
    // Writes the escaped text; when form is not 0 and the text is simple, as a quoted
    // attribute value followed by a blank. indent and table are not used.
    virtual void externalize(std::ostream& out, int32_t indent, int32_t form, RefTablePtr* table = nullptr);
    // The element's text, trimmed and converted. Answers true.
    virtual bool internalize(const xercesc::DOMElement* element, const char* location);

    const char* getData() const { return text_.c_str(); }
    explicit operator const char*() const { return text_.c_str(); }
    int32_t Len() const { return static_cast<int32_t>(text_.size()); }

    ZEL_String LCase() const;
    // In place.
    void toUpper();
    // The first / last n characters (all when n is not below the length; none for n <= 0).
    ZEL_String Left(int32_t n) const;
    ZEL_String Right(int32_t n) const;
    // Up to count characters from the 1-based start; count 0 gives the whole rest, a
    // negative count nothing; a start below 1 counts as 1.
    ZEL_String Mid(int32_t start, int32_t count) const;

    void Append(const ZEL_String& other) { text_ += other.text_; }
    void Append(const char* text);
    // A copy of text (null: ""); the buffer is reused when it is long enough.
    void setData(const char* text);
    void copyData(const ZEL_String& other) { text_ = other.text_; }

    ZEL_String& operator=(const char* text);
    ZEL_String& operator=(const ZEL_String& other) = default;
    ZEL_String& operator=(ZEL_String&& other) noexcept = default;
    ZEL_String& operator+=(const char* text);
    // Cuts the text's ending once when it ends with text.
    ZEL_String& operator-=(const char* text);
    bool operator==(const char* text) const;
    bool operator==(const ZEL_String& other) const { return text_ == other.text_; }
    // True when other's text occurs in this one (always for an empty one).
    bool Contains(const ZEL_String& other) const;

private:
    explicit ZEL_String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};
