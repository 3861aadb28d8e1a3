/*
 * Copies narrow or wide text into a caller's fixed-size buffer and reports a length clamped to 32
 * bits.
 */
#include "runtime/BufferCopy.h"

#include <climits>
#include <cstring>
#include <string>

#include "runtime/xmltext/XmlText.h"

namespace zel {

namespace {
int32_t clampLength(size_t length) { return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length); }
}  // namespace

// With "abc", size 5 copies three bytes and two NULs, while size 2 copies "ab" without a
// terminator. Both answer 3, so an answer not below size means that no NUL was written.
int32_t copyToBuffer(const char* text, char* buffer, int32_t size) {
    if (!text) return 0;
    size_t length = std::strlen(text);
    if (buffer && size > 0) {
        size_t n = length < static_cast<size_t>(size) ? length : static_cast<size_t>(size);
        std::memcpy(buffer, text, n);
        std::memset(buffer + n, 0, static_cast<size_t>(size) - n);
    }
    return clampLength(length);
}

int32_t copyWideToBuffer(const XMLCh* text, char* buffer, int32_t size) {
    std::string narrow = xmltext::toNarrow(text);
    if (!buffer || size <= 0) return clampLength(narrow.size());
    // Looks at the first byte left out and steps back while it continues a character. For a
    // one-byte letter followed by a two-byte one, size 2 cuts at n = 2, a continuation byte, so n
    // drops to 1 and just the first letter is copied.
    size_t n = narrow.size() < static_cast<size_t>(size) ? narrow.size() : static_cast<size_t>(size);
    // Whole characters only: a UTF-8 sequence that does not fit is left out with what follows.
    if (n < narrow.size())
        while (n > 0 && (static_cast<unsigned char>(narrow[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, narrow.data(), n);
    if (n < static_cast<size_t>(size)) buffer[n] = '\0';
    return clampLength(n);
}

}  // namespace zel
