#include "runtime/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace zel {

namespace {

template <UChar32 (*Map)(UChar32)>
std::string mapNarrow(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        UChar32 mapped = Map(static_cast<unsigned char>(c));
        if (mapped < 256) c = static_cast<char>(mapped);
    }
    return out;
}

template <UChar32 (*Map)(UChar32)>
std::u16string mapWide(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    const UChar* units = reinterpret_cast<const UChar*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(units, i, length, c);
        UChar32 mapped = Map(c);
        if (U_IS_BMP(mapped)) {
            out += static_cast<char16_t>(mapped);
        } else {
            out += static_cast<char16_t>(U16_LEAD(mapped));
            out += static_cast<char16_t>(U16_TRAIL(mapped));
        }
    }
    return out;
}

}  // namespace

std::string lowerCase(const std::string& text) { return mapNarrow<u_tolower>(text); }
std::string upperCase(const std::string& text) { return mapNarrow<u_toupper>(text); }
std::u16string lowerCase(const std::u16string& text) { return mapWide<u_tolower>(text); }
std::u16string upperCase(const std::u16string& text) { return mapWide<u_toupper>(text); }

}  // namespace zel
