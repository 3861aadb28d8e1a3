/*
 * Checks narrow and wide string values both as classes with operators and through flat functions
 * that take pointers and have to bear null handles. One table of slices runs against both widths,
 * so the two cannot drift apart. Narrow text is expected to be UTF-8 measured in bytes, with bytes
 * that are not valid UTF-8 read as Latin-1. Strings made by a Create function or returned by a
 * slice belong to the test, which frees them by a Destroy call or through the owned wrapper.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/StringFunctions.h"
#include "runtime/ZEL_String.h"
#include "runtime/ZEL_WString.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/TestModel.h"

namespace {

using Owned = std::unique_ptr<ZEL_String, void (*)(ZEL_String*)>;
using OwnedW = std::unique_ptr<ZEL_WString, void (*)(ZEL_WString*)>;
// The matching Destroy function travels with the pointer; unique_ptr does not call it for null.
Owned owned(ZEL_String* s) { return Owned(s, DestroyString); }
OwnedW owned(ZEL_WString* s) { return OwnedW(s, DestroyWString); }
// A null handle gets a text of its own, so a failed call shows up as a mismatch and is not
// confused with an empty string.
std::string text(const Owned& s) { return s ? GetString(s.get()) : "<null>"; }
std::u16string text(const OwnedW& s) { return s ? GetWString(s.get()) : u"<null>"; }

// Positions count from 1, so Mid from 2 for 3 gives "bcd". For Mid a start below 1 counts as 1, a
// length of 0 means the rest and a negative length gives nothing. Counts past the end are cut to
// what is there. Left and Right ignore b.
TEST(StringSlices, NarrowAndWideAlike) {
    struct Case {
        const char* op;
        int32_t a, b;
        const char* expected;
    } cases[] = {
        {"Left", 0, 0, ""},      {"Left", 2, 0, "ab"},     {"Left", 99, 0, "abcdef"},  {"Left", -1, 0, ""},
        {"Right", 2, 0, "ef"},   {"Right", 6, 0, "abcdef"}, {"Right", 0, 0, ""},      {"Right", -3, 0, ""},
        {"Mid", 2, 3, "bcd"},    {"Mid", 7, 1, ""},        {"Mid", 6, 1, "f"},        {"Mid", 2, 99, "bcdef"},
        {"Mid", 2, 0, "bcdef"},  // the whole rest
        {"Mid", 6, 0, "f"},      {"Mid", 0, 2, "ab"},      {"Mid", -4, 0, "abcdef"},  {"Mid", 2, -1, ""},
    };
    ZEL_String* s = CreateString("abcdef");
    ZEL_WString* w = CreateWString(u"abcdef");
    for (const Case& c : cases) {
        // Any op other than "Left" and "Right" runs Mid, so a misspelt name in the table would
        // test the wrong function.
        Owned narrow = owned(std::strcmp(c.op, "Left") == 0    ? Left(s, c.a)
                             : std::strcmp(c.op, "Right") == 0 ? Right(s, c.a)
                                                                : Mid(s, c.a, c.b));
        OwnedW wide = owned(std::strcmp(c.op, "Left") == 0    ? LeftW(w, c.a)
                            : std::strcmp(c.op, "Right") == 0 ? RightW(w, c.a)
                                                               : MidW(w, c.a, c.b));
        EXPECT_EQ(text(narrow), c.expected) << c.op << " " << c.a << " " << c.b;
        EXPECT_EQ(xmltext::toNarrow(text(wide).c_str()), c.expected) << c.op << " " << c.a << " " << c.b;
    }
    EXPECT_STREQ(GetString(s), "abcdef");  // the source is left alone
    DestroyString(s);
    DestroyWString(w);
}

TEST(StringValue, EditingAndComparing) {
    ZEL_String s("abcdef");
    s -= "def";
    EXPECT_EQ(s, "abc");
    // Taking away a text that is not there, an empty text or null changes nothing.
    s -= "def";
    s -= "";
    s -= nullptr;
    EXPECT_EQ(s, "abc");
    s += "x";
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(s, "abcx");
    s = nullptr;
    EXPECT_EQ(s, "");
    // Assigning null empties the value, yet comparing with null is false even then: null is not
    // the same as empty.
    EXPECT_FALSE(s == static_cast<const char*>(nullptr));
    // A lone \xc9 is not valid UTF-8, so the bytes are taken as Latin-1. The letter maps to \xe9
    // and back in one byte, and the length stays 4.
    s.setData("aBc\xc9");
    EXPECT_STREQ(s.LCase().getData(), "abc\xe9");  // Latin-1 letters too
    s.toUpper();
    EXPECT_STREQ(s.getData(), "ABC\xc9");
    EXPECT_EQ(s.Len(), 4);
    // UTF-8 letters map by code point, to UTF-8; lengths count bytes.
    s.setData("\xc3\x89t\xc3\xa9 \xce\xa3\xcf\x83 \xf0\x90\x90\x80");  // Ete, a Greek sigma, a Deseret capital
    EXPECT_STREQ(s.LCase().getData(), "\xc3\xa9t\xc3\xa9 \xcf\x83\xcf\x83 \xf0\x90\x90\xa8");
    s.toUpper();
    EXPECT_STREQ(s.getData(), "\xc3\x89T\xc3\x89 \xce\xa3\xce\xa3 \xf0\x90\x90\x80");
    // Bytes: 2+1+2 for the word, 1 blank, 2+2 for the sigmas, 1 blank and 4 for the Deseret letter
    // make 15, for 8 characters.
    EXPECT_EQ(s.Len(), 15);

    ZEL_String hay("abcdef"), cd("cd"), ce("ce"), empty;
    EXPECT_TRUE(hay.Contains(cd));
    EXPECT_FALSE(hay.Contains(ce));
    EXPECT_TRUE(hay.Contains(empty));
    // A change to the copy must not show in the original.
    ZEL_String copy(hay);
    copy.Append(cd);
    EXPECT_EQ(hay, "abcdef");
    EXPECT_EQ(copy, "abcdefcd");
    copy.copyData(cd);
    EXPECT_TRUE(copy == cd);

    ZEL_WString w(u"abc");
    w.toUpper();
    EXPECT_TRUE(w == u"ABC");
    // The encoding is judged for each call by its own bytes: this one is no valid UTF-8, the next
    // one is, and both results end up in the same string.
    w.AppendA("\xe9");  // Latin-1 bytes still read as Latin-1
    EXPECT_TRUE(w == u"ABC\u00e9");
    w.AppendA("\xce\xb1\xf0\x9f\x98\x80");  // UTF-8
    EXPECT_TRUE(w == u"ABC\u00e9\u03b1\U0001F600");
    w.setData(u"ABC\u00e9");
    EXPECT_TRUE(w.LCase() == u"abc\u00e9");
    // The Deseret letter takes two UTF-16 units, so the mapping has to work on code points; unit
    // by unit it would stay unchanged.
    ZEL_WString sigma(u"\u03a3\U00010400");  // a Greek and a Deseret capital
    EXPECT_TRUE(sigma.LCase() == u"\u03c3\U00010428");
}

// Form 1 puts a simple text in quotes and adds a blank, ready for the next attribute. Form 0
// writes neither, and leaves the apostrophe as it is.
TEST(StringValue, WrittenForms) {
    struct Case {
        const char* text;
        int32_t form;
        const char* written;
    } cases[] = {
        {"a b", 1, "'a b' "},
        {"a b", 0, "a b"},
        {"a\nb", 1, "a&#x000a;b"},          // not simple: the text alone
        {"it's <x>", 1, "'it&apos;s &lt;x&gt;' "},  // escaped for its quote
        {"it's", 0, "it's"},
        {"", -1, "'' "},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        // The indent of 3 must leave no trace: none of the expected texts begins with blanks.
        ZEL_String(c.text).externalize(out, 3, c.form);
        EXPECT_EQ(out.str(), c.written) << c.text;
    }
    std::ostringstream out;
    ZEL_WString(u"caf\u00e9's\u03b1").externalize(out, 0, 1);
    // Letters outside ASCII become character references, so the written text is pure ASCII.
    EXPECT_EQ(out.str(), "'caf&#x00E9;&apos;s&#x03B1;' ");
}

TEST(StringValue, Reading) {
    ZEL_String s;
    // Outer blanks go and inner ones stay. U+0100 lies outside Latin-1, which shows that the
    // result is UTF-8.
    s.importData(u"  \u00e9t\u00e9 \u0100 ", nullptr);
    EXPECT_STREQ(s.getData(), "\xc3\xa9t\xc3\xa9 \xc4\x80");
    testmodel::ParsedXml xml("<v>  text <b/>more</v>");
    EXPECT_TRUE(s.internalize(xml.root(), ""));
    // Reading stops at the first child element, so "more" is not part of the value.
    EXPECT_STREQ(s.getData(), "text");
    ZEL_WString w;
    w.importData(u" \u03b1 ", nullptr);
    EXPECT_TRUE(w == u"\u03b1");
    EXPECT_TRUE(w.internalize(xml.root(), ""));
    EXPECT_TRUE(w == u"text");
}

TEST(StringFlat, BuffersAndNullHandles) {
    ZEL_String* s = CreateString("abc");
    char buffer[6];
    // The dots show which bytes a call has written and whether it added a terminator.
    std::memset(buffer, '.', sizeof buffer);
    // The result is the full length, 3, though just two bytes fit; no terminator is written when
    // the text fills the buffer.
    EXPECT_EQ(GetStringVB(s, buffer, 2), 3);
    EXPECT_EQ(std::string(buffer, 6), "ab....");
    EXPECT_EQ(GetStringVB(s, buffer, -1), 3);
    EXPECT_EQ(GetStringVB(nullptr, buffer, 6), 0);

    ZEL_WString* w = CreateWString(u"ab\u00e9");  // UTF-8: four bytes
    std::memset(buffer, '.', sizeof buffer);
    EXPECT_EQ(GetWStringVB(w, buffer, 0), 4);  // size 0: the length needed
    EXPECT_EQ(std::string(buffer, 6), "......");
    // A null buffer asks for the length, as size 0 does.
    EXPECT_EQ(GetWStringVB(w, nullptr, 6), 4);
    // Unlike the narrow call, this one returns the bytes written, 2, once there is a buffer to
    // write to.
    EXPECT_EQ(GetWStringVB(w, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 6), "ab....");
    // After "ab" one byte is left, but the last letter needs two. It is left out whole and the
    // free byte takes the terminator.
    EXPECT_EQ(GetWStringVB(w, buffer, 3), 2);  // no half of a character
    EXPECT_EQ(std::string(buffer, 6), std::string("ab\0...", 6));
    EXPECT_EQ(GetWStringVB(w, buffer, 6), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("ab\xc3\xa9\0", 5));
    EXPECT_EQ(GetWStringVB(w, buffer, -2), 4);

    ZEL_String* other = CreateString("bc");
    EXPECT_EQ(Contains(s, other), 1);
    EXPECT_EQ(Contains(s, nullptr), 0);
    AppendString(s, other);
    AppendString(s, nullptr);
    AppendChars(s, "!");
    EXPECT_STREQ(GetString(s), "abcbc!");
    CopyString(s, other);
    // Copying from null keeps the old "bc", while SetString with null further down empties the
    // string.
    CopyString(s, nullptr);
    EXPECT_EQ(Len(s), 2);
    ZEL_toUpper(s);
    Owned lower = owned(LCase(s));
    EXPECT_EQ(text(lower), "bc");
    SetString(s, nullptr);
    EXPECT_STREQ(GetString(s), "");
    // Slicing a null handle gives null, not an empty string.
    EXPECT_EQ(Left(nullptr, 1), nullptr);
    EXPECT_EQ(Len(nullptr), 0);
    ZEL_toUpper(nullptr);

    // Null makes an empty string that can be appended to, not a null handle.
    ZEL_WString* wo = CreateWString(nullptr);
    AppendWChars(wo, u"x");
    AppendWCharsA(wo, "y");
    AppendWString(w, wo);
    EXPECT_TRUE(*w == u"ab\u00e9xy");
    EXPECT_EQ(ContainsW(w, wo), 1);
    // Length is in UTF-16 units: five here, where UTF-8 would need six bytes.
    EXPECT_EQ(LenW(w), 5);
    SetWString(wo, u"Q");
    CopyWString(w, wo);
    ZEL_toUpperW(w);
    OwnedW lw = owned(LCaseW(w));
    EXPECT_EQ(text(lw), u"q");
    EXPECT_EQ(GetWString(nullptr), nullptr);

    // The wrapped results free themselves; these four were made by Create calls and are not
    // wrapped. Destroying null must do nothing.
    DestroyString(s);
    DestroyString(other);
    DestroyWString(w);
    DestroyWString(wo);
    DestroyString(nullptr);
}

}  // namespace
