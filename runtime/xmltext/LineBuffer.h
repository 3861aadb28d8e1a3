#pragma once

// One line of a written document gathered on the stack and handed to the stream in one write
// (a longer one in several), so that a line costs one call on the stream, not one per piece.

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "runtime/xmltext/XmlText.h"

namespace xmltext {

// Names, ids, values and most lines are a few bytes long: those are copied by two
// overlapping moves each, not by a call; a literal's copy the compiler settles itself.
template <size_t k>
[[gnu::always_inline]] inline void moveOverlapping(char* to, const char* from, size_t n) {
    // The first and the last k bytes of n (k <= n <= 2k), both read before either is written.
    char head[k], tail[k];
    std::memcpy(head, from, k);
    std::memcpy(tail, from + n - k, k);
    std::memcpy(to, head, k);
    std::memcpy(to + n - k, tail, k);
}
[[gnu::always_inline]] inline void copyShort(char* to, const char* from, size_t n) {
    if (__builtin_constant_p(n) || n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        moveOverlapping<16>(to, from, n);
    } else if (n >= 8) {
        moveOverlapping<8>(to, from, n);
    } else if (n >= 4) {
        moveOverlapping<4>(to, from, n);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

class LineBuffer {
public:
    explicit LineBuffer(std::ostream& out) : out_(out) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    // Whatever is still gathered goes out; a failure then only fails the stream.
    ~LineBuffer() {
        try {
            send();
        } catch (...) {
            // the stream's own exception mask; its state tells
        }
    }

    // Always inlined, so that a literal's length and copy are settled where it is written.
    [[gnu::always_inline]] LineBuffer& put(const char* text, size_t length) {
        if (length > capacity - used_) return putPast(text, length);
        copyShort(buffer_ + used_, text, length);
        used_ += length;
        return *this;
    }
    // A null text fails the stream, as it does written on the stream itself.
    [[gnu::always_inline]] LineBuffer& put(const char* text) {
        if (text) return put(text, std::strlen(text));
        return putNull();
    }
    [[gnu::always_inline]] LineBuffer& put(char c) { return put(&c, 1); }
    LineBuffer& indent(int32_t level);
    // As escapeTextA and escapeComment give them.
    LineBuffer& escaped(const char* text, char quote);
    LineBuffer& comment(const char* text);
    // The line feed, the line in one write, then the flush every line end has.
    void endLine() {
        put('\n');
        send();
        flushLine(out_);
    }
    std::ostream& stream() const { return out_; }
    // Hands what is gathered to the stream, before the stream is written to directly.
    void send() {
        if (used_ == 0) return;
        xmltext::put(out_, buffer_, used_);
        used_ = 0;
    }

private:
    // What does not fit: the gathered text goes first, then the text joins the line or, when
    // longer than the whole buffer, goes straight to the stream.
    [[gnu::noinline]] LineBuffer& putPast(const char* text, size_t length) {
        send();
        if (length > capacity) {
            xmltext::put(out_, text, length);
            return *this;
        }
        std::memcpy(buffer_, text, length);
        used_ = length;
        return *this;
    }
    [[gnu::noinline]] LineBuffer& putNull() {
        send();
        out_.setstate(std::ios::badbit);
        return *this;
    }

    static constexpr size_t capacity = 512;
    std::ostream& out_;
    size_t used_ = 0;
    char buffer_[capacity];
};

inline LineBuffer& LineBuffer::indent(int32_t level) {
    static constexpr char blanks[] = "                                    ";
    static_assert(sizeof blanks - 1 == 2 * kDeepestIndent, "a blank pair for every level up to the deepest");
    if (level > 0) put(blanks, 2 * static_cast<size_t>(level < kDeepestIndent ? level : kDeepestIndent));
    return *this;
}

inline LineBuffer& LineBuffer::escaped(const char* text, char quote) {
    if (!text) return *this;
    const size_t plain = plainEscapeRun(text, quote);
    put(text, plain);
    if (text[plain]) {
        const std::string rest = escapeTextA(text + plain, quote);
        put(rest.data(), rest.size());
    }
    return *this;
}

inline LineBuffer& LineBuffer::comment(const char* text) {
    if (!text) return *this;
    const size_t plain = plainCommentRun(text);
    if (!text[plain]) return put(text, plain);
    const std::string escaped = escapeComment(text);
    return put(escaped.data(), escaped.size());
}

}  // namespace xmltext
