/*
 * Changes case one character at a time: decode, map, encode again. The mapping is a template
 * argument, so lower and upper case share one loop for narrow and one for wide text. A simple
 * mapping gives one character for one, so the German sharp s stays as it is in upper case.
 */
#include "runtime/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "runtime/xmltext/XmlText.h"

namespace zel {

namespace {

// A UTF-8 character maps to the UTF-8 of its mapping; a byte that is Latin-1 text keeps
// that form, and changes only when its mapping is a Latin-1 character too.
template <UChar32 (*Map)(UChar32)>
std::string mapNarrow(const std::string& text) {
    std::string out;
    // Only an estimate, as a mapping can change the UTF-8 length: the dotless i (U+0131, two
    // bytes) becomes "I", one byte.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        bool latin1 = false;
        // Decoding moves i on, so the start is kept to find the original byte again. A Latin-1
        // byte 0xE9 becomes 0xC9 in upper case, but 0xFF maps to U+0178, which is above 255, and
        // so stays 0xFF.
        const size_t start = i;
        UChar32 c = static_cast<UChar32>(xmltext::nextNarrowChar(bytes, text.size(), i, &latin1));
        UChar32 mapped = Map(c);
        if (!latin1) xmltext::appendUtf8(out, static_cast<char32_t>(mapped));
        else out += mapped < 256 ? static_cast<char>(mapped) : text[start];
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
        // Joins a surrogate pair and moves i past both units. D801 DC00 is U+10400, whose lower
        // case U+10428 is written as D801 DC28. An unpaired surrogate comes out as itself and is
        // copied unchanged.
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
