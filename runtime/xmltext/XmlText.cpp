#include "runtime/xmltext/XmlText.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unicode/uchar.h>
#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "runtime/xmltext/LineBuffer.h"

namespace xmltext {

using xercesc::DOMNode;

namespace {

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Reads one code point at text[i], advancing i; a lone surrogate comes back as itself.
char32_t nextCodePoint(const XMLCh* text, size_t& i) {
    char32_t u = text[i++];
    if (isHighSurrogate(u) && isLowSurrogate(text[i])) {
        char32_t low = text[i++];
        return 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
    }
    return u;
}

const char* quoteEntity(char quote) { return quote == '"' ? "&quot;" : "&apos;"; }

bool isQuote(char32_t c, char quote) {
    return (quote == '\'' || quote == '"') && c == static_cast<unsigned char>(quote);
}

// The escaping routines run twice over their input: once with a Counter to measure,
// once with a Writer into a buffer of exactly that size.
struct Counter {
    size_t size = 0;
    void put(const char*, size_t n) { size += n; }
    void put(char) { ++size; }
    void charRef(char32_t c, bool) { size += c > 0xFFFF ? (c > 0xFFFFF ? 10 : 9) : 8; }
};

struct Writer {
    std::string& out;
    void put(const char* s, size_t n) { out.append(s, n); }
    void put(char c) { out += c; }
    // "&#x" + at least four hex digits + ";"
    void charRef(char32_t c, bool upper) {
        char buf[16];
        int n = std::snprintf(buf, sizeof buf, upper ? "&#x%4.4X;" : "&#x%4.4x;", static_cast<unsigned>(c));
        out.append(buf, static_cast<size_t>(n));
    }
};

// Runs an escaping pass twice: to measure, then to write into a buffer of that size.
template <typename Pass>
std::string measuredThenWritten(Pass pass) {
    Counter counter;
    pass(counter);
    std::string out;
    out.reserve(counter.size);
    Writer writer{out};
    pass(writer);
    return out;
}

template <typename Sink>
bool putMarkup(char32_t c, char quote, Sink& sink) {
    if (c == '<') sink.put("&lt;", 4);
    else if (c == '&') sink.put("&amp;", 5);
    else if (c == '>') sink.put("&gt;", 4);
    else if (isQuote(c, quote)) sink.put(quoteEntity(quote), 6);
    else return false;
    return true;
}

// A character outside printable ASCII (the blank aside) is written as a reference.
bool isPlainAscii(char32_t c) { return (c >= 0x21 && c <= 0x7E) || c == ' '; }

template <typename Sink>
void escapeNarrow(const unsigned char* text, size_t length, char quote, Sink& sink) {
    for (size_t i = 0; i < length;) {
        char32_t c = nextNarrowChar(text, length, i);
        if (putMarkup(c, quote, sink)) continue;
        if (isPlainAscii(c)) sink.put(static_cast<char>(c));
        else if (isXmlChar(c)) sink.charRef(c, false);
        else sink.put('?');  // XML cannot carry it, not even as a reference
    }
}

template <typename Sink>
void escapeWide(const XMLCh* text, char quote, Sink& sink) {
    for (size_t i = 0; text[i];) {
        char32_t c = nextCodePoint(text, i);
        if (isHighSurrogate(c) || isLowSurrogate(c)) c = 0xFFFD;  // alone, as toNarrow reads it
        if (putMarkup(c, quote, sink)) continue;
        if (isPlainAscii(c)) sink.put(static_cast<char>(c));
        else if (isXmlChar(c)) sink.charRef(c, true);
        else sink.put('?');
    }
}

// Where no reference can stand: a Latin-1 character is its ISO-8859-1 byte, any other '?'.
char latin1Byte(char32_t c) { return c <= 0xFF ? static_cast<char>(c) : '?'; }

template <typename Sink>
void escapeCommentText(const unsigned char* text, size_t length, Sink& sink) {
    bool pendingHyphen = false;  // hyphens pair up from the left, without overlap
    for (size_t i = 0; i < length;) {
        char32_t c = nextNarrowChar(text, length, i);
        if (c == '-') {
            if (pendingHyphen) sink.put("&#45;", 5);
            else sink.put('-');
            pendingHyphen = !pendingHyphen;
        } else {
            pendingHyphen = false;
            sink.put(isXmlChar(c) ? latin1Byte(c) : '?');
        }
    }
}

}  // namespace

// ---- UTF-8 ----------------------------------------------------------------------------

char32_t nextNarrowChar(const unsigned char* text, size_t length, size_t& i, bool* latin1) {
    const unsigned char lead = text[i];
    size_t continuation = 0;
    char32_t c = lead, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) continuation = 1, c = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) continuation = 2, c = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) continuation = 3, c = lead & 0x07, least = 0x10000;
    bool valid = lead < 0x80 || (continuation > 0 && i + continuation < length);
    for (size_t k = 1; valid && k <= continuation; ++k) {
        const unsigned char next = text[i + k];
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, encoded surrogates and values beyond Unicode are no valid sequence.
    if (valid && continuation > 0) valid = c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (latin1) *latin1 = !valid;
    if (!valid) {
        ++i;
        return lead;
    }
    i += continuation + 1;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toNarrow(const XMLCh* text, size_t length) {
    std::string out;
    if (!text) return out;
    out.reserve(length);
    for (size_t i = 0; i < length;) {
        char32_t c = text[i++];
        if (isHighSurrogate(c) && i < length && isLowSurrogate(text[i]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        else if (isHighSurrogate(c) || isLowSurrogate(c))
            c = 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

std::string toNarrow(const XMLCh* text) { return toNarrow(text, wideLength(text)); }

std::u16string toWide(const char* text) {
    std::u16string out;
    if (!text) return out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);
    out.reserve(length);
    for (size_t i = 0; i < length;) {
        char32_t c = nextNarrowChar(bytes, length, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string toLatin1(const char* text) {
    std::string out;
    if (!text) return out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) out += latin1Byte(nextNarrowChar(bytes, length, i));
    return out;
}

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_WHOLE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_WHOLE_BLOCKS 0
#endif
#endif
#if !defined(ZEL_WHOLE_BLOCKS) && defined(__SSE2__)
#define ZEL_WHOLE_BLOCKS 1
#elif !defined(ZEL_WHOLE_BLOCKS)
#define ZEL_WHOLE_BLOCKS 0
#endif

// The readers ask it of every tag and value: the null is sought eight units at a time, in
// aligned blocks, which never reach into a page the text does not touch (the sanitizer would
// see a block's bytes beyond the null, so there it goes unit by unit).
size_t wideLength(const XMLCh* text) {
    if (!text) return 0;
#if ZEL_WHOLE_BLOCKS
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    if ((at & 1) == 0) {
        const __m128i zero = _mm_setzero_si128();
        const char* block = reinterpret_cast<const char*>(at & ~uintptr_t(15));
        auto nulls = [&] {
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_cmpeq_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(block)), zero)));
        };
        unsigned found = nulls() & (~0u << (at & 15));  // not the bytes before the text
        while (found == 0) {
            block += 16;
            found = nulls();
        }
        return static_cast<size_t>(block + __builtin_ctz(found) - reinterpret_cast<const char*>(text)) / sizeof(XMLCh);
    }
#endif
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// ---- Decimal ------------------------------------------------------------------------

namespace {
// Skips leading white space and the sign; answers the first digit's place.
template <typename Char>
const Char* numberStart(const Char* text, bool& negative) {
    auto unit = [](Char c) { return static_cast<uint32_t>(static_cast<std::make_unsigned_t<Char>>(c)); };
    while (*text && unit(*text) < 128 && isNarrowSpace(static_cast<unsigned char>(unit(*text)))) ++text;
    negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    return text;
}

template <typename Char>
int32_t parseInt32Impl(const Char* text) {
    if (!text) return 0;
    bool negative;
    text = numberStart(text, negative);
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > int64_t(INT32_MAX) + 1) break;  // saturated; the rest cannot matter
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

template <typename Char>
int32_t parseInt32WrappedImpl(const Char* text) {
    if (!text) return 0;
    bool negative;
    text = numberStart(text, negative);
    uint32_t value = 0;  // unsigned arithmetic wraps modulo 2^32
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}
}  // namespace

int32_t parseInt32(const char* text) { return parseInt32Impl(text); }
int32_t parseInt32(const XMLCh* text) { return parseInt32Impl(text); }
int32_t parseInt32Wrapped(const char* text) { return parseInt32WrappedImpl(text); }
int32_t parseInt32Wrapped(const XMLCh* text) { return parseInt32WrappedImpl(text); }

std::string decimalText(int64_t value) {
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    return std::string(digits, n > 0 ? static_cast<size_t>(n) : 0);
}

// ---- Character classes --------------------------------------------------------------

bool isNarrowGraphic(unsigned char c) { return c >= 0x21 && c <= 0x7E; }
bool isNarrowSpace(unsigned char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x20; }

bool isWideGraphic(char32_t c) {
    if (c > 0x10FFFF) return false;
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) &
            (U_GC_L_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

bool isWideSpace(char32_t c) { return c <= 0x10FFFF && u_isUWhiteSpace(static_cast<UChar32>(c)); }

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// ---- Escaping -----------------------------------------------------------------------

std::string escapeTextA(const char* text, char quote) {
    if (!text) return std::string();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    return measuredThenWritten([&](auto& sink) { escapeNarrow(bytes, length, quote, sink); });
}

std::string escapeTextW(const XMLCh* text, char quote) {
    if (!text) return std::string();
    return measuredThenWritten([&](auto& sink) { escapeWide(text, quote, sink); });
}

std::string escapeComment(const char* text) {
    if (!text) return std::string();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    return measuredThenWritten([&](auto& sink) { escapeCommentText(bytes, length, sink); });
}

#if !ZEL_WHOLE_BLOCKS
namespace {

// The bytes that escapeTextA writes as they are, for each kind of quote.
struct PlainBytes {
    bool plain[3][256] = {};  // element content, apostrophes, quotation marks
    constexpr PlainBytes() {
        for (int c = 0x20; c <= 0x7E; ++c) {
            const bool markup = c == '<' || c == '&' || c == '>';
            plain[0][c] = !markup;
            plain[1][c] = !markup && c != '\'';
            plain[2][c] = !markup && c != '"';
        }
    }
};
constexpr PlainBytes plainBytes;

}  // namespace
#endif

#if ZEL_WHOLE_BLOCKS
namespace {
// The first byte of the text, sought sixteen at a time in aligned blocks (as wideLength does),
// for which marks answers a set bit; the NUL must be among them.
template <class Marks>
size_t firstMarked(const char* text, Marks marks) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    const char* block = reinterpret_cast<const char*>(at & ~uintptr_t(15));
    auto found = [&] {
        return static_cast<unsigned>(_mm_movemask_epi8(marks(_mm_load_si128(reinterpret_cast<const __m128i*>(block)))));
    };
    unsigned bits = found() & (~0u << (at & 15));  // not the bytes before the text
    while (bits == 0) {
        block += 16;
        bits = found();
    }
    return static_cast<size_t>(block + __builtin_ctz(bits) - text);
}
}  // namespace
#endif

// Every id, name and value written goes through here: the first byte that is not plain
// ASCII, markup or the quote is sought a block at a time.
size_t plainEscapeRun(const char* text, char quote) {
#if ZEL_WHOLE_BLOCKS
    // Signed bytes: below the blank are the controls, the NUL and every byte from 0x80.
    const __m128i blank = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F), lt = _mm_set1_epi8('<'),
                  gt = _mm_set1_epi8('>'), amp = _mm_set1_epi8('&'), q = _mm_set1_epi8(quote == '\'' || quote == '"' ? quote : '<');
    return firstMarked(text, [&](__m128i v) {
        const __m128i markup = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt)),
                                            _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, q)));
        return _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, del)), markup);
    });
#else
    const bool* plain = plainBytes.plain[quote == '\'' ? 1 : quote == '"' ? 2 : 0];
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t run = 0;
    while (plain[bytes[run]]) ++run;  // the NUL is not plain
    return run;
#endif
}

// Printable ASCII, up to a hyphen after a hyphen: the first byte that changes.
size_t plainCommentRun(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t plain = 0;
    while (bytes[plain] >= 0x20 && bytes[plain] <= 0x7E && !(bytes[plain] == '-' && plain && bytes[plain - 1] == '-'))
        ++plain;
    return plain;
}

void putEscaped(std::ostream& out, const char* text, char quote) {
    if (!text) return;
    LineBuffer(out).escaped(text, quote);
}

void putComment(std::ostream& out, const char* text) {
    if (!text) return;
    LineBuffer(out).comment(text);
}

// ---- Transcoding --------------------------------------------------------------------

namespace {
// The trimmed text's bounds, when every unit in them is ASCII.
bool asciiBounds(const XMLCh* text, size_t& begin, size_t& end, bool keepLeading = false) {
    size_t length = 0;
    for (; text[length]; ++length)
        if (text[length] >= 0x80) return false;
    begin = 0;
    while (!keepLeading && begin < length && isNarrowSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    end = length;
    while (end > begin && isNarrowSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return true;
}

// The byte an ASCII unit (or a byte of narrowed text) reads as: the controls some tools write
// for an apostrophe and for breaks are replaced.
char asciiNarrow(XMLCh c) {
    if (c == 0x1A) return '\'';
    if (c == 0x0B || c == 0x0C) return '?';
    return static_cast<char>(c);
}
}  // namespace

// One pass over the text: it is copied while it is checked. Once the buffer is full, only
// trailing white space may follow.
size_t transcodeAsciiInto(const XMLCh* text, char* buffer, size_t capacity, bool keepLeading) {
    if (!text || capacity == 0) return kNoFit;
    auto space = [](XMLCh c) { return c < 0x80 && isNarrowSpace(static_cast<unsigned char>(c)); };
    if (!keepLeading)
        while (space(*text)) ++text;
    const size_t room = capacity - 1;
    size_t written = 0, kept = 0;  // kept: up to the last unit that is not white space
#if defined(__SSE2__)
    // Runs of eight units from '!' to '~' (no white space), as nearly every id and name is,
    // in one step each, while they lie within the text and fit.
    if (const size_t length = wideLength(text); length <= room) {
        const __m128i first = _mm_set1_epi16(0x21), span = _mm_set1_epi16(0x5D), zero = _mm_setzero_si128();
        while (written + 8 <= length) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
            const __m128i above = _mm_subs_epu16(_mm_sub_epi16(units, first), span);  // 0 for '!'..'~'
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(above, zero)) != 0xFFFF) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(buffer + written), _mm_packus_epi16(units, units));
            written += 8;
            text += 8;
        }
        kept = written;
    }
#endif
    for (;; ++text) {
        const XMLCh c = *text;
        if (static_cast<XMLCh>(c - 0x21) < 0x5E) {  // '!' to '~': as it is, and no white space
            if (written == room) return kNoFit;
            buffer[written++] = static_cast<char>(c);
            kept = written;
            continue;
        }
        if (c == 0) break;
        if (c >= 0x80) return kNoFit;
        const bool blank = isNarrowSpace(static_cast<unsigned char>(c));
        if (written < room) {
            buffer[written++] = asciiNarrow(c);
            if (!blank) kept = written;
        } else if (!blank) {
            return kNoFit;
        }
    }
    buffer[kept] = '\0';
    return kept;
}

std::string transcodeTextA(const XMLCh* text) {
    if (size_t first = 0, last = 0; text && asciiBounds(text, first, last)) {
        std::string out(last - first, '\0');
        for (size_t i = first; i < last; ++i) out[i - first] = asciiNarrow(text[i]);
        return out;
    }
    std::string narrow = toNarrow(text);
    size_t begin = 0;
    while (begin < narrow.size() && isNarrowSpace(static_cast<unsigned char>(narrow[begin]))) ++begin;
    size_t end = narrow.size();
    while (end > begin && isNarrowSpace(static_cast<unsigned char>(narrow[end - 1]))) --end;

    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) out += asciiNarrow(static_cast<unsigned char>(narrow[i]));
    return out;
}

std::u16string transcodeTextW(const XMLCh* text) {
    size_t length = wideLength(text);
    size_t begin = 0;
    while (begin < length && isWideSpace(text[begin])) ++begin;
    size_t end = length;
    while (end > begin && isWideSpace(text[end - 1])) --end;
    return std::u16string(text ? text + begin : u"", end - begin);
}

// ---- Paths --------------------------------------------------------------------------

namespace {

struct SplitPath {
    std::string root;  // "/" for an absolute path, "C:" style drive, or "" when relative
    std::vector<std::string> parts;
};

SplitPath splitPath(const char* path) {
    SplitPath split;
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    size_t pos = 0;
    if (!text.empty() && text[0] == '/') {
        split.root = "/";
        pos = 1;
    }
    while (pos <= text.size()) {
        size_t next = text.find('/', pos);
        if (next == std::string::npos) next = text.size();
        std::string part = text.substr(pos, next - pos);
        if (part.empty() || part == ".") {
        } else if (part == ".." && !split.parts.empty() && split.parts.back() != "..") {
            split.parts.pop_back();
        } else if (split.root.empty() && split.parts.empty() && part.size() >= 2 && part[1] == ':') {
            split.root = part;  // a drive written on Windows
        } else {
            split.parts.push_back(part);
        }
        pos = next + 1;
    }
    return split;
}

}  // namespace

std::string relativePath(const char* from, const char* to) {
    if (!from || !to) return std::string();
    SplitPath f = splitPath(from);
    SplitPath t = splitPath(to);
    std::string out;
    if (f.root != t.root) {
        // No common ancestor: the target's folder, absolute as written.
        out = t.root == "/" ? "/" : (t.root.empty() ? "" : t.root + "/");
        for (const std::string& part : t.parts) out += part + "/";
        return out;
    }
    size_t common = 0;
    while (common < f.parts.size() && common < t.parts.size() && f.parts[common] == t.parts[common] &&
           f.parts[common] != "..")
        ++common;
    for (size_t i = common; i < f.parts.size(); ++i) out += "../";
    for (size_t i = common; i < t.parts.size(); ++i) out += t.parts[i] + "/";
    return out;
}

std::string resolvePath(const char* folder, const char* relative) {
    std::string joined = relative ? relative : "";
    const bool absolute = !joined.empty() && (joined[0] == '/' || joined[0] == '\\');
    if (!absolute && folder && *folder) joined = std::string(folder) + "/" + joined;
    SplitPath split = splitPath(joined.c_str());
    std::string out = split.root;
    if (!out.empty() && out != "/") out += "/";
    for (size_t i = 0; i < split.parts.size(); ++i) out += (i ? "/" : "") + split.parts[i];
    return out;
}

// ---- Output -------------------------------------------------------------------------

void Indent(std::ostream& out, int32_t level) { LineBuffer(out).indent(level); }

namespace {
// The stream's own slot: the buffer whose sync does nothing, as long as the stream writes to it.
const int silentSyncSlot = std::ios_base::xalloc();
}  // namespace

void markSilentSync(std::ostream& out) { out.pword(silentSyncSlot) = out.rdbuf(); }

bool hasSilentSync(std::ostream& out) { return out.pword(silentSyncSlot) == out.rdbuf(); }

void flushLine(std::ostream& out) {
    if (hasSilentSync(out)) return;
    // As flush does, without its sentry.
    if (out.good() && out.rdbuf()->pubsync() == -1) out.setstate(std::ios::badbit);
}

void endLine(std::ostream& out) {
    put(out, '\n');
    flushLine(out);
}

void MarkExportedItem(std::ostream& out, int32_t level, const char* kind, const char* name) {
    if (!name || !*name) return;
    LineBuffer line(out);
    line.indent(level).put("<!-- ==================== ").comment(name);
    if (kind && *kind) line.put("    [").comment(kind).put(']');
    line.put(" ==================== -->").endLine();
}

// ---- Attribute-list tests -----------------------------------------------------------

bool isSimpleString(const char* text) {
    if (!text) return true;
#if ZEL_WHOLE_BLOCKS
    // The NUL or a space other than the blank (tab to carriage return), whichever comes first.
    const __m128i nul = _mm_setzero_si128(), below = _mm_set1_epi8(0x08), above = _mm_set1_epi8(0x0E);
    const size_t first = firstMarked(text, [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_and_si128(_mm_cmpgt_epi8(v, below), _mm_cmplt_epi8(v, above)));
    });
    return text[first] == '\0';
#else
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p != ' ' && isNarrowSpace(*p)) return false;
    return true;
#endif
}

bool isSimpleWString(const XMLCh* text) {
    if (!text) return true;
    for (; *text; ++text)
        if (*text != u' ' && isWideSpace(*text)) return false;
    return true;
}

// ---- DOM access ---------------------------------------------------------------------

std::u16string getNodeText(const DOMElement* element) {
    std::u16string text;
    if (!element) return text;
    const DOMNode* node = element->getFirstChild();
    while (node && node->getNodeType() != DOMNode::TEXT_NODE) node = node->getNextSibling();
    // What normalizing would merge: the run of adjacent text nodes.
    for (; node && node->getNodeType() == DOMNode::TEXT_NODE; node = node->getNextSibling()) {
        const XMLCh* data = node->getNodeValue();
        if (data) text += data;
    }
    return text;
}

const DOMElement* getChildElement(const DOMElement* element) {
    return element ? element->getFirstElementChild() : nullptr;
}

const DOMElement* getChildElement(const DOMElement* element, int32_t index) {
    if (!element) return nullptr;
    int64_t count = 0;
    for (const DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling()) ++count;
    return index < count ? element->getFirstElementChild() : nullptr;
}

const DOMElement* firstChildElement(const DOMElement* element) {
    return element ? element->getFirstElementChild() : nullptr;
}

const DOMElement* nextSiblingElement(const DOMElement* element) {
    return element ? element->getNextElementSibling() : nullptr;
}

const DOMElement* ChildElements::next() {
    if (entities_) return current_ = current_ ? current_->getNextElementSibling() : nullptr;
    const DOMNode* node = nullptr;
    if (!started_) {
        started_ = true;
        node = parent_ ? parent_->getFirstChild() : nullptr;
    } else if (current_) {
        node = current_->getNextSibling();
    }
    for (; node; node = node->getNextSibling()) {
        switch (node->getNodeType()) {
            case DOMNode::ELEMENT_NODE:
                return current_ = static_cast<const DOMElement*>(node);
            case DOMNode::ENTITY_REFERENCE_NODE:
                entities_ = true;
                return current_ = current_ ? current_->getNextElementSibling() : parent_->getFirstElementChild();
            default:
                break;
        }
    }
    return current_ = nullptr;
}

const XMLCh* attribute(const DOMElement* element, const char* name) {
    if (!element || !name) return nullptr;
    XMLCh small[64];
    std::u16string large;
    const XMLCh* wide = small;
    size_t n = std::strlen(name);
    if (n < 64) {
        for (size_t i = 0; i <= n; ++i) small[i] = static_cast<unsigned char>(name[i]);
    } else {
        large = toWide(name);
        wide = large.c_str();
    }
    const xercesc::DOMAttr* attr = element->getAttributeNode(wide);
    return attr ? valueOf(attr) : nullptr;
}

const XMLCh* attribute(const DOMElement* element, const XMLCh* name) {
    if (!element || !name) return nullptr;
    const xercesc::DOMAttr* attr = element->getAttributeNode(name);
    return attr ? valueOf(attr) : nullptr;
}

// A parsed value is one text child: taken as it is. getValue casts its way there at the
// price of a dynamic_cast, a string comparison of type names across the library boundary.
const XMLCh* valueOf(const xercesc::DOMAttr* attr) {
    const DOMNode* text = attr->getFirstChild();
    if (text && !text->getNextSibling() && text->getNodeType() == DOMNode::TEXT_NODE) return text->getNodeValue();
    return attr->getValue();
}

std::string tagName(const DOMElement* element) {
    return element ? toNarrow(element->getTagName()) : std::string();
}

bool hasTag(const DOMElement* element, const char* name) {
    return element && equals(element->getTagName(), name);
}

}  // namespace xmltext
