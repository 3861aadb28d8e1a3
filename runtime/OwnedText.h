#pragma once

#include <cstring>

namespace zel {

// A narrow text owned by the object that holds it; null when none is held. Setting a
// text copies it first and then frees the old one, so a text may be set from itself.
class OwnedText {
public:
    OwnedText() = default;
    explicit OwnedText(const char* text) { set(text); }
    OwnedText(const char* text, size_t length) { set(text, length); }
    ~OwnedText() { delete[] text_; }
    OwnedText(const OwnedText&) = delete;
    OwnedText& operator=(const OwnedText&) = delete;
    OwnedText(OwnedText&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    OwnedText& operator=(OwnedText&& other) noexcept {
        if (this != &other) {
            delete[] text_;
            text_ = other.text_;
            other.text_ = nullptr;
        }
        return *this;
    }

    // A copy of text; null clears.
    void set(const char* text) {
        if (!text) return clear();
        set(text, std::strlen(text));
    }
    // A copy of the first length bytes of text.
    void set(const char* text, size_t length) {
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        delete[] text_;
        text_ = copy;
    }
    // A copy of head (headLength bytes) followed by one of text (length bytes), in one block.
    void setJoined(const char* head, size_t headLength, const char* text, size_t length) {
        char* copy = new char[headLength + length + 1];
        std::memcpy(copy, head, headLength);
        std::memcpy(copy + headLength, text, length);
        copy[headLength + length] = '\0';
        delete[] text_;
        text_ = copy;
    }
    void clear() {
        delete[] text_;
        text_ = nullptr;
    }

    const char* get() const { return text_; }
    bool isNull() const { return text_ == nullptr; }
    // Null or "".
    bool empty() const { return !text_ || !*text_; }

private:
    char* text_ = nullptr;
};

}  // namespace zel
