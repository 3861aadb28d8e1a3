#pragma once

#include <cstddef>

// The five-character prefixes of normalized references, compared exactly.
namespace zel {

// Inlined, character by character: a reference is tested on every write, and the first
// unequal character (the text's end among them) stops the test.
template <size_t N>
inline bool hasPrefix(const char* text, const char (&prefix)[N]) {
    if (!text) return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (text[i] != prefix[i]) return false;
    return true;
}

inline bool hasReferencePrefix(const char* text) {
    return hasPrefix(text, "anid=") || hasPrefix(text, "uuid=") || hasPrefix(text, "href=") ||
           hasPrefix(text, "pntr=");
}

}  // namespace zel
