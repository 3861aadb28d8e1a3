#pragma once

#include <cstring>

// The five-character prefixes of normalized references, compared exactly.
namespace zel {

inline bool hasPrefix(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

inline bool hasReferencePrefix(const char* text) {
    return hasPrefix(text, "anid=") || hasPrefix(text, "uuid=") || hasPrefix(text, "href=") ||
           hasPrefix(text, "pntr=");
}

}  // namespace zel
