// Texts beyond ASCII through the narrow and wide values of the runtime: written in both
// naming forms, parsed by the XML parser and read back by both readers; and one document in
// every encoding a sender may use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/ZEL_WString.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/SaxTestModel.h"
#include "tests/runtime/TestModel.h"
#include "tests/runtime/XmiFixtures.h"
#include "tests/support/TextSamples.h"

using namespace xmitest;
using saxtest::Collector;
using saxtest::RichContext;
using saxtest::RichThing;
using testmodel::TestThing;
using testsupport::TextSample;

namespace {

// The attributes are pasted in as given, so the caller supplies the quotes and any escaping.
std::string element(const std::string& tag, const std::string& attributes, const std::string& inside) {
    return "<" + tag + " " + attributes + ">\n" + inside + "</" + tag + ">\n";
}

std::string feature(int32_t form, const char* name, const std::string& inside) {
    const std::string tag = std::string(form ? "Test:Rich." : "Test.Rich.") + name;
    return "  <" + tag + ">" + inside + "</" + tag + ">\n";
}

// A thing named by the narrow text, then rich things holding it as a narrow any, as a wide
// any and as a string value, each written by its own writer.
std::string writtenContent(const TextSample& s, int32_t form) {
    // The order of the four objects is fixed: thing, narrow any, wide any, string value. The test
    // reads them back by index 0 to 3, so a new object belongs at the end.
    TestThing named;
    named.setXid("t");
    named.setName(s.narrow.c_str());
    CORBA_Any narrowAny, wideAny;
    narrowAny.setString(s.narrow.c_str());
    wideAny.setWString(s.wide.c_str());
    ZEL_String title(s.narrow.c_str());
    std::ostringstream thing, n, w, t;
    // The null table keeps externalize away from its link branch, so the thing is written in full.
    named.externalize(thing, 0, form, nullptr);
    narrowAny.externalize(n, 2, form);
    wideAny.externalize(w, 2, form);
    title.externalize(t, 0, 0);  // element content
    const std::string rich = form ? "Test:Rich" : "Test.Rich";
    return thing.str() + element(rich, "xmi.id = 'n'", feature(form, "value", "\n" + n.str() + "  ")) +
           element(rich, "xmi.id = 'w'", feature(form, "value", "\n" + w.str() + "  ")) +
           element(rich, "xmi.id = 's'", feature(form, "title", t.str()));
}

using Objects = std::vector<std::unique_ptr<ZEL_BaseObj>>;

// Leaves its table pushed on the context. The caller has to drop the objects and then call
// PopRefTable, or the next read would start on top of this table.
Objects readByDom(const std::string& path, RichContext& context) {
    RefTablePtr* table = PushRefTable("doc", "", &context);
    Reader reader(initializeImport(path.c_str(), nullptr, 0));
    // EXPECT is used because ASSERT returns without a value and so compiles only in void
    // functions. A failed parse is recorded and the read goes on.
    EXPECT_EQ(importParseOK(reader.get()), -1);
    Objects objects;
    // Content items count from 1, hence the inclusive upper bound.
    for (int32_t i = 1; i <= countImportableContents(reader.get()); ++i)
        objects.emplace_back(importContentItem(reader.get(), i, table));
    return objects;
}

// Like readByDom it leaves the pushed table to the caller. The role given to the collector must
// equal the one given to the reader, since the collector refuses objects of any other role.
Objects readBySax(const std::string& path, RichContext& context) {
    PushRefTable("doc", "", &context);
    Collector owner("top");
    Reader reader(initializeImportSax(path.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr));
    EXPECT_EQ(importParseOK(reader.get()), -1);
    // objects() returns a reference to a vector of unique_ptr, which cannot be copied. The move
    // takes the objects out before the local collector is destroyed.
    return std::move(owner.objects());
}

// Each sample runs four times, two forms by two readers. The text is written once per form, so
// both readers see the same bytes.
TEST(TextRoundTrip, NarrowAndWideValuesThroughBothFormsAndBothReaders) {
    TempDir dir;
    for (const TextSample& s : testsupport::textSamples()) {
        for (int32_t form : {0, 1}) {
            SCOPED_TRACE(std::string(s.what) + ", form " + std::to_string(form));
            const std::string content = writtenContent(s, form);
            // Every character beyond ASCII went out as a reference: the text is true to its declaration.
            EXPECT_TRUE(std::all_of(content.begin(), content.end(), [](char c) { return (c & 0x80) == 0; }))
                << content;
            const std::string path = dir.write("doc.xml", document(content));
            for (bool sax : {false, true}) {
                SCOPED_TRACE(sax ? "event-driven reader" : "DOM reader");
                // Declared before the objects so that it is destroyed after them, even when an
                // ASSERT below leaves the test early.
                RichContext context;
                Objects objects = sax ? readBySax(path, context) : readByDom(path, context);
                // Stops here on a wrong count, because the lines below index up to 3.
                ASSERT_EQ(objects.size(), 4u);
                // dynamic_cast is required: TestThing derives virtually from ZEL_BaseObj, and
                // static_cast cannot go down from a virtual base. A wrong class throws and fails
                // the test.
                EXPECT_EQ(std::string(dynamic_cast<TestThing&>(*objects[0]).getName()), s.narrowBack);
                CORBA_Any& narrowAny = dynamic_cast<RichThing&>(*objects[1]).getValue();
                // The kind is settled first, so the string is read only from an any that holds a
                // narrow string.
                ASSERT_EQ(narrowAny.getTp(), CORBA_Any::anyString);
                EXPECT_EQ(std::string(narrowAny.getString()), s.narrowBack);
                CORBA_Any& wideAny = dynamic_cast<RichThing&>(*objects[2]).getValue();
                ASSERT_EQ(wideAny.getTp(), CORBA_Any::anyWString);
                EXPECT_EQ(std::u16string(wideAny.getWString()), s.wideBack);
                EXPECT_EQ(std::string(dynamic_cast<RichThing&>(*objects[3]).getTitle().getData()), s.narrowBack);
                // The objects go first, so none of them outlives the table that was pushed for
                // reading them.
                objects.clear();
                PopRefTable(&context);
            }
        }
    }
}

// ---- One document in every encoding ---------------------------------------------------------

// The bytes of text (UTF-16) in an encoding; a character the encoding lacks is written as a
// character reference.
enum class Encoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Latin1, Ascii, Ebcdic037 };

// IBM037 for the characters of the document: letters, digits, its punctuation and e acute.
unsigned char ebcdic037(char32_t c) {
    // Letters need three ranges per case because their codes are not contiguous in this encoding.
    // For example 'k' is one past 'j' and gives 0x92, while 's' starts a new run at 0xA2.
    if (c >= 'a' && c <= 'i') return static_cast<unsigned char>(0x81 + (c - 'a'));
    if (c >= 'j' && c <= 'r') return static_cast<unsigned char>(0x91 + (c - 'j'));
    if (c >= 's' && c <= 'z') return static_cast<unsigned char>(0xA2 + (c - 's'));
    if (c >= 'A' && c <= 'I') return static_cast<unsigned char>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R') return static_cast<unsigned char>(0xD1 + (c - 'J'));
    if (c >= 'S' && c <= 'Z') return static_cast<unsigned char>(0xE2 + (c - 'S'));
    if (c >= '0' && c <= '9') return static_cast<unsigned char>(0xF0 + (c - '0'));
    const std::pair<char32_t, unsigned char> others[] = {
        {' ', 0x40}, {'\n', 0x25}, {'<', 0x4C}, {'>', 0x6E}, {'?', 0x6F}, {'=', 0x7E}, {'\'', 0x7D}, {'.', 0x4B},
        {':', 0x7A}, {'/', 0x61}, {'-', 0x60}, {'&', 0x50}, {'#', 0x7B}, {';', 0x5E}, {'!', 0x5A}, {U'\u00e9', 0x51}};
    for (const auto& [from, to] : others)
        if (from == c) return to;
    // Zero means the character has no byte here; encoded then writes a character reference
    // instead.
    return 0;
}

// Works in two steps: UTF-16 is first joined into code points, then each point is written in the
// target encoding. No byte order mark is added; one appears only if text begins with U+FEFF.
std::string encoded(const std::u16string& text, Encoding encoding) {
    std::u32string points;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // For U+1D11E the units are D834 and DD1E: 0x10000 + (0x34 << 10) + 0x11E. The second unit
        // is consumed by ++i and not checked, so text must hold well-formed pairs.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        points += c;
    }
    std::string out;
    // Writes the low byte first or last: 0xFEFF in two bytes gives FF FE in little-endian order
    // and FE FF in big-endian order.
    auto unit = [&out](uint32_t value, int bytes, bool littleEndian) {
        for (int b = 0; b < bytes; ++b)
            out += static_cast<char>(value >> (8 * (littleEndian ? b : bytes - 1 - b)) & 0xFF);
    };
    for (char32_t c : points) {
        switch (encoding) {
            case Encoding::Utf8: {
                // The number of trailing bytes picks the lead pattern. For U+00E9 it is 1: the
                // lead is 0xC0 | 3 = C3, and the trailing byte is 0x80 | 0x29 = A9.
                const int trailing = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
                const unsigned lead[] = {0x00, 0xC0, 0xE0, 0xF0};
                out += static_cast<char>(lead[trailing] | c >> (6 * trailing));
                for (int t = trailing - 1; t >= 0; --t) out += static_cast<char>(0x80 | (c >> (6 * t) & 0x3F));
                break;
            }
            case Encoding::Utf16LE:
            case Encoding::Utf16BE:
                // Splits a point beyond 16 bits: 0x1D11E leaves 0xD11E, whose upper bits give D834
                // here, and c becomes DD1E for the common write below.
                if (c >= 0x10000) {
                    unit(0xD800 + ((c - 0x10000) >> 10), 2, encoding == Encoding::Utf16LE);
                    c = 0xDC00 + ((c - 0x10000) & 0x3FF);
                }
                unit(c, 2, encoding == Encoding::Utf16LE);
                break;
            case Encoding::Utf32LE:
            case Encoding::Utf32BE:
                unit(c, 4, encoding == Encoding::Utf32LE);
                break;
            default: {
                // This limit applies to Latin-1 and ASCII; the EBCDIC case asks its own table.
                // U+00E9 is one byte in Latin-1, but in ASCII it becomes "&#233;".
                const char32_t last = encoding == Encoding::Latin1 ? 0xFF : 0x7F;
                const unsigned char byte = encoding == Encoding::Ebcdic037 ? ebcdic037(c)
                                           : c <= last                     ? static_cast<unsigned char>(c)
                                                                           : 0;
                // The recursion goes one level deep, because '&', '#', digits and ';' have a byte
                // in each encoding that reaches this branch.
                if (byte) out += static_cast<char>(byte);
                else out += encoded(u"&#" + xmltext::toWide(std::to_string(c).c_str()) + u";", encoding);
            }
        }
    }
    return out;
}

// The same objects, with names beyond ASCII (a Latin-1 letter, a Greek one, one beyond 16
// bits), from a document in any of the encodings a sender may use, by both readers.
TEST(TextRoundTrip, EveryEncodingReadsTheSameModel) {
    struct Case {
        const char* what;
        Encoding encoding;
        const char16_t* declared;
        bool mark;
    };
    // Cases with a mark declare plain UTF-16 or UTF-32 and leave the byte order to the mark; those
    // without one name the order in the declaration.
    const Case cases[] = {
        {"UTF-8", Encoding::Utf8, u"UTF-8", false},
        {"UTF-8 with its mark", Encoding::Utf8, u"UTF-8", true},
        {"UTF-16LE", Encoding::Utf16LE, u"UTF-16LE", false},
        {"UTF-16LE with its mark", Encoding::Utf16LE, u"UTF-16", true},
        {"UTF-16BE", Encoding::Utf16BE, u"UTF-16BE", false},
        {"UTF-16BE with its mark", Encoding::Utf16BE, u"UTF-16", true},
        {"UTF-32LE", Encoding::Utf32LE, u"UTF-32LE", false},
        {"UTF-32LE with its mark", Encoding::Utf32LE, u"UTF-32", true},
        {"UTF-32BE", Encoding::Utf32BE, u"UTF-32BE", false},
        {"UTF-32BE with its mark", Encoding::Utf32BE, u"UTF-32", true},
        {"ISO-8859-1", Encoding::Latin1, u"ISO-8859-1", false},
        {"US-ASCII", Encoding::Ascii, u"US-ASCII", false},
        {"IBM037", Encoding::Ebcdic037, u"IBM037", false},
    };
    // Mixes both tag spellings and gives the name once as an attribute and once as an element, so
    // each encoding passes through both ways of reading a name.
    const std::u16string content =
        u"<Test.Thing xmi.id = 'a' name = 'caf\u00e9 \u03b1 \U0001D11E'>\n"
        u"<Test.Thing.parts><Test:SubThing xmi.id = 'a1' name = '\u00e9t\u00e9'/></Test.Thing.parts>\n"
        u"</Test.Thing>\n<Test.Thing xmi.id = 'b'><Test.Thing.name>caf\u00e9</Test.Thing.name></Test.Thing>\n";
    // One string per top-level object; the part appears as an indented second line of its parent.
    // The names are UTF-8 bytes, whatever the encoding of the document.
    const std::vector<std::string> expected = {
        "TestThing id=a uuid=- ext=- name=caf\xc3\xa9 \xce\xb1 \xf0\x9d\x84\x9e other=-\n"
        "  TestSubThing id=a1 uuid=- ext=- name=\xc3\xa9t\xc3\xa9 other=-\n",
        "TestThing id=b uuid=- ext=- name=caf\xc3\xa9 other=-\n"};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark is part of the text before encoding, so it comes out in the right byte order.
        // It suits only the Unicode cases: elsewhere it would turn into "&#65279;" ahead of the
        // XML declaration.
        const std::u16string text = (c.mark ? u"\uFEFF" : u"") + std::u16string(u"<?xml version = '1.0' encoding = '") +
                                    c.declared + u"'?>\n<XMI xmi.version = '1.1'>\n<XMI.content>\n" + content +
                                    u"</XMI.content>\n</XMI>\n";
        const std::string path = dir.write("doc.xml", encoded(text, c.encoding));
        for (bool sax : {false, true}) {
            SCOPED_TRACE(sax ? "event-driven reader" : "DOM reader");
            RichContext context;
            Objects objects = sax ? readBySax(path, context) : readByDom(path, context);
            std::vector<std::string> described;
            // A null object becomes a visible text, so it shows up as a difference in the
            // comparison instead of being dereferenced.
            for (auto& object : objects) described.push_back(object ? saxtest::describe(object.get()) : "<null>");
            // Comparing whole vectors also catches a wrong count, and EXPECT lets the cleanup
            // below run after a mismatch.
            EXPECT_EQ(described, expected);
            objects.clear();
            PopRefTable(&context);
        }
    }
}

// A wide string value, as element content (form 0) and as an attribute value (form 1),
// read back as an element and through the field protocol the event-driven reader drives.
TEST(TextRoundTrip, WideStringValuesInBothForms) {
    for (const TextSample& s : testsupport::textSamples()) {
        SCOPED_TRACE(s.what);
        ZEL_WString value(s.wide.c_str());
        std::ostringstream content, attribute;
        value.externalize(content, 0, 0);
        value.externalize(attribute, 0, 1);
        // No quotes are added around the attribute here, so the text is well-formed only if the
        // form 1 writer supplies them. One element carries both copies, and a single parse serves
        // both checks.
        testmodel::ParsedXml doc(std::string(kDeclaration) + "<w a = " + attribute.str() + ">" + content.str() +
                                 "</w>");
        ASSERT_NE(doc.root(), nullptr) << content.str();
        ZEL_WString fromElement, fromAttribute;
        EXPECT_TRUE(fromElement.internalize(doc.root(), ""));
        // The parser has already resolved the character references in the attribute, so importData
        // receives plain UTF-16.
        fromAttribute.importData(xmltext::attribute(doc.root(), "a"), nullptr);
        EXPECT_EQ(std::u16string(fromElement.getData()), s.wideBack);
        EXPECT_EQ(std::u16string(fromAttribute.getData()), s.wideBack);
    }
}

}  // namespace
