#pragma once

#include <cstdint>
#include <string>

// The slicing rules that the narrow and the wide string values share.
namespace zel {

// The first n characters (all when n is not below the length, none for n <= 0).
template <typename Text>
Text leftOf(const Text& text, int32_t n) {
    if (n <= 0) return Text();
    return text.substr(0, static_cast<size_t>(n));
}

template <typename Text>
Text rightOf(const Text& text, int32_t n) {
    if (n <= 0) return Text();
    if (static_cast<size_t>(n) >= text.size()) return text;
    return text.substr(text.size() - static_cast<size_t>(n));
}

// From the 1-based start (below 1 counts as 1): count 0 takes the whole rest, a negative
// count nothing; a text shorter than start gives nothing.
template <typename Text>
Text midOf(const Text& text, int32_t start, int32_t count) {
    if (start < 1) start = 1;
    if (text.size() < static_cast<size_t>(start) || count < 0) return Text();
    size_t from = static_cast<size_t>(start) - 1;
    return count == 0 ? text.substr(from) : text.substr(from, static_cast<size_t>(count));
}

}  // namespace zel
