/*
 * Checks how an any and the holder of a type code are written as XML, read back and owned. Most
 * tests run a table of cases: a value is filled or a document parsed, and the outcome is compared
 * field by field. Reading is tested by two routes, internalize on the parent of the element and
 * delivery through getFieldPtr and importData, and they do not accept quite the same input. The
 * ownership tests hang a counter on type codes or use a counting subclass, so each replacement,
 * reset and destruction shows up as an exact number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/CORBA_Any.h"
#include "runtime/CORBA_TypeCode.h"
#include "runtime/CollectionFunctions.h"
#include "runtime/CorbaValueFunctions.h"
#include "runtime/ZEL_SimpleColl.h"
#include "tests/support/FieldDelivery.h"
#include "tests/support/ParsedDocument.h"
#include "typecodes/CorbaTcAlias.h"
#include "typecodes/CorbaTcEnum.h"
#include "typecodes/CorbaTcPrimitive.h"
#include "typecodes/CorbaTcString.h"

namespace {

using testsupport::ParsedDocument;

// Documents are Latin-1, as the writer declares them.
std::string latin1(const std::string& element) {
    // Without a declared encoding an XML parser assumes UTF-8, in which a lone Latin-1 byte such
    // as E9 is malformed.
    return "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + element;
}

std::string written(CORBA_Any& any, int32_t indent) {
    std::ostringstream out;
    any.externalize(out, indent, 1);
    return out.str();
}

std::string written(CORBA_TypeCode& holder, int32_t indent) {
    std::ostringstream out;
    holder.externalize(out, indent, 0);
    return out.str();
}

// Null becomes a visible text, so that it differs from an empty one and no string is built from a
// null pointer.
std::u16string wideOf(const XMLCh* text) { return text ? text : u"(null)"; }

std::string textOf(CorbaTcBase* tc) {
    if (!tc) return "(none)";
    char* text = tc->toString();
    std::string result = text ? text : "(null)";
    // The text from toString belongs to the caller and is released with free, so it has to be
    // copied first. A missing type code and a null text give different answers.
    std::free(text);
    return result;
}

// ---- Any -------------------------------------------------------------------------------

TEST(AnyValue, WrittenForms) {
    struct Case {
        const char* what;
        // The lambdas capture nothing and so convert to plain function pointers.
        void (*fill)(CORBA_Any&);
        // Compared character by character, so details count: narrow text gives references with
        // lower-case hex digits and wide text with upper-case ones. A lone byte E9 and the UTF-8
        // pair C3 A9 lead to the same reference.
        const char* expected;
    } cases[] = {
        {"empty", [](CORBA_Any&) {}, "    <XMI.any ></XMI.any>\n"},
        {"long", [](CORBA_Any& a) { a.setLong(-5); },
         "    <XMI.any xmi.type = 'long' xmi.name = ''>-5</XMI.any>\n"},
        {"string, escaped as content", [](CORBA_Any& a) { a.setString("a<b & 'c'\n\xe9"); },
         "    <XMI.any xmi.type = 'string' xmi.name = ''>a&lt;b &amp; 'c'&#x000a;&#x00e9;</XMI.any>\n"},
        {"empty string", [](CORBA_Any& a) { a.setString(""); },
         "    <XMI.any xmi.type = 'string' xmi.name = ''></XMI.any>\n"},
        {"wide, as character references", [](CORBA_Any& a) { a.setWString(u"caf\u00e9 <\u03b1>"); },
         "    <XMI.any xmi.type = 'wstring' xmi.name = ''>caf&#x00E9; &lt;&#x03B1;&gt;</XMI.any>\n"},
        {"UTF-8 string, by code point", [](CORBA_Any& a) { a.setString("caf\xc3\xa9 \xce\xb1"); },
         "    <XMI.any xmi.type = 'string' xmi.name = ''>caf&#x00e9; &#x03b1;</XMI.any>\n"},
    };
    for (const Case& c : cases) {
        CORBA_Any any;
        c.fill(any);
        // An indent of 2 means four spaces in front, as in the expected texts.
        EXPECT_EQ(written(any, 2), c.expected) << c.what;
    }
    CORBA_Any any;
    // A negative indent writes no leading spaces but keeps the line end.
    EXPECT_EQ(written(any, -1), "<XMI.any ></XMI.any>\n");
}

// Written inside a parent element and read back with the DOM reader.
TEST(AnyValue, ReadsBackWhatItWrites) {
    struct Case {
        const char* what;
        void (*fill)(CORBA_Any&);
        // Null for the kinds that hold no narrow text. It is stated separately from the original
        // because a lone E9 is read back as the two bytes C3 A9.
        const char* text;  // the narrow text read back (UTF-8)
    } cases[] = {
        {"long", [](CORBA_Any& a) { a.setLong(INT32_MIN); }, nullptr},
        {"string", [](CORBA_Any& a) { a.setString("a<b & 'c'\xc3\xa9\xce\xb1"); }, "a<b & 'c'\xc3\xa9\xce\xb1"},
        {"Latin-1 bytes come back as UTF-8", [](CORBA_Any& a) { a.setString("caf\xe9"); }, "caf\xc3\xa9"},
        {"wide beyond Latin-1", [](CORBA_Any& a) { a.setWString(u"caf\u00e9 \u03b1\u4e2d"); }, nullptr},
    };
    for (const Case& c : cases) {
        CORBA_Any original;
        c.fill(original);
        // Wrapped in a parent because internalize is given the enclosing element and looks for the
        // any inside it.
        ParsedDocument doc(latin1("<v>\n" + written(original, 1) + "</v>"));
        ASSERT_TRUE(doc.ok()) << c.what;
        CORBA_Any read;
        EXPECT_TRUE(read.internalize(doc.root())) << c.what;
        EXPECT_EQ(read.getTp(), original.getTp()) << c.what;
        // Getters of the kinds not held answer 0 or null on both sides, so all the comparisons can
        // run for each case. The string comparison treats two nulls as equal.
        EXPECT_EQ(read.getLong(), original.getLong()) << c.what;
        EXPECT_STREQ(read.getString(), c.text) << c.what;
        EXPECT_EQ(wideOf(read.getWString()), wideOf(original.getWString())) << c.what;
    }
}

TEST(AnyValue, DomReading) {
    struct Case {
        const char* what;
        const char* content;  // inside the parent element
        // True as soon as the parent has a child element, even if no value is taken from it; in
        // these cases it is false only for plain text or no content.
        bool answer;
        int32_t kind;
        // An unsigned value wraps into the signed 32 bits, so 4294967295 becomes -1, while a
        // signed one that is too large stops at the maximum.
        int32_t number;
        const char* text;
    } cases[] = {
        {"long", "<XMI.any xmi.type='long'> 42 </XMI.any>", true, 'l', 42, nullptr},
        {"uLong minus five", "<XMI.any xmi.type='uLong'>-5</XMI.any>", true, 'l', -5, nullptr},
        {"uLong 2^31 wraps", "<XMI.any xmi.type='uLong'>2147483648</XMI.any>", true, 'l', INT32_MIN, nullptr},
        {"uLong 2^32 - 1 wraps", "<XMI.any xmi.type='uLong'>4294967295</XMI.any>", true, 'l', -1, nullptr},
        {"long 2^31 saturates", "<XMI.any xmi.type='long'>2147483648</XMI.any>", true, 'l', INT32_MAX, nullptr},
        {"string, trimmed", "<XMI.any xmi.type='string'>\n  two words &amp; more\n</XMI.any>", true, 's', 0,
         "two words & more"},
        {"string without text", "<XMI.any xmi.type='string'/>", true, 's', 0, ""},
        {"unknown type keeps the value", "<XMI.any xmi.type='float'>1.5</XMI.any>", true, 'l', 7, nullptr},
        {"no type keeps the value", "<XMI.any>9</XMI.any>", true, 'l', 7, nullptr},
        {"first element is not an any", "<other/><XMI.any xmi.type='long'>1</XMI.any>", true, 'l', 7, nullptr},
        {"text only", "just text", false, 'l', 7, nullptr},
        {"nothing", "", false, 'l', 7, nullptr},
    };
    for (const Case& c : cases) {
        ParsedDocument doc(latin1(std::string("<v>") + c.content + "</v>"));
        ASSERT_TRUE(doc.ok()) << c.what;
        CORBA_Any any;
        // A value set beforehand tells "left alone" from "overwritten": 7 survives an unknown or
        // missing type, and a string case drops it to 0.
        any.setLong(7);
        EXPECT_EQ(any.internalize(doc.root()), c.answer) << c.what;
        EXPECT_EQ(any.getTp(), c.kind) << c.what;
        EXPECT_EQ(any.getLong(), c.number) << c.what;
        EXPECT_STREQ(any.getString(), c.text) << c.what;
    }
}

// As the event-driven reader feeds a substituted-base attribute holding an any.
TEST(AnyValue, FieldProtocol) {
    struct Case {
        const char* what;
        const char* attribute;
        // 0 stands for an any that holds nothing. An unknown type ends there too, since each case
        // starts from an empty any.
        int32_t kind;
        int32_t number;
        const char* text;
        const char16_t* wide;
    } cases[] = {
        {"long", "<a.value>\n  <XMI.any xmi.type = 'long' xmi.name = ''>42</XMI.any>\n</a.value>", 'l', 42, nullptr,
         nullptr},
        {"name before type", "<a.value><XMI.any xmi.name='n' xmi.type='long'>-3</XMI.any></a.value>", 'l', -3,
         nullptr, nullptr},
        {"uLong wraps", "<a.value><XMI.any xmi.type='uLong'>4294967294</XMI.any></a.value>", 'l', -2, nullptr,
         nullptr},
        {"long without text", "<a.value><XMI.any xmi.type='long'/></a.value>", 'l', 0, nullptr, nullptr},
        {"string", "<a.value><XMI.any xmi.type='string'> caf&#xe9; &#x3b1; </XMI.any></a.value>", 's', 0,
         "caf\xc3\xa9 \xce\xb1", nullptr},
        {"wide", "<a.value><XMI.any xmi.type='wstring'> caf&#xe9; &#x3b1; </XMI.any></a.value>", 'w', 0, nullptr,
         u"caf\u00e9 \u03b1"},
        {"empty any", "<a.value><XMI.any >text</XMI.any></a.value>", 0, 0, nullptr, nullptr},
        {"unknown type", "<a.value><XMI.any xmi.type='octet'>1</XMI.any></a.value>", 0, 0, nullptr, nullptr},
        {"another element", "<a.value><XMI.other xmi.type='long'>5</XMI.other></a.value>", 'l', 0, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        ParsedDocument doc(latin1(c.attribute));
        ASSERT_TRUE(doc.ok()) << c.what;
        CORBA_Any any;
        // By this route the type is taken from the attribute whatever the element is called, but
        // the text only from an any element: the last case becomes a long holding 0, not 5.
        testsupport::deliverSubstitutedBase(doc.root(), any);
        EXPECT_EQ(any.getTp(), c.kind) << c.what;
        EXPECT_EQ(any.getLong(), c.number) << c.what;
        EXPECT_STREQ(any.getString(), c.text) << c.what;
        EXPECT_EQ(wideOf(any.getWString()), wideOf(c.wide)) << c.what;
    }

    CORBA_Any any;
    any.setString("kept");
    // The value comes first and the field name second. Data without a name, or a type without a
    // value, must leave the held text as it is.
    any.importData(u"long", nullptr);
    any.importData(u"1", nullptr);
    any.importData(nullptr, u"xmi.type");
    EXPECT_STREQ(any.getString(), "kept");
    EXPECT_EQ(any.getFieldPtr(u"XMI.any", -1), nullptr);
}

TEST(AnyValue, FlatFunctions) {
    CORBA_Any* any = CreateCORBA_Any();
    EXPECT_EQ(getTp4CORBA_Any(any), 0);
    setString4CORBA_Any(any, "text");
    // The kind is a character code: 115 is 's', 108 is 'l' and 119 is 'w', the letters used in the
    // case tables above.
    EXPECT_EQ(getTp4CORBA_Any(any), 115);
    EXPECT_STREQ(getString4CORBA_Any(any), "text");
    EXPECT_EQ(getLong4CORBA_Any(any), 0);  // another kind: nothing
    EXPECT_EQ(getWString4CORBA_Any(any), nullptr);
    // The argument points into the any's own text, so the new copy has to be made before the old
    // text is released.
    setString4CORBA_Any(any, getString4CORBA_Any(any));  // from its own text
    EXPECT_STREQ(getString4CORBA_Any(any), "text");
    // Setting another kind drops the former value, so the text getter answers null from here on.
    setLong4CORBA_Any(any, -9);
    EXPECT_EQ(getTp4CORBA_Any(any), 108);
    EXPECT_EQ(getLong4CORBA_Any(any), -9);
    EXPECT_EQ(getString4CORBA_Any(any), nullptr);
    // A null text empties the any instead of storing an empty string.
    setString4CORBA_Any(any, nullptr);
    EXPECT_EQ(getTp4CORBA_Any(any), 0);

    setWString4CORBA_Any(any, u"\u00e9t\u00e9 \u03b1!");
    EXPECT_EQ(getTp4CORBA_Any(any), 119);
    EXPECT_EQ(std::u16string(getWString4CORBA_Any(any)), u"\u00e9t\u00e9 \u03b1!");
    // The conversion changes the held value in place, from wide to narrow.
    WStringToStringCORBA_Any(any);
    EXPECT_EQ(getTp4CORBA_Any(any), 115);
    EXPECT_STREQ(getString4CORBA_Any(any), "\xc3\xa9t\xc3\xa9 \xce\xb1!");  // UTF-8, nothing lost
    WStringToStringCORBA_Any(any);                                        // not wide: nothing
    EXPECT_STREQ(getString4CORBA_Any(any), "\xc3\xa9t\xc3\xa9 \xce\xb1!");
    setWString4CORBA_Any(any, nullptr);
    EXPECT_EQ(getTp4CORBA_Any(any), 0);

    any->setString("dropped");
    any->initialize();
    EXPECT_EQ(getTp4CORBA_Any(any), 0);
    EXPECT_EQ(getString4CORBA_Any(any), nullptr);
    DestroyCORBA_Any(any);

    // The flat functions accept a null any: the setters do nothing and the getters answer 0 or
    // null.
    setLong4CORBA_Any(nullptr, 1);
    setString4CORBA_Any(nullptr, "x");
    setWString4CORBA_Any(nullptr, u"x");
    WStringToStringCORBA_Any(nullptr);
    DestroyCORBA_Any(nullptr);
    EXPECT_EQ(getTp4CORBA_Any(nullptr), 0);
    EXPECT_EQ(getLong4CORBA_Any(nullptr), 0);
    EXPECT_EQ(getString4CORBA_Any(nullptr), nullptr);
    EXPECT_EQ(getWString4CORBA_Any(nullptr), nullptr);
}

struct CountedAny : CORBA_Any {
    static int destroyed;
    // Overrides a virtual destructor, so the count also rises when the any is deleted through a
    // base pointer.
    ~CountedAny() override { ++destroyed; }
};
int CountedAny::destroyed = 0;

TEST(AnyValue, AsASimpleCollectionMember) {
    auto* any = new CountedAny;
    any->setLong(12);
    // The member takes the any over, so the test does not delete it; it dies with the collection
    // below.
    SimpleCollMemberBase* member = CreateSimple_Any(any);
    EXPECT_EQ(member->GetType(), 15);
    EXPECT_EQ(GetSimple_Any(member), any);
    EXPECT_EQ(getLong4CORBA_Any(GetSimple_Any(member)), 12);
    EXPECT_EQ(GetSimple_Long(member), 0);  // a getter of another kind answers nothing
    EXPECT_EQ(GetSimple_String(member), nullptr);

    // An any is a member of tag 15 itself.
    CORBA_Any* plain = CreateCORBA_Any();
    EXPECT_EQ(plain->GetType(), 15);
    // A plain any can be put into a collection without a wrapper, and the getter then answers the
    // any itself.
    EXPECT_EQ(GetSimple_Any(plain), plain);

    std::unique_ptr<SimpleCollMemberBase> none(CreateSimple_Any(nullptr));
    // Made from null, the member still carries tag 15 but holds no any, so the tag alone does not
    // promise one.
    EXPECT_EQ(none->GetType(), 15);
    EXPECT_EQ(GetSimple_Any(none.get()), nullptr);
    std::unique_ptr<SimpleCollMemberBase> number(CreateSimple_Long(12));
    EXPECT_EQ(GetSimple_Any(number.get()), nullptr);
    EXPECT_EQ(GetSimple_Any(nullptr), nullptr);

    auto* values = new ZEL_SimpleColl;
    Add_Simple(values, member);
    Add_Simple(values, plain);
    EXPECT_EQ(GetSimple_Any(Item_Simple(values, 2)), plain);
    CountedAny::destroyed = 0;
    DestroySimpleColl(values);
    EXPECT_EQ(CountedAny::destroyed, 1);  // the member's any went with it; the plain one too (sanitizer)
}

// ---- Type code ---------------------------------------------------------------------------

// Counts the destruction of the type code it is hung on.
struct Counter : DalloweToolBase {
    explicit Counter(int& count) : count_(count) {}
    ~Counter() override { ++count_; }
    // Refers to the test's own variable, which therefore has to outlive the type code.
    int& count_;
};

// Returns the type code it was given, so the call can stand directly inside setTC.
CorbaTcBase* counted(CorbaTcBase* tc, int& count) {
    tc->setToolPointerTC(new Counter(count));
    return tc;
}

TEST(TypeCodeValue, WrittenForms) {
    CORBA_TypeCode holder;
    // An empty holder still writes its wrapper, with a comment inside that is not followed by a
    // line end.
    EXPECT_EQ(written(holder, 1), "  <XMI.CorbaTypeCode>\n<!-- Null CORBA type -->  </XMI.CorbaTypeCode>\n");

    auto* alias = new CorbaTcAlias;
    alias->setTcName("Name");
    alias->setTcId("T1");
    // The aliased type goes into a collection owned by the alias and is written in a wrapper of
    // its own, at the same indent as the alias element.
    alias->getAliased().Add(new CorbaTcString);
    holder.setTC(alias);
    EXPECT_EQ(written(holder, 1),
              "  <XMI.CorbaTypeCode>\n"
              "    <XMI.CorbaTcAlias xmi.tcName = 'Name' xmi.tcId = 'T1'>\n"
              "    <XMI.CorbaTypeCode>\n"
              "      <XMI.CorbaTcString xmi.tcLength = '0'/>\n"
              "    </XMI.CorbaTypeCode>\n"
              "    </XMI.CorbaTcAlias>\n"
              "  </XMI.CorbaTypeCode>\n");
    // Replaces the alias, which the holder destroys together with its aliased type.
    holder.setTC(new CorbaTcBoolean);
    EXPECT_EQ(written(holder, 0), "<XMI.CorbaTypeCode>\n  <XMI.CorbaTcBoolean/>\n</XMI.CorbaTypeCode>\n");
}

TEST(TypeCodeValue, DomReading) {
    struct Case {
        const char* what;
        const char* content;  // inside the parent element
        // A parent with other elements but no wrapper answers true; a wrapper that yields no
        // readable type code, or a parent without content, answers false.
        bool answer;
        // A false answer does not mean the holder is empty: the enum without labels fails to read
        // but is held all the same.
        const char* held;     // the text of the type code held afterwards
    } cases[] = {
        {"alias", "<XMI.CorbaTypeCode><XMI.CorbaTcAlias xmi.tcName='N'><XMI.CorbaTypeCode>"
                  "<XMI.CorbaTcLong/></XMI.CorbaTypeCode></XMI.CorbaTcAlias></XMI.CorbaTypeCode>",
         true, "typedef long N"},
        {"any kind the factory knows", "<XMI.CorbaTypeCode>\n  <XMI.CorbaTcUlongLong/>\n</XMI.CorbaTypeCode>", true,
         "unsigned long long"},
        {"the last one read is held",
         "<XMI.CorbaTypeCode><XMI.CorbaTcLong/></XMI.CorbaTypeCode>"
         "<XMI.CorbaTypeCode><XMI.CorbaTcShort/><XMI.CorbaTcChar/></XMI.CorbaTypeCode>",
         true, "char"},
        {"other elements are passed over", "<x/><XMI.CorbaTypeCode><XMI.CorbaTcOctet/></XMI.CorbaTypeCode><y/>", true,
         "octet"},
        {"no wrapper", "<x/>", true, "(none)"},
        {"an empty wrapper", "<XMI.CorbaTypeCode/>", false, "(none)"},
        {"an unknown kind", "<XMI.CorbaTypeCode><XMI.CorbaTcFancy/></XMI.CorbaTypeCode>", false, "(none)"},
        {"a kind that does not read", "<XMI.CorbaTypeCode><XMI.CorbaTcEnum xmi.tcName='E'/></XMI.CorbaTypeCode>",
         false, "enum E{};"},
        {"an empty parent", "", false, "(none)"},
    };
    for (const Case& c : cases) {
        ParsedDocument doc(latin1(std::string("<t>") + c.content + "</t>"));
        ASSERT_TRUE(doc.ok()) << c.what;
        CORBA_TypeCode holder;
        // Each type code read replaces the one before, across wrappers and within one, so a short
        // followed by a char leaves the char.
        EXPECT_EQ(holder.internalize(doc.root()), c.answer) << c.what;
        EXPECT_EQ(textOf(holder.getTC()), c.held) << c.what;
    }
}

// A holder written by the writer and read back through the field protocol, for each of
// the four kinds the event-driven reader can make.
TEST(TypeCodeValue, FieldProtocolOfTheFourKinds) {
    auto* alias = new CorbaTcAlias;
    alias->setTcName("Name");
    alias->getAliased().Add(new CorbaTcString);
    auto* bounded = new CorbaTcString;
    // A length other than the default 0, so that losing the attribute on the way would show.
    bounded->setTcLength(16);
    auto* colors = new CorbaTcEnum;
    colors->setTcName("Color");
    for (const char* label : {"RED", "GREEN"}) {
        auto* l = new CorbaTcEnumLabel;
        l->setTcName(label);
        colors->getLabels().Add(l);
    }
    CorbaTcBase* kinds[] = {alias, bounded, colors, new CorbaTcBoolean};
    for (CorbaTcBase* tc : kinds) {
        CORBA_TypeCode original;
        // The holder owns the type code from here and destroys it at the end of the round, so tc
        // may be used only inside the loop body.
        original.setTC(tc);
        std::string text = written(original, 1);
        ParsedDocument doc(latin1("<DataType.typeCode>\n" + text + "</DataType.typeCode>"));
        ASSERT_TRUE(doc.ok()) << text;
        CORBA_TypeCode read;
        testsupport::deliverSubstitutedBase(doc.root(), read);
        ASSERT_NE(read.getTC(), nullptr) << text;
        EXPECT_STREQ(read.getTC()->getClassType(), tc->getClassType());
        EXPECT_EQ(textOf(read.getTC()), textOf(tc));
        // Writing the copy again must give the same text, which also covers attributes that the
        // comparison of the type's text might not show.
        EXPECT_EQ(written(read, 1), text);
    }

    // Any other kind is skipped while the holder is empty, and goes to the type code held.
    CORBA_TypeCode holder;
    // A long is not among the kinds this route can make, so an empty holder answers null and stays
    // empty.
    EXPECT_EQ(holder.getFieldPtr(u"XMI.CorbaTcLong", -1), nullptr);
    EXPECT_EQ(holder.getFieldPtr(nullptr, -1), nullptr);
    ZEL_StructBase* made = holder.getFieldPtr(u"XMI.CorbaTcEnum", -1);
    EXPECT_EQ(made, holder.getTC());
    // Once a type code is held, a name that makes no new one is passed to it: the answer is the
    // enum already there.
    EXPECT_EQ(holder.getFieldPtr(u"XMI.CorbaTcLong", -1), made);
    // The spelling in lower case does not make a second enum; the one held is answered.
    EXPECT_EQ(holder.getFieldPtr(u"XMI.corbatcenum", -1), made);
    // Data addressed to the wrapper element has no effect on what is held.
    holder.importData(u"x", u"XMI.CorbaTypeCode");
    EXPECT_EQ(holder.getTC(), made);

    ParsedDocument doc(latin1("<a><XMI.CorbaTypeCode><XMI.CorbaTcLong/></XMI.CorbaTypeCode></a>"));
    CORBA_TypeCode skipped;
    // The same content is read by internalize, whose factory knows the long, but delivered this
    // way it leaves the holder empty.
    testsupport::deliverSubstitutedBase(doc.root(), skipped);
    EXPECT_EQ(skipped.getTC(), nullptr);
}

TEST(TypeCodeValue, OwnsWhatItHolds) {
    int destroyed = 0;
    auto holder = std::make_unique<CORBA_TypeCode>();
    CorbaTcBase* first = counted(new CorbaTcLong, destroyed);
    EXPECT_EQ(setTC(holder.get(), first), holder.get());
    EXPECT_EQ(getTC(holder.get()), first);
    // Destroying the old type code before noticing that it is the new one would leave the holder
    // with a dangling pointer, so the count must stay at 0.
    setTC(holder.get(), first);  // the same one again: kept
    EXPECT_EQ(destroyed, 0);
    setTC(holder.get(), counted(new CorbaTcShort, destroyed));
    EXPECT_EQ(destroyed, 1);

    // Naming a kind that can be made replaces what is held: the short dies here, which gives 2,
    // and the new boolean gets its own counter.
    counted(static_cast<CorbaTcBase*>(holder->getFieldPtr(u"XMI.CorbaTcBoolean", -1)), destroyed);
    EXPECT_EQ(destroyed, 2);
    holder->getFieldPtr(u"XMI.CorbaTcAlias", -1);
    // The boolean goes the same way when an alias is asked for. The alias has no counter until one
    // is hung on it below.
    EXPECT_EQ(destroyed, 3);

    counted(holder->getTC(), destroyed);
    ParsedDocument doc(latin1("<t><XMI.CorbaTypeCode><XMI.CorbaTcChar/></XMI.CorbaTypeCode></t>"));
    EXPECT_TRUE(holder->internalize(doc.root()));
    // Reading from the DOM also destroys what was held before.
    EXPECT_EQ(destroyed, 4);

    counted(holder->getTC(), destroyed);
    holder->initialize();
    // initialize releases the type code as well as clearing the pointer.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(holder->getTC(), nullptr);

    // initialize leaves the holder usable, so it can take a new type code for the next step.
    holder->setTC(counted(new CorbaTcLong, destroyed));
    holder->terminate();
    EXPECT_EQ(destroyed, 6);
    EXPECT_EQ(holder->getTC(), nullptr);
    holder.reset();  // after terminate: nothing is destroyed twice
    EXPECT_EQ(destroyed, 6);

    auto other = std::make_unique<CORBA_TypeCode>();
    other->setTC(counted(new CorbaTcLong, destroyed));
    // Destroying a holder that was not terminated must release its type code too, which brings the
    // count to 7.
    other.reset();
    EXPECT_EQ(destroyed, 7);

    // A null holder is accepted by both flat functions and answers null.
    EXPECT_EQ(setTC(nullptr, nullptr), nullptr);
    EXPECT_EQ(getTC(nullptr), nullptr);
}

}  // namespace
