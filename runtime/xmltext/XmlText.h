#pragma once

// The XML text routines every writer and reader of the system uses. They live in an
// internal static library that each shared library links privately, so each carries
// its own copy and none exports them. All of them are stateless.

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

static_assert(sizeof(XMLCh) == 2, "16-bit text is UTF-16 code units");

XERCES_CPP_NAMESPACE_BEGIN
class DOMAttr;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace xmltext {

using xercesc::DOMElement;

// ---- Narrow text is UTF-8: the one codec of the system ------------------------------
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string toNarrow(const XMLCh* text);
std::string toNarrow(const XMLCh* text, size_t length);
// UTF-8 to UTF-16; a byte that neither begins nor continues a valid UTF-8 sequence is the
// Latin-1 character of its value, so text that callers still give as Latin-1 keeps its letters.
std::u16string toWide(const char* text);
// One character of narrow text at text[i], advancing i past it; by the rule of toWide.
// latin1 (when given) tells whether the byte was taken as a Latin-1 character.
char32_t nextNarrowChar(const unsigned char* text, size_t length, size_t& i, bool* latin1 = nullptr);
void appendUtf8(std::string& out, char32_t c);
// Narrow text as ISO-8859-1 bytes, for the places of a document where no character reference
// can stand: a character beyond Latin-1 becomes '?'.
std::string toLatin1(const char* text);
// Length in units of a NUL-terminated 16-bit text (0 for null).
size_t wideLength(const XMLCh* text);
// Exact comparison of two 16-bit texts against a narrow ASCII literal / each other.
// Inline: the readers ask them of every element and attribute, and most differ at once.
inline bool equals(const XMLCh* text, const char* ascii) {
    if (!text || !ascii) return !text && !ascii;
    for (; *text && *ascii; ++text, ++ascii)
        if (*text != static_cast<unsigned char>(*ascii)) return false;
    return *text == 0 && *ascii == 0;
}
inline bool equals(const XMLCh* a, const XMLCh* b) {
    if (!a || !b) return !a && !b;
    for (; *a && *b; ++a, ++b)
        if (*a != *b) return false;
    return *a == *b;
}

// ---- Decimal text -------------------------------------------------------------------
// As a 32-bit C library's atol: leading white space, optional sign, digits; anything
// else ends the number. Out-of-range values saturate to INT32_MIN / INT32_MAX.
int32_t parseInt32(const char* text);
int32_t parseInt32(const XMLCh* text);
// The same digits read as an unsigned 32-bit value would wrap: the decimal value modulo
// 2^32 as a signed 32-bit integer (4294967295 gives -1). For "uLong" texts.
int32_t parseInt32Wrapped(const char* text);
int32_t parseInt32Wrapped(const XMLCh* text);
// The value's decimal digits, with a "-" when negative. (std::to_string would keep a library
// that uses it loaded for good: its digit table is a process-unique symbol.)
std::string decimalText(int64_t value);

// ---- Character classes --------------------------------------------------------------
bool isNarrowGraphic(unsigned char c);  // 0x21..0x7E
bool isNarrowSpace(unsigned char c);    // 0x09..0x0D, 0x20
bool isWideGraphic(char32_t c);         // Unicode letter, digit, punctuation or symbol
bool isWideSpace(char32_t c);           // Unicode white space
// Whether XML 1.0 can carry the code point at all (even as a character reference).
bool isXmlChar(char32_t c);

// ---- Escaping -----------------------------------------------------------------------
// quote: 0 for element content, '\'' or '"' for an attribute value between those quotes.
// Every character outside 0x21-0x7E (the blank aside) becomes a character reference, so the
// text is true to any declared encoding; one that XML cannot carry at all becomes '?'.
std::string escapeTextA(const char* text, char quote);
std::string escapeTextW(const XMLCh* text, char quote);
// Hyphen pairs broken up; a character beyond Latin-1 becomes '?' (see toLatin1).
std::string escapeComment(const char* text);
// The same onto a stream (see put); text that needs no escaping is written as it is.
void putEscaped(std::ostream& out, const char* text, char quote);
void putComment(std::ostream& out, const char* text);
// The length of the text's first part that each leaves as it is: all of it, when its end
// is there. The part is whole characters, so the rest escapes as it would in place.
size_t plainEscapeRun(const char* text, char quote);
size_t plainCommentRun(const char* text);

// ---- Transcoding parser text --------------------------------------------------------
// Narrow (UTF-8) text, trimmed of leading and trailing white space. Null gives "".
std::string transcodeTextA(const XMLCh* text);
// The same text written into buffer (with its terminating null) when it is plain ASCII and
// fits: its length; kNoFit otherwise, for transcodeTextA to do.
constexpr size_t kNoFit = static_cast<size_t>(-1);
// With keepLeading, leading white space stays (the text follows a prefix).
size_t transcodeAsciiInto(const XMLCh* text, char* buffer, size_t capacity, bool keepLeading = false);
// use(narrow, length) with the text as transcodeTextA gives it, held on the stack when it is
// short ASCII (nearly every id, tag and value), else in a string.
template <class Use>
auto withNarrowText(const XMLCh* text, Use&& use) {
    char buffer[256];
    if (const size_t length = transcodeAsciiInto(text, buffer, sizeof buffer); length != kNoFit) return use(buffer, length);
    const std::string narrow = transcodeTextA(text);
    return use(narrow.c_str(), narrow.size());
}
// Wide text, trimmed of leading and trailing Unicode white space. Null gives u"".
std::u16string transcodeTextW(const XMLCh* text);

// ---- Paths --------------------------------------------------------------------------
// Relative path from the folder of one document to the folder of another, with "/"
// separators, steps up as "../", ending in "/" unless empty; "\" in input is a separator.
std::string relativePath(const char* from, const char* to);
// The path that relative names when read from folder, with "/" separators: "\" is a
// separator, "." steps and steps down and back up again are folded; an absolute relative
// (a leading separator) ignores folder. An empty folder leaves relative as it is (folded).
std::string resolvePath(const char* folder, const char* relative);

// ---- Output -------------------------------------------------------------------------
// Straight into the stream's buffer, as out.write would: nothing once the stream failed, and
// a short write fails it. A null text fails the stream, as out << a null text does.
// Inline, so that a literal's length is known where it is written.
inline void put(std::ostream& out, const char* text, size_t length) {
    if (!out.good() || length == 0) return;
    const auto size = static_cast<std::streamsize>(length);
    if (out.rdbuf()->sputn(text, size) != size) out.setstate(std::ios::badbit);
}
inline void put(std::ostream& out, const char* text) {
    if (!text) out.setstate(std::ios::badbit);
    else put(out, text, std::strlen(text));
}
inline void put(std::ostream& out, char c) {
    if (!out.good()) return;
    if (std::ostream::traits_type::eq_int_type(out.rdbuf()->sputc(c), std::ostream::traits_type::eof()))
        out.setstate(std::ios::badbit);
}
// Two blanks a level, nothing for a level of 0 or less; past kDeepestIndent a line is
// indented as at that level, so that a model nested thousands of levels deep is written in
// proportion to its size. Models of ordinary depth never reach it: the example client's
// deepest lines stand at level 17.
constexpr int32_t kDeepestIndent = 18;
void Indent(std::ostream& out, int32_t level);
void MarkExportedItem(std::ostream& out, int32_t level, const char* kind, const char* name);
// A line end of the written documents: a line feed, then a flush.
void endLine(std::ostream& out);
// The flush after a line feed.
void flushLine(std::ostream& out);
// Marks a stream whose buffer's sync does nothing (a text in memory): its lines skip the
// flush, and a line that starts with a line feed sends it with the rest of the line.
void markSilentSync(std::ostream& out);
bool hasSilentSync(std::ostream& out);

// ---- Attribute-list tests -----------------------------------------------------------
bool isSimpleString(const char* text);
bool isSimpleWString(const XMLCh* text);

// ---- DOM access ---------------------------------------------------------------------
// The text of an element's first run of adjacent text children (CDATA excluded),
// without changing the tree; empty when it has none.
std::u16string getNodeText(const DOMElement* element);
// First child element, or null.
const DOMElement* getChildElement(const DOMElement* element);
const DOMElement* getChildElement(const DOMElement* element, int32_t index);
// Sibling walk over child elements.
const DOMElement* firstChildElement(const DOMElement* element);
const DOMElement* nextSiblingElement(const DOMElement* element);
// The same walk over the children of one element, from the first: next() answers each in
// turn, then null. Xerces asks the last node of a list for its parent (the children of an
// entity reference continue with the reference's siblings), a cast across the library on
// every list; among the children of an element the list just ends, unless one of them is
// an entity reference, from which on Xerces walks.
class ChildElements {
public:
    explicit ChildElements(const DOMElement* parent) : parent_(parent) {}
    const DOMElement* next();

private:
    const DOMElement* parent_;
    const DOMElement* current_ = nullptr;
    bool started_ = false;
    bool entities_ = false;  // an entity reference was met
};
// The attribute's value, or null when the element has no such attribute.
const XMLCh* attribute(const DOMElement* element, const char* name);
const XMLCh* attribute(const DOMElement* element, const XMLCh* name);
// The value of the attribute (not null), as getValue gives it.
const XMLCh* valueOf(const xercesc::DOMAttr* attr);
// The element's tag as narrow text.
std::string tagName(const DOMElement* element);
// Whether the element's tag equals the ASCII name exactly.
bool hasTag(const DOMElement* element, const char* name);

}  // namespace xmltext
