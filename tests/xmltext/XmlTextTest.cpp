/*
 * Runs the text, number, path, encoding, output and DOM helpers of xmltext over tables of inputs
 * and written-out results, one row per rule or edge case. Where a routine reads several units at
 * once, nested loops move one special unit through a text at each alignment and compare the answer
 * with a simple model. The DOM tests parse real documents, mostly through ParsedDocument, and one
 * escapes awkward texts, parses the result and reads the values back. Tests that create Xerces
 * parsers or inputs themselves call initializeXerces first, because such objects cannot exist
 * before the library is initialised.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <xercesc/sax/InputSource.hpp>

#include "runtime/xmltext/DocumentFile.h"
#include "runtime/xmltext/XercesSetup.h"
#include "tests/support/ParsedDocument.h"
#include "runtime/xmltext/LineBuffer.h"
#include "runtime/xmltext/XmlText.h"

using namespace xmltext;

namespace {

// The quote is the character that will enclose the text as an attribute value. 0 stands for
// element content, where both quote characters pass through unescaped. Inputs are handed over by
// c_str(), so a row cannot hold an embedded NUL.
struct NarrowCase {
    std::string input;
    char quote;
    std::string expected;
};

// A valid UTF-8 sequence becomes one reference, and a byte outside one becomes the reference of
// its own value. So C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 and "&#x00e9;", while C3 followed by '('
// gives "&#x00c3;" and then a plain '('. Tabs and line ends become references too, since a parser
// would otherwise normalise them to blanks inside an attribute.
TEST(EscapeTextA, Table) {
    const NarrowCase cases[] = {
        {"a<b & 'c'", '\'', "a&lt;b &amp; &apos;c&apos;"},
        {"a<b & 'c'", 0, "a&lt;b &amp; 'c'"},
        {"say \"hi\"", '"', "say &quot;hi&quot;"},
        {"say \"hi\"", '\'', "say \"hi\""},
        {"x>y", 0, "x&gt;y"},
        {"tab\there", 0, "tab&#x0009;here"},
        {"line\nfeed\r", '\'', "line&#x000a;feed&#x000d;"},
        {"\x1f", 0, "?"},  // XML 1.0 cannot carry C0 controls, not even as references
        {"\xe9t\xe9", 0, "&#x00e9;t&#x00e9;"},  // Latin-1 bytes: no UTF-8 sequence
        {"\xc3\xa9t\xc3\xa9", 0, "&#x00e9;t&#x00e9;"},  // the same text as UTF-8
        {"\xce\xb1\xe4\xb8\xad", '\'', "&#x03b1;&#x4e2d;"},
        {"\xf0\x9f\x98\x80!", 0, "&#x1f600;!"},  // more digits only above U+FFFF
        {"\xc3(", 0, "&#x00c3;("},              // a lead byte without its continuation
        {"\xed\xa0\x80", 0, "&#x00ed;&#x00a0;&#x0080;"},  // an encoded surrogate is no UTF-8
        {"\xc0\xaf", 0, "&#x00c0;&#x00af;"},    // nor is an overlong form
        {"\x7f", 0, "&#x007f;"},
        {std::string("bell\x07") + "x", 0, "bell?x"},  // XML cannot carry it
        {"plain text", '\'', "plain text"},
        {"", '\'', ""},
        {"id.1.2 -> it's", '\'', "id.1.2 -&gt; it&apos;s"},  // a plain run before the first escape
        {"ab\xc3\xa9", 0, "ab&#x00e9;"},
        {"ab\xc3", 0, "ab&#x00c3;"},  // a lead byte cut off by the end, after a plain run
        {"<", '"', "&lt;"},
    };
    // Both ways to the escaped text, the returned string and the stream, are held to the same
    // expected value, so a change to one that the other lacks shows here.
    for (const NarrowCase& c : cases) {
        EXPECT_EQ(escapeTextA(c.input.c_str(), c.quote), c.expected) << c.input;
        std::ostringstream out;  // onto a stream: the same text, with or without a copy
        putEscaped(out, c.input.c_str(), c.quote);
        EXPECT_EQ(out.str(), c.expected) << c.input;
    }
}

// Like NarrowCase but for UTF-16 input. The expected references use upper-case hex digits here and
// lower-case ones in the narrow table, so rows cannot be copied between the two unchanged.
struct WideCase {
    std::u16string input;
    char quote;
    std::string expected;
};

TEST(EscapeTextW, Table) {
    const WideCase cases[] = {
        {u"a<b & 'c'", '\'', "a&lt;b &amp; &apos;c&apos;"},
        {u"\u001f", 0, "?"},
        {u"\u00ad", 0, "&#x00AD;"},  // not graphic, but XML carries it
        {u"caf\u00e9", 0, "caf&#x00E9;"},  // everything outside printable ASCII
        {u"\u03b1\u03b2", 0, "&#x03B1;&#x03B2;"},  // kept as references, not dropped
        {u"\U0001F600", 0, "&#x1F600;"},           // a surrogate pair is one code point
        {std::u16string(1, char16_t(0xD800)) + u"x", 0, "&#xFFFD;x"},  // as toNarrow reads it
        {u"\u4e2d" + std::u16string(1, char16_t(0xDC00)), 0, "&#x4E2D;&#xFFFD;"},
        {u"\uFFFE\uFFFF", 0, "??"},
        {u"tab\t", '\'', "tab&#x0009;"},
        {u"nbsp\u00a0", 0, "nbsp&#x00A0;"},
    };
    for (const WideCase& c : cases) EXPECT_EQ(escapeTextW(c.input.c_str(), c.quote), c.expected);
}

// XML forbids two adjacent hyphens in a comment, so the second hyphen of each pair is replaced:
// "---" becomes "-&#45;-", the third being left without a partner. A single hyphen at the end
// stays as it is, so a caller must put something, such as a blank, between the text and the
// closing marker.
TEST(EscapeComment, PairsHyphensFromTheLeft) {
    const std::pair<std::string, std::string> cases[] = {
        {"a--b---c", "a-&#45;b-&#45;-c"},
        {"----", "-&#45;-&#45;"},
        {"a-b-c", "a-b-c"},
        {"-", "-"},
        {"no hyphens", "no hyphens"},
        {"ctl\x01", "ctl?"},
        {"caf\xe9", "caf\xe9"},           // Latin-1 stays its ISO-8859-1 byte
        {"caf\xc3\xa9", "caf\xe9"},       // so does the same letter given as UTF-8
        {"\xce\xb1-\xe2\x80\x99", "?-?"},  // no reference can stand in a comment
        {"P::C-1", "P::C-1"},
        {"tab\t-", "tab\t-"},
    };
    for (const auto& [in, expected] : cases) {
        EXPECT_EQ(escapeComment(in.c_str()), expected) << in;
        std::ostringstream out;
        putComment(out, in.c_str());
        EXPECT_EQ(out.str(), expected) << in;
    }
}

// White space is trimmed at both ends and kept inside, except that an inner vertical tab or form
// feed becomes '?'. U+001A is turned into an apostrophe, and a lone surrogate into the three UTF-8
// bytes of U+FFFD.
TEST(TranscodeTextA, TrimsConvertsAndKeepsLineEnds) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"  a\nb\tc  ", "a\nb\tc"},
        {u" \t\r\n ", ""},
        {u"\u0100", "\xc4\x80"},
        {u"x\U0001F600y", "x\xf0\x9f\x98\x80y"},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"a" + std::u16string(1, char16_t(0xDFFF)), "a\xef\xbf\xbd"},
        {u"a\u001ab", "a'b"},
        {u"a\vb\fc", "a?b?c"},
        {u"a\r\nb", "a\r\nb"},
        {u"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(transcodeTextA(in.c_str()), out);
    // A null text reads as empty here, whereas transcodeAsciiInto answers null with kNoFit. A
    // blank or empty text does fit there, with length 0, so the two answers must not be confused.
    EXPECT_EQ(transcodeTextA(nullptr), "");
    // Into a buffer: the same text when it is ASCII and fits with its null, else no fit.
    for (const auto& [in, out] : cases) {
        // Eight bytes hold seven characters and the null, which makes an eight-character result
        // the first that does not fit. The size is judged after trimming: "  a\nb\tc  " is nine
        // units long but needs only five characters.
        char buffer[8];
        const size_t length = transcodeAsciiInto(in.c_str(), buffer, sizeof buffer);
        const bool ascii = std::all_of(in.begin(), in.end(), [](char16_t c) { return c < 0x80; });
        // Whether the text is ASCII is judged on the input and its size on the converted result.
        // One unit of 0x80 or more refuses the whole text, so a caller needs transcodeTextA for
        // it.
        if (!ascii || out.size() >= sizeof buffer) {
            EXPECT_EQ(length, kNoFit) << out;
            continue;
        }
        ASSERT_EQ(length, out.size()) << out;
        EXPECT_EQ(std::string(buffer), out);
    }
    // The limit from both sides: nine units that trim to seven fill the buffer exactly with the
    // null, and eight solid characters are one too many.
    char seven[8];
    EXPECT_EQ(transcodeAsciiInto(u" 1234567 ", seven, sizeof seven), 7u);
    EXPECT_EQ(transcodeAsciiInto(u"12345678", seven, sizeof seven), kNoFit);
    EXPECT_EQ(transcodeAsciiInto(nullptr, seven, sizeof seven), kNoFit);
    // Around a full buffer: trailing white space beyond it still fits, anything else does not.
    const struct {
        std::u16string in;
        // When set, leading blanks are copied and count towards the length: "  12345" is seven
        // characters and fits, "  123456" is eight and does not. Trailing white space is still
        // dropped.
        bool keepLeading;
        size_t length;
        const char* text;
    } edges[] = {
        {u"1234567 \t\n  ", false, 7, "1234567"}, {u"   \t1234567", false, 7, "1234567"},
        {u"1234567 x", false, kNoFit, ""},        {u"123456 x", false, kNoFit, ""},
        {u"123456 \u00e9", false, kNoFit, ""},    {u"1234567 \u00e9", false, kNoFit, ""},
        {u"  12345", true, 7, "  12345"},         {u"  123456", true, kNoFit, ""},
        {u"a\u001a\vb \f", false, 4, "a'?b"},
    };
    // The buffer is shared by the rows, so after a refusal it may hold the text of an earlier row
    // or a partial one. Only the length is checked then.
    for (const auto& edge : edges) {
        const size_t length = transcodeAsciiInto(edge.in.c_str(), seven, sizeof seven, edge.keepLeading);
        ASSERT_EQ(length, edge.length) << edge.text;
        if (length != kNoFit) {
            EXPECT_STREQ(seven, edge.text);
        }
    }
}

// Longer texts, read several units at a time: any unit at any place of a text of 1 to 40
// units, at every alignment, narrows as transcodeTextA does (or does not fit when it is
// not ASCII), and the length counts to the null.
TEST(TranscodeTextA, IntoABufferAtEveryPlaceAndAlignment) {
    // Blanks that are trimmed, the unit that is rewritten to an apostrophe, both ends of printable
    // ASCII, the last 7-bit value and the first beyond it, and wide units including the
    // ideographic space.
    const char16_t odd[] = {u' ', u'\t', u'\n', 0x1A, 0x20, 0x21, 0x7E, 0x7F, 0x80, 0xE9, 0x3000, 0xFFFF};
    // The largest use is shift 7 plus 40 units and the null, 48 of the 64 units. Each replace
    // below swaps equal lengths, so the string keeps its size and the offsets keep their
    // alignment.
    std::u16string room(64, u'.');
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t place = 0; place < length; ++place) {
            for (char16_t unit : odd) {
                std::u16string text(length, u'a');
                // The filler runs from '!' to '~' and has no blank, so only the unit placed next
                // can be trimmed, rewritten or refused. As 7 and 94 share no factor, no two filler
                // units within 40 places are equal, and a unit copied from the wrong place shows.
                for (size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(u'!' + (i * 7) % 94);
                text[place] = unit;
                // Eight shifts of two bytes each pass through a whole 16-byte block, which puts
                // the start of the text at each position a two-byte unit can have in it.
                for (size_t shift = 0; shift < 8; ++shift) {
                    room.replace(shift, text.size() + 1, text.c_str(), text.size() + 1);
                    const XMLCh* at = room.c_str() + shift;
                    ASSERT_EQ(wideLength(at), length);
                    const std::string expected = transcodeTextA(at);
                    const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
                    for (bool keepLeading : {false, true}) {
                        char buffer[64];
                        const size_t got = transcodeAsciiInto(at, buffer, sizeof buffer, keepLeading);
                        if (!ascii) {
                            EXPECT_EQ(got, kNoFit) << length << " " << place << " " << int(unit);
                            continue;
                        }
                        std::string want = expected;
                        // transcodeTextA has no option to keep leading blanks, so an 'x' is put
                        // before the text to shield them and cut off afterwards: a tab followed by
                        // '(' comes back as both characters. A text of nothing but blanks finds no
                        // first solid unit and stays expected as empty, with the option or
                        // without.
                        if (keepLeading) {
                            const size_t lead = text.find_first_not_of(u" \t\n\r\f\v");
                            if (lead != std::u16string::npos && lead > 0)
                                want = transcodeTextA((u"x" + text).c_str()).substr(1);
                        }
                        ASSERT_EQ(got, want.size()) << length << " " << place << " " << int(unit) << keepLeading;
                        EXPECT_EQ(std::string(buffer, got), want);
                        EXPECT_EQ(buffer[got], '\0');
                    }
                    char exact[41];
                    const size_t fits = transcodeAsciiInto(at, exact, expected.size() + 1);
                    if (ascii) {
                        EXPECT_EQ(fits, expected.size()) << length << " " << place << " " << int(unit);
                    }
                }
            }
        }
    }
}

// The wide variant also trims blanks outside ASCII, such as U+3000, and leaves the text in UTF-16,
// so a Greek letter needs no conversion. Blanks between words remain.
TEST(TranscodeTextW, TrimsUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(transcodeTextW(u"\u3000 \u03b1 b\t\n"), u"\u03b1 b");
    EXPECT_EQ(transcodeTextW(u"   "), u"");
    EXPECT_EQ(transcodeTextW(nullptr), u"");
}

// Paths are split into components at either separator and compared whole and by case. From
// "/a/b/c" to "/a/d" only "a" is shared, so b and c give two steps up and the result is
// "../../d/". Two relative paths with nothing in common still get steps up, but when an absolute
// path is involved the target is returned as it stands, with forward slashes. A non-empty result
// ends in a slash, so a file name can be appended directly.
TEST(RelativePath, ComparesWholeComponents) {
    struct Case {
        const char* from;
        const char* to;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\m", "C:\\m\\sub", "sub/"},
        {"C:\\m\\sub\\", "C:\\m\\", "../"},
        {"docs", "models", "../models/"},
        {"C:\\a\\", "C:\\b\\", "../b/"},
        {"/home/m", "/home/m", ""},
        {"/home/m/", "/home/m", ""},
        {"/data/model", "/data/models", "../models/"},   // a common prefix is no common folder
        {"/data/models", "/data/model/x", "../model/x/"},
        {"/a/b/c", "/a/d", "../../d/"},
        {"/a", "relative/dir", "relative/dir/"},          // no common ancestor: absolute as written
        {"C:\\M\\", "c:\\m\\", "c:/m/"},
        {"C:\\x", "D:\\y", "D:/y/"},
        {"", "sub", "sub/"},
        {"", "", ""},
        {nullptr, "x", ""},
        {"x", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relativePath(c.from, c.to), c.expected)
            << (c.from ? c.from : "null") << " -> " << (c.to ? c.to : "null");
}

// A ".." removes the component before it: "/data/a/" with "..\sub\B.xml" loses "a" and gives
// "/data/sub/B.xml". For "rel" with "../../B.xml" the first step removes "rel", and the second has
// nothing left to remove and is kept. A null on one side leaves the other side as the result.
TEST(ResolvePath, FoldsStepsAndReadsWindowsSeparators) {
    struct Case {
        const char* folder;
        const char* relative;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/a", "B.xml", "/data/a/B.xml"},
        {"/data/a/", "..\\sub\\B.xml", "/data/sub/B.xml"},
        {"/data/a", "./x/../B.xml", "/data/a/B.xml"},
        {"/data", "/abs/B.xml", "/abs/B.xml"},  // absolute: the folder does not count
        {"/", "B.xml", "/B.xml"},
        {"rel", "../../B.xml", "../B.xml"},     // steps above a relative folder stay
        {"", "sub\\B.xml", "sub/B.xml"},
        {nullptr, "B.xml", "B.xml"},
        {"/data", nullptr, "/data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvePath(c.folder, c.relative), c.expected)
            << (c.folder ? c.folder : "null") << " + " << (c.relative ? c.relative : "null");
}

TEST(Output, IndentAndMarker) {
    // Past the deepest level a line is indented as at that level.
    const std::string deepest(2 * kDeepestIndent, ' ');
    // Each level is two blanks and the depth stops at 18, so level 17 gives 34 blanks and 18 or
    // more gives 36. Doubling INT32_MAX would overflow, so the level has to be limited before it
    // is multiplied; negative levels count as 0.
    const std::pair<int32_t, std::string> indents[] = {
        {3, "      "}, {0, ""}, {-1, ""}, {1, "  "}, {INT32_MIN, ""}, {kDeepestIndent - 1, deepest.substr(2)},
        {kDeepestIndent, deepest}, {kDeepestIndent + 1, deepest}, {100000, deepest}, {INT32_MAX, deepest}};
    EXPECT_EQ(kDeepestIndent, 18);
    for (const auto& [level, blanks] : indents) {
        std::ostringstream out;
        Indent(out, level);
        EXPECT_EQ(out.str(), blanks);
    }
    // An empty or null kind leaves out the bracket together with the blanks before it. An empty or
    // null name writes nothing at all, not even the indent or the line end. The name goes through
    // the hyphen rule for comments, as "a--b" shows.
    struct Marker {
        int32_t level;
        const char* kind;
        const char* name;
        std::string expected;
    };
    const Marker markers[] = {
        {1, "Class", "P::C", "  <!-- ==================== P::C    [Class] ==================== -->\n"},
        {40, "Class", "P::C", deepest + "<!-- ==================== P::C    [Class] ==================== -->\n"},
        {0, "", "P::C", "<!-- ==================== P::C ==================== -->\n"},
        {0, nullptr, "a--b", "<!-- ==================== a-&#45;b ==================== -->\n"},
        {2, "Class", "", ""},
        {2, "Class", nullptr, ""},
    };
    for (const Marker& m : markers) {
        std::ostringstream out;
        MarkExportedItem(out, m.level, m.kind, m.name);
        EXPECT_EQ(out.str(), m.expected);
    }
}

TEST(Output, LinePiecesKeepTheirOrderPastTheBuffer) {
    // Pieces around and beyond the gathered line's room, plain and escaped.
    const size_t sizes[] = {3, 500, 20, 511, 512, 513, 1, 2000, 7};
    std::ostringstream out;
    std::string expected;
    {
        // The buffer lives in a block of its own because the last piece has no line end and is
        // still held when it is put. Reading the stream before the buffer is destroyed would miss
        // it.
        LineBuffer line(out);
        char letter = 'a';
        for (size_t size : sizes) {
            const std::string piece(size, letter++);
            // Each size uses a letter of its own, so pieces that change places show. The '<' at
            // the end forces an escape straight after a long plain run, wherever the buffer
            // happens to be full.
            line.put(piece.c_str()).escaped((piece + "<").c_str(), '\'');
            expected += piece + piece + "&lt;";
        }
        line.indent(40).endLine();
        expected += std::string(2 * kDeepestIndent, ' ') + "\n";
        line.put("after the line end");  // goes out when the line does
    }
    EXPECT_EQ(out.str(), expected + "after the line end");

    std::ostringstream failed;
    LineBuffer line(failed);
    // A null piece puts the stream in the bad state. What was gathered before it is still written,
    // while later pieces and the line end are dropped, so a caller may chain calls and test the
    // stream once at the end.
    line.put("kept").put(nullptr).put("dropped").endLine();
    EXPECT_EQ(failed.str(), "kept");
    EXPECT_TRUE(failed.bad());
}

TEST(Output, ShortPiecesOfEveryLengthArriveWhole) {
    // Every length a short copy takes apart, each piece of distinct characters at another
    // offset, so that a byte moved from the wrong place shows.
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::ostringstream out;
    std::string expected;
    {
        LineBuffer line(out);
        for (size_t length = 0; length <= 40; ++length) {
            // The offset changes with the length so that the source address does not stay the
            // same. The furthest byte read is at most 6 + 40 = 46, well within the 62 characters.
            // The '|' after each piece shows a length that is off by one.
            const size_t offset = length % 7;
            line.put(source.data() + offset, length).put('|');
            expected += source.substr(offset, length) + '|';
        }
    }
    EXPECT_EQ(out.str(), expected);
}

// A null text counts as simple, like an empty one. The wide test also refuses U+2028, the line
// separator, which has no counterpart among single bytes.
TEST(SimpleStrings, OnlyTheBlankIsAllowed) {
    EXPECT_TRUE(isSimpleString(nullptr));
    EXPECT_TRUE(isSimpleString(""));
    EXPECT_TRUE(isSimpleString("two words"));
    EXPECT_FALSE(isSimpleString("a\tb"));
    EXPECT_FALSE(isSimpleString("a\nb"));
    EXPECT_FALSE(isSimpleString("a\rb"));
    EXPECT_TRUE(isSimpleWString(nullptr));
    EXPECT_TRUE(isSimpleWString(u"two words"));
    EXPECT_FALSE(isSimpleWString(u"a\u2028b"));
    EXPECT_FALSE(isSimpleWString(u"a\tb"));
}

// Texts scanned several bytes at a time: any odd byte at any place of a text of 1 to 40
// bytes, at every alignment, ends the plain run for each quote, and only a tab to carriage
// return makes a text not simple; the bytes after the NUL never count.
TEST(PlainRuns, EveryByteAtEveryPlaceAndAlignment) {
    const unsigned char odd[] = {'\t', '\n', '\r', 0x01, 0x0E, 0x1F, ' ', '<', '>', '&', '\'', '"', '-',
                                 0x7E, 0x7F, 0x80, 0xC3, 0xFF};
    // Only the two real quote characters change what is escaped; 'x' has to behave like 0, so an
    // 'x' in a text would not end the run.
    const char quotes[] = {0, '\'', '"', 'x'};
    // The plain rule written out byte by byte, as the model for the fast scan: printable ASCII
    // without the two angle brackets, the ampersand and the quote in use. The casts matter,
    // because bytes from 0x80 up would be negative in a signed char.
    auto plain = [](unsigned char c, char quote) {
        const bool quoted = (quote == '\'' || quote == '"') && c == static_cast<unsigned char>(quote);
        return c >= 0x20 && c <= 0x7E && c != '<' && c != '>' && c != '&' && !quoted;
    };
    std::string room(80, '<');
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t place = 0; place < length; ++place) {
            for (unsigned char unit : odd) {
                std::string text(length, 'a');
                // The filler runs from '(' to ';', which lie just above the apostrophe and just
                // below '<'. None of it needs an escape, so the run can end early only at the byte
                // placed next.
                for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('(' + (i * 7) % 20);
                text[place] = static_cast<char>(unit);
                for (size_t shift = 0; shift < 16; ++shift) {
                    room.replace(shift, text.size() + 1, text.c_str(), text.size() + 1);
                    room[shift + text.size() + 1] = '\t';  // past the NUL
                    const char* at = room.c_str() + shift;
                    for (char quote : quotes) {
                        // The run ends at the first byte that needs an escape, or at the NUL. With
                        // an apostrophe at place 5 the run is 5 for the quote '\'' and the full
                        // length for '"'.
                        size_t run = 0;
                        while (run < length && plain(static_cast<unsigned char>(text[run]), quote)) ++run;
                        ASSERT_EQ(plainEscapeRun(at, quote), run)
                            << length << " " << place << " " << int(unit) << " " << int(quote) << " " << shift;
                    }
                    const bool simple = unit < 0x09 || unit > 0x0D;
                    ASSERT_EQ(isSimpleString(at), simple) << length << " " << place << " " << int(unit) << " " << shift;
                }
            }
        }
    }
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// no digit: "  -17xyz" is -17. Without digits the value is 0, which cannot be told from a real
// zero. Values out of range stay at the nearer limit.
TEST(Decimal, ReadsAsAtolAndSaturates) {
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},          {"  -17xyz", -17},      {"+5", 5},
        {"", 0},             {"abc", 0},             {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX}, {"-2147483648", INT32_MIN}, {"-99999999999999", INT32_MIN},
        {"\t\n 8", 8},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseInt32(text), value) << text;
        EXPECT_EQ(parseInt32(toWide(text).c_str()), value) << text;
    }
    // The cast chooses between the narrow and the wide overload; a bare nullptr would suit both
    // and not compile.
    EXPECT_EQ(parseInt32(static_cast<const char*>(nullptr)), 0);
}

// Here a value out of range is taken modulo 2^32 instead of being held at the limit: 4294967301 -
// 4294967296 = 5, and -2147483649 + 4294967296 = 2147483647. parseInt32 reads 2147483648 as
// INT32_MAX, this one as INT32_MIN, so the two cannot replace each other.
TEST(Decimal, UnsignedTextWrapsToASigned32BitValue) {
    const std::pair<const char*, int32_t> cases[] = {
        {"42", 42},           {" -5", -5},          {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN}, {"4294967295", -1}, {"4294967296", 0},
        {"4294967301x", 5},   {"-2147483649", INT32_MAX}, {"", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseInt32Wrapped(text), value) << text;
        EXPECT_EQ(parseInt32Wrapped(toWide(text).c_str()), value) << text;
    }
    EXPECT_EQ(parseInt32Wrapped(static_cast<const XMLCh*>(nullptr)), 0);
}

TEST(Utf8, OneCodecBothWays) {
    struct Case {
        std::u16string wide;
        std::string narrow;
    };
    // These rows hold in both directions. The last covers the borders between two and three bytes
    // and the top of the three-byte range. A literal is split before the "e" because a hex escape
    // takes in as many hex digits as follow it.
    const Case both[] = {
        {u"plain", "plain"},
        {u"a\u00ff\u0100", "a\xc3\xbf\xc4\x80"},
        {u"Gr\u00fc\u00dfe \u03b1\u03b2 \u4e2d\u6587", "Gr\xc3\xbc\xc3\x9f" "e \xce\xb1\xce\xb2 \xe4\xb8\xad\xe6\x96\x87"},
        {u"\U0001F600\U0010FFFF", "\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
        {u"\u07ff\u0800\uffff", "\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
    };
    for (const Case& c : both) {
        EXPECT_EQ(toNarrow(c.wide.c_str()), c.narrow);
        EXPECT_EQ(toWide(c.narrow.c_str()), c.wide);
    }
    // A lone surrogate becomes U+FFFD.
    EXPECT_EQ(toNarrow((u"a" + std::u16string(1, char16_t(0xD83D)) + u"b").c_str()), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(toNarrow(std::u16string(1, char16_t(0xD83D)).c_str()), "\xef\xbf\xbd");
    // A byte outside a valid sequence is the Latin-1 character of its value.
    const Case latin1[] = {
        {u"caf\u00e9", "caf\xe9"},
        {u"\u00c3(", "\xc3("},                       // lead without continuation
        {u"\u00e4\u00b8", "\xe4\xb8"},               // a sequence cut short by the end
        {u"\u00c0\u00af", "\xc0\xaf"},               // overlong
        {u"\u00ed\u00a0\u0080", "\xed\xa0\x80"},     // an encoded surrogate
        {u"\u00f4\u0090\u0080\u0080", "\xf4\x90\x80\x80"},  // beyond U+10FFFF
        {u"\u0080\u00bf\u00ff", "\x80\xbf\xff"},     // continuations and bytes that begin nothing
        {u"\u00e9\u00e9", "\xe9\xe9"},
    };
    for (const Case& c : latin1) EXPECT_EQ(toWide(c.narrow.c_str()), c.wide) << c.narrow;
    // Both spellings of the accented letter end as the single byte E9, while a character beyond
    // Latin-1 is lost to '?'.
    EXPECT_EQ(toLatin1("caf\xc3\xa9 caf\xe9 \xce\xb1"), "caf\xe9 caf\xe9 ?");
    EXPECT_EQ(toLatin1(nullptr), "");
    EXPECT_TRUE(equals(u"XMI", "XMI"));
    EXPECT_FALSE(equals(u"XMI", "XM"));
    // Null equals null but not an empty string, so an absent value and an empty one stay distinct
    // in comparisons.
    EXPECT_FALSE(equals(u"", static_cast<const char*>(nullptr)));
    EXPECT_TRUE(equals(static_cast<const XMLCh*>(nullptr), static_cast<const char*>(nullptr)));
}

// ---- DOM helpers and well-formedness: real parses ---------------------------------

using Parsed = testsupport::ParsedDocument;

TEST(Dom, NodeTextAndChildElements) {
    Parsed doc("<?xml version='1.0' encoding='ISO-8859-1'?>"
               "<r><a>one &amp; two<![CDATA[cd]]>three</a><b><c/></b><d><!--x-->t</d><e/></r>");
    ASSERT_TRUE(doc.ok());
    const DOMElement* a = firstChildElement(doc.root());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(tagName(a), "a");
    EXPECT_EQ(getNodeText(a), u"one & two");  // the CDATA section ends the text run
    // An element's own text does not include anything of its children, and a comment before the
    // text is passed over, as the d element below shows. Child indexes start at 0, and one past
    // the last child gives null.
    const DOMElement* b = nextSiblingElement(a);
    EXPECT_TRUE(hasTag(b, "b"));
    EXPECT_EQ(getNodeText(b), u"");
    EXPECT_TRUE(hasTag(getChildElement(b), "c"));
    EXPECT_EQ(getChildElement(b, 0), getChildElement(b));
    EXPECT_EQ(getChildElement(b, 1), nullptr);
    const DOMElement* d = nextSiblingElement(b);
    EXPECT_EQ(getNodeText(d), u"t");
    const DOMElement* e = nextSiblingElement(d);
    EXPECT_EQ(getChildElement(e), nullptr);
    EXPECT_EQ(getNodeText(nullptr), u"");
    EXPECT_EQ(attribute(a, "missing"), nullptr);
}

TEST(Dom, AttributePresentButEmptyIsNotAbsent) {
    Parsed doc("<r x='' y='v'/>");
    ASSERT_TRUE(doc.ok());
    // An attribute that is present but empty gives an empty string and an absent one gives null.
    // Code that treats the two alike would lose values deliberately left blank.
    ASSERT_NE(attribute(doc.root(), "x"), nullptr);
    EXPECT_EQ(toNarrow(attribute(doc.root(), "x")), "");
    EXPECT_EQ(toNarrow(attribute(doc.root(), "y")), "v");
    EXPECT_EQ(attribute(doc.root(), "z"), nullptr);
}

// The value of an attribute as getValue gives it, parsed (one text child) or built by hand
// (several children, none, or other nodes).
TEST(Dom, AttributeValueAsGetValueGivesIt) {
    Parsed doc("<!DOCTYPE r [<!ENTITY e 'ent'>]>"
               "<r a='plain' b='' c='x &amp; &#x41;&#233;' d='&e;-&e;' e=' \t lead'/>");
    ASSERT_TRUE(doc.ok());
    const xercesc::DOMNamedNodeMap* attributes = doc.root()->getAttributes();
    ASSERT_EQ(attributes->getLength(), 5u);
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const auto* attr = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
        // Xerces' getValue is the reference here, so valueOf may take a shorter way for the usual
        // single text child but must give the same text. Both are copied into strings to compare
        // contents instead of pointers.
        EXPECT_EQ(std::u16string(valueOf(attr)), std::u16string(attr->getValue())) << toNarrow(attr->getName());
    }
    EXPECT_EQ(toNarrow(attribute(doc.root(), u"c")), "x & A\xc3\xa9");
    EXPECT_EQ(toNarrow(attribute(doc.root(), u"d")), "ent-ent");

    // The nodes made here belong to the parsed document and go when it goes, so nothing is
    // released by hand. The document must outlive the checks below.
    xercesc::DOMDocument* built = doc.root()->getOwnerDocument();
    xercesc::DOMAttr* two = built->createAttribute(u"two");
    // Two text children under one attribute make the value "abcd"; taking the first child alone
    // would give "ab".
    two->appendChild(built->createTextNode(u"ab"));
    two->appendChild(built->createTextNode(u"cd"));
    xercesc::DOMAttr* none = built->createAttribute(u"none");
    xercesc::DOMAttr* withReference = built->createAttribute(u"ref");
    withReference->appendChild(built->createEntityReference(u"e"));
    for (const xercesc::DOMAttr* attr : {two, none, withReference})
        EXPECT_EQ(std::u16string(valueOf(attr)), std::u16string(attr->getValue())) << toNarrow(attr->getName());
    EXPECT_EQ(std::u16string(valueOf(two)), u"abcd");
}

TEST(WellFormed, HostileTextsThroughEveryRoutineStillParse) {
    const std::string narrow[] = {"it's", "a & b", "x -- y", "end-", std::string("ctl\x01\x02\x1f"), "<tag>", "\"q\"",
                                 "caf\xe9 \xce\xb1--\xf0\x9f\x98\x80"};
    const std::u16string wide[] = {u"it's", u"\u03b1\u03b2\u03b3", std::u16string(1, char16_t(0xDC00)),
                                   u"\uFFFF", u"a & b", u"\U0001F600", u"\u0007"};
    std::ostringstream out;
    // The declared encoding matters: escapeComment leaves the letter E9 as a raw byte, which is
    // valid in ISO-8859-1 but would be malformed in a document read as UTF-8.
    out << "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<doc>\n";
    for (const std::string& t : narrow) {
        out << "<e a = '" << escapeTextA(t.c_str(), '\'') << "' b = \"" << escapeTextA(t.c_str(), '"') << "\">"
            << escapeTextA(t.c_str(), 0) << "</e>\n";
        MarkExportedItem(out, 1, "Kind", t.c_str());
        out << "<!-- " << escapeComment(t.c_str()) << " -->\n";
    }
    for (const std::u16string& t : wide)
        out << "<w a = '" << escapeTextW(t.c_str(), '\'') << "'>" << escapeTextW(t.c_str(), 0) << "</w>\n";
    out << "</doc>\n";
    Parsed doc(out.str());
    EXPECT_TRUE(doc.ok()) << out.str();

    // And the values come back as written.
    const DOMElement* e = firstChildElement(doc.root());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(toNarrow(attribute(e, "a")), "it's");
    const DOMElement* w = e;
    // Each narrow text wrote exactly one e element, and the comments between them are no elements.
    // So as many steps as there are texts lead from the first e to the first w.
    for (size_t i = 0; i < std::size(narrow); ++i) w = nextSiblingElement(w);
    ASSERT_TRUE(hasTag(w, "w"));
    EXPECT_EQ(std::u16string(attribute(w, "a")), u"it's");
    w = nextSiblingElement(w);
    EXPECT_EQ(getNodeText(w), u"\u03b1\u03b2\u03b3");
}

// The children walk gives what Xerces' own walk gives, also where entity references (kept as
// nodes by a parser set so, unlike the readers') hold elements at the start, middle or end,
// nest, or hold none.
TEST(Dom, ChildElementsWalkAsXercesDoes) {
    ASSERT_TRUE(initializeXerces());
    // The entity nested holds n, then the two elements of two, then m, and bare holds nothing but
    // another reference. The walk therefore has to go down more than one level of references and
    // come back up.
    const char* const dtd = "<!DOCTYPE r [<!ENTITY two '<b/><c/>'><!ENTITY none 'text'>"
                            "<!ENTITY nested '<n/>&two;<m/>'><!ENTITY bare '&two;'>]>";
    const char* const bodies[] = {
        "<r/>",
        "<r>text only<!--c--></r>",
        "<r><a/>t<b/><?p?><c/></r>",
        "<r>&two;</r>",
        "<r>&two;<z/></r>",
        "<r><a/>&two;</r>",
        "<r><a/>&two;<z/>&none;<y/></r>",
        "<r>&none;&two;&none;</r>",
        "<r><a/>&nested;<z/></r>",
        "<r>&bare;<z><q/>&two;</z></r>",
        "<r><a><b/></a>&none;</r>",
    };
    for (const char* body : bodies) {
        const std::string text = std::string(dtd) + body;
        xercesc::XercesDOMParser parser;
        // With this set, b and c from the entity two are children of a reference node and not of r
        // itself. For "<a/>&two;<z/>" the walk must enter that node and continue after it, giving
        // a, b, c, z.
        parser.setCreateEntityReferenceNodes(true);
        xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "walk");
        parser.parse(input);
        ASSERT_EQ(parser.getErrorCount(), 0u) << body;
        const DOMElement* root = parser.getDocument()->getDocumentElement();
        std::vector<const DOMElement*> parents{root};
        // The list grows while it is read, so that elements found under one parent are checked as
        // parents in turn. It is read by index because an insert may move the storage and would
        // invalidate iterators.
        for (size_t i = 0; i < parents.size(); ++i) {
            std::vector<const DOMElement*> expected, walked;
            for (const DOMElement* c = parents[i]->getFirstElementChild(); c; c = c->getNextElementSibling())
                expected.push_back(c);
            ChildElements children(parents[i]);
            for (const DOMElement* c = children.next(); c; c = children.next()) walked.push_back(c);
            // Asking again after the end must still give null and not begin afresh. A walk over a
            // null parent, at the end of the test, is simply empty.
            EXPECT_EQ(children.next(), nullptr) << body;
            EXPECT_EQ(walked, expected) << body << " under " << tagName(parents[i]);
            parents.insert(parents.end(), expected.begin(), expected.end());
        }
    }
    ChildElements none(nullptr);
    EXPECT_EQ(none.next(), nullptr);
}

// ---- Safe parser settings ---------------------------------------------------------

TEST(SafeParsing, NoExternalDtdIsLoadedWithoutValidation) {
    Parsed doc("<?xml version='1.0'?><!DOCTYPE XMI SYSTEM 'missing.dtd'><XMI/>");
    EXPECT_TRUE(doc.ok());
}

TEST(SafeParsing, ExternalEntitiesAreNeverOpened) {
    const char* documents[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM '/etc/hostname'>]><r>&x;</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM 'http://example.invalid/x'>]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM 'http://example.invalid/x.dtd'><r/>",
    };
    for (const char* text : documents) {
        Parsed doc(text);
        // Whether the parse fails or goes on without the entity is left open. What counts is that
        // none of the entity's content reaches the document.
        if (doc.root()) {
            EXPECT_EQ(getNodeText(doc.root()), u"") << text;
        }
    }
}

TEST(SafeParsing, EntityExpansionIsBounded) {
    // Each level refers ten times to the one before it.
    std::string bomb = "<!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'>";
    // The entity a is 10 characters and each of the seven letters from b to h multiplies that by
    // ten, so expanding h would give 10^8 characters from a very short document. The parse must
    // give up and report failure instead.
    for (char c = 'b'; c <= 'h'; ++c) {
        std::string refs;
        for (int i = 0; i < 10; ++i) refs += std::string("&") + char(c - 1) + ";";
        bomb += std::string("<!ENTITY ") + c + " '" + refs + "'>";
    }
    bomb += "]><r>&h;</r>";
    Parsed doc(bomb);
    EXPECT_FALSE(doc.ok());
}

// An empty result means that there is nothing to override and the parser may follow the
// declaration or its own detection. A name comes back for single-byte text that declares a 16-bit
// encoding, and for 16-bit or 32-bit text whatever it declares.
TEST(SafeParsing, TrueEncodingOverridesOnlyAWrongDeclaration) {
    auto narrow = [](const char* text) {
        return trueEncoding(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
    };
    // The units are passed as they lie in memory, two bytes each. The expected UTF-16LE therefore
    // holds on a little-endian machine.
    auto wide = [](const std::u16string& text) {
        return trueEncoding(reinterpret_cast<const unsigned char*>(text.data()), text.size() * 2);
    };
    EXPECT_EQ(narrow("<?xml version = '1.0' encoding = 'UTF-16'?><XMI/>"), u"ISO-8859-1");
    EXPECT_EQ(narrow("<?xml version=\"1.0\" encoding=\"ucs-2\"?><XMI/>"), u"ISO-8859-1");
    EXPECT_EQ(narrow("<?xml version = '1.0' encoding = 'ISO-8859-1'?><XMI/>"), u"");
    EXPECT_EQ(narrow("<?xml version = '1.0' encoding = 'UTF-8'?><XMI/>"), u"");
    EXPECT_EQ(narrow("<?xml version = '1.0'?><XMI encoding='UTF-16'/>"), u"");  // not in the declaration
    EXPECT_EQ(narrow("<XMI/>"), u"");
    EXPECT_EQ(wide(u"<?xml version = '1.0' encoding = 'ISO-8859-1'?><XMI/>"), u"UTF-16LE");
    EXPECT_EQ(wide(u"\uFEFF<?xml version = '1.0'?><XMI/>"), u"UTF-16LE");
    // 32-bit text, with its mark (whose first two bytes are the 16-bit little-endian mark) or
    // without, whatever it declares.
    auto bytes = [](std::initializer_list<unsigned char> start) {
        std::vector<unsigned char> out(start);
        return trueEncoding(out.data(), out.size());
    };
    EXPECT_EQ(bytes({0xFF, 0xFE, 0, 0, '<', 0, 0, 0}), u"UCS-4LE");
    EXPECT_EQ(bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, '<'}), u"UCS-4BE");
    EXPECT_EQ(bytes({'<', 0, 0, 0, '?', 0, 0, 0}), u"UCS-4LE");
    EXPECT_EQ(bytes({0, 0, 0, '<', 0, 0, 0, '?'}), u"UCS-4BE");
    EXPECT_EQ(bytes({0xFF, 0xFE, '<', 0}), u"UTF-16LE");
    // Two bytes are enough for the 16-bit mark but too few to rule in the 32-bit one, so the
    // length has to be checked before the third and fourth byte are looked at.
    EXPECT_EQ(bytes({0xFF, 0xFE}), u"UTF-16LE");
    EXPECT_EQ(bytes({0x4C, 0x6F, 0xA7, 0x94}), u"");  // EBCDIC, which the parser tells by itself
    EXPECT_EQ(trueEncoding(nullptr, 0), u"");
    EXPECT_FALSE(DocumentFile("/nonexistent/x.xml").isOpen());
}

TEST(DocumentFile, OnlyRegularFilesAreOpened) {
    ASSERT_TRUE(initializeXerces());  // its input is one of the parser's objects
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/xmltext-test-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string file = dir + "/doc.xml", fifo = dir + "/fifo", link = dir + "/link";
    std::ofstream(file) << "<?xml version='1.0'?><XMI/>";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link is judged by what it leads to, here the fifo. An ordinary open for reading on a
    // fifo waits for a writer, and none ever comes here, so a wrong order of opening and checking
    // would hang this test instead of failing it.
    ASSERT_EQ(symlink(fifo.c_str(), link.c_str()), 0);
    const std::pair<std::string, const char*> refused[] = {
        {dir, "Is a directory"},           {fifo, "Not a regular file"}, {link, "Not a regular file"},
        {"/dev/zero", "Not a regular file"}, {dir + "/none", "No such file or directory"},
    };
    for (const auto& [path, why] : refused) {
        DocumentFile opened(path);
        EXPECT_FALSE(opened.isOpen()) << path;
        EXPECT_EQ(opened.error(), why) << path;
        // A refused file can still be asked for its input or bytes: one gives null and the other
        // false, while error() keeps the reason.
        EXPECT_EQ(opened.takeInput(u"x"), nullptr) << path;
        std::string bytes;
        EXPECT_FALSE(opened.readAll(bytes)) << path;
    }
    DocumentFile opened(file);
    ASSERT_TRUE(opened.isOpen()) << opened.error();
    EXPECT_EQ(opened.size(), 27u);
    unsigned char start[5] = {};
    // Peeking does not use up the bytes: readAll below still returns the text from its first
    // character.
    EXPECT_EQ(opened.peek(start, 5), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(start), 5), "<?xml");
    // The file was 27 bytes when it was opened. readAll must return the appended comment as well,
    // so it has to read on to the real end and not stop at the size noted earlier.
    std::ofstream(file, std::ios::app) << "<!-- grown since it was opened -->";
    std::string bytes;
    EXPECT_TRUE(opened.readAll(bytes));
    EXPECT_EQ(bytes, "<?xml version='1.0'?><XMI/><!-- grown since it was opened -->");
    // This comes last because taking the input gives up the file, after which the object counts as
    // closed.
    EXPECT_NE(opened.takeInput(u"x"), nullptr);
    EXPECT_FALSE(opened.isOpen());  // the input has the file now
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Both separators are recognised and the result has no trailing one, except for the root, where
// dropping it would leave an empty string. A bare file name has the empty folder, which
// resolvePath accepts and adds nothing for.
TEST(Paths, FolderOf) {
    EXPECT_EQ(folderOf("/a/b/c.xml"), "/a/b");
    EXPECT_EQ(folderOf("C:\\m\\x.xml"), "C:\\m");
    EXPECT_EQ(folderOf("x.xml"), "");
    EXPECT_EQ(folderOf("/x.xml"), "/");
    EXPECT_EQ(folderOf(nullptr), "");
}

}  // namespace
