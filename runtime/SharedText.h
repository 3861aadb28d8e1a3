#pragma once

#include <cstdint>
#include <cstring>

namespace zel {

// A narrow text that never changes once made, shared by every holder of a copy: an object's
// id is held by the object, by the list entry of the composition that holds it and by its
// table's index entry, as one text. Setting a holder makes it a new text; the others keep
// the one they had. Null when none is held. (One thread at a time, as the whole runtime.)
class SharedText {
public:
    SharedText() = default;
    explicit SharedText(const char* text) { set(text); }
    ~SharedText() { release(); }
    SharedText(const SharedText& other) noexcept : text_(other.text_) { retain(); }
    SharedText& operator=(const SharedText& other) noexcept {
        other.retain();
        release();
        text_ = other.text_;
        return *this;
    }
    SharedText(SharedText&& other) noexcept : text_(other.text_) { other.text_ = nullptr; }
    SharedText& operator=(SharedText&& other) noexcept {
        if (this != &other) {
            release();
            text_ = other.text_;
            other.text_ = nullptr;
        }
        return *this;
    }

    // A new text, a copy of text; null clears.
    void set(const char* text) {
        if (!text) return clear();
        set(text, std::strlen(text));
    }
    // A new text, a copy of the first length bytes of text.
    void set(const char* text, size_t length) {
        char* copy = new char[sizeof(Count) + length + 1] + sizeof(Count);
        *count(copy) = 1;
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        release();
        text_ = copy;
    }
    void clear() {
        release();
        text_ = nullptr;
    }

    const char* get() const { return text_; }
    bool isNull() const { return text_ == nullptr; }
    // Null or "".
    bool empty() const { return !text_ || !*text_; }

private:
    using Count = uint32_t;
    // The count lies just before the text, at the start of its block.
    static Count* count(char* text) { return reinterpret_cast<Count*>(text - sizeof(Count)); }
    void retain() const {
        if (text_) ++*count(text_);
    }
    void release() {
        if (text_ && --*count(text_) == 0) delete[] (text_ - sizeof(Count));
    }

    char* text_ = nullptr;
};

}  // namespace zel
