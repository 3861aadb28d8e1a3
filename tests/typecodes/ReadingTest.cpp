/*
 * Type codes are built from small XMI elements, and the tests check what ends up in the object:
 * ids, names, bounds and parts. Most tests go through readBack, which picks the class from the
 * root tag and yields null when internalize returns false. Tests that need earlier state in the
 * object use readInto or call internalize on an object prepared beforehand. That way they can tell
 * a value that is overwritten from one that is kept, reset or added to. Anonymous ids come from a
 * counter that outlives a single read, so they are compared relative to each other.
 */
#include <functional>

#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

// Gives the number in an anonymous id, so "X..12" yields 12. A null id or one without the "X.."
// prefix yields -1, which keeps it apart from real numbers, as those start above 0.
int anonymousNumber(const char* id) {
    std::string text = id ? id : "";
    if (text.rfind("X..", 0) != 0) return -1;
    return std::atoi(text.c_str() + 3);
}

TEST(ReadingIdentity, IdsAreTrimmedAndMissingOnesAnonymous) {
    // Trimming touches the ends only: the inner space of "a b" stays. An id of blanks alone
    // becomes an empty string and draws no anonymous id, unlike the missing and zero-length ids
    // further down.
    const std::pair<const char*, const char*> cases[] = {
        {"<XMI.CorbaTcLong xmi.tcId = 'L1'/>", "L1"},
        {"<XMI.CorbaTcLong xmi.tcId = '  a b\t'/>", "a b"},
        {"<XMI.CorbaTcLong xmi.tcId = '   '/>", ""},
        {"<XMI.CorbaTcObjRef xmi.tcId = ' IDL:x:1.0 ' xmi.tcName = ' C '/>", "IDL:x:1.0"},
    };
    for (const auto& [element, id] : cases) {
        TcPtr tc = readBack(element);
        ASSERT_NE(tc, nullptr) << element;
        EXPECT_STREQ(tc->getTcId(), id) << element;
    }

    TcPtr first = readBack("<XMI.CorbaTcLong/>");
    TcPtr second = readBack("<XMI.CorbaTcString xmi.tcId = ''/>");
    // Other tests in the same process may have drawn numbers already, so the first value is only
    // required to be positive. The second read follows directly and must get the next one: if the
    // first id is X..7, the second is X..8.
    int n = anonymousNumber(first->getTcId());
    EXPECT_GT(n, 0) << first->getTcId();
    EXPECT_EQ(anonymousNumber(second->getTcId()), n + 1) << second->getTcId();
}

TEST(ReadingIdentity, AnEmptyIdIsNeitherWrittenNorAKey) {
    // The blank id is trimmed to an empty string, and externalize then leaves out the xmi.tcId
    // attribute instead of writing an empty one.
    TcPtr tc = readBack("<XMI.CorbaTcObjRef xmi.tcId = '  ' xmi.tcName = 'C'/>");
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(written(*tc), "<XMI.CorbaTcObjRef xmi.tcName = 'C'>\n</XMI.CorbaTcObjRef>\n");
}

// A name attribute on a kind that doesn't read names is no error: the read succeeds and getTcName
// stays null. Only the object reference here takes its name, trimmed like an id.
TEST(ReadingIdentity, NamesAreReadByTheKindsThatHaveThem) {
    TcPtr ref = readBack("<XMI.CorbaTcObjRef xmi.tcName = ' Class '/>");
    EXPECT_STREQ(ref->getTcName(), "Class");
    TcPtr primitive = readBack("<XMI.CorbaTcLong xmi.tcName = 'n'/>");
    EXPECT_EQ(primitive->getTcName(), nullptr);
    TcPtr sequence = readBack("<XMI.CorbaTcSequence xmi.tcName = 'n'>\n</XMI.CorbaTcSequence>");
    EXPECT_EQ(sequence->getTcName(), nullptr);
    // An exception takes its id from xmi.id. The xmi.tcId value "no" is there to show that it is
    // ignored.
    TcPtr exception =
        readBack("<XMI.CorbaTcExcept xmi.tcName = 'n' xmi.tcId = 'no' xmi.id = 'E1'>\n</XMI.CorbaTcExcept>");
    EXPECT_EQ(exception->getTcName(), nullptr);
    EXPECT_STREQ(exception->getTcId(), "E1");

    // A missing or empty name attribute keeps the name held before.
    CorbaTcAlias kept;
    kept.setTcName("T");
    EXPECT_TRUE(readInto(kept, "<XMI.CorbaTcAlias xmi.tcName = ''>\n</XMI.CorbaTcAlias>"));
    EXPECT_STREQ(kept.getTcName(), "T");
}

// One element and the result internalize must return for it; what labels the case in failure
// messages.
struct ReadCase {
    const char* what;
    const char* element;
    bool reads;
};

TEST(ReadingStructure, WhatReadsAndWhatDoesNot) {
    // Several cases come in pairs that differ in one detail. An alias needs at least one child
    // node, and a line break is enough, so the self-closed form fails while the one with a newline
    // reads. The same holds for the wrapper: empty fails, a single space passes. A foreign element
    // directly under a constructed kind fails the read, but an unknown tag inside the wrapper is
    // tolerated. Primitives, strings and object references read without children, and children
    // given to a long or an object reference do no harm.
    const ReadCase cases[] = {
        {"constructed without child nodes", "<XMI.CorbaTcAlias xmi.tcName = 'T'/>", false},
        {"constructed with a line break", "<XMI.CorbaTcAlias xmi.tcName = 'T'>\n</XMI.CorbaTcAlias>", true},
        {"alias with a foreign element", "<XMI.CorbaTcAlias>\n<XMI.CorbaTcLong/>\n</XMI.CorbaTcAlias>", false},
        {"alias with an empty wrapper", "<XMI.CorbaTcAlias><XMI.CorbaTypeCode/></XMI.CorbaTcAlias>", false},
        {"alias with a blank wrapper", "<XMI.CorbaTcAlias><XMI.CorbaTypeCode> </XMI.CorbaTypeCode></XMI.CorbaTcAlias>",
         true},
        {"wrapper with an unknown tag",
         "<XMI.CorbaTcAlias><XMI.CorbaTypeCode><XMI.Unknown/></XMI.CorbaTypeCode></XMI.CorbaTcAlias>", true},
        {"comments are skipped", "<XMI.CorbaTcArray><!-- c --></XMI.CorbaTcArray>", true},
        {"primitive with children", "<XMI.CorbaTcLong><anything/></XMI.CorbaTcLong>", true},
        {"empty string element", "<XMI.CorbaTcString/>", true},
        {"empty enumeration", "<XMI.CorbaTcEnum xmi.tcName = 'E'/>", false},
        {"enumeration with a foreign element", "<XMI.CorbaTcEnum>\n<XMI.CorbaTcField/>\n</XMI.CorbaTcEnum>", false},
        {"structure with a foreign element", "<XMI.CorbaTcStruct>\n<XMI.CorbaTcLong/>\n</XMI.CorbaTcStruct>", false},
        {"field with a foreign element", "<XMI.CorbaTcField>\n<XMI.CorbaTcLong/>\n</XMI.CorbaTcField>", false},
        {"union with a foreign element", "<XMI.CorbaTcUnion>\n<XMI.CorbaTcLong/>\n</XMI.CorbaTcUnion>", false},
        {"union with an empty members block", "<XMI.CorbaTcUnion><XMI.CorbaTcUnion.members/></XMI.CorbaTcUnion>",
         false},
        {"exception with a foreign element", "<XMI.CorbaTcExcept>\n<XMI.CorbaTcField/>\n</XMI.CorbaTcExcept>", false},
        {"exception with an empty members block", "<XMI.CorbaTcExcept><XMI.CorbaTcExcept.members/></XMI.CorbaTcExcept>",
         false},
        {"object reference with children", "<XMI.CorbaTcObjRef><x/></XMI.CorbaTcObjRef>", true},
    };
    for (const ReadCase& c : cases) {
        XmlDocument doc(document(c.element));
        // Creation and reading are checked apart: the tag must be known in every case, so a false
        // result can only come from internalize. readBack would return null for both.
        TcPtr tc(DalloweCreate(xmltext::tagName(doc.root()).c_str()));
        ASSERT_NE(tc, nullptr) << c.what;
        EXPECT_EQ(tc->internalize(doc.root()), c.reads) << c.what;
    }
    // The base class refuses even a well-formed element, since reading is left to the derived
    // kinds. A null element gives false as well.
    CorbaTcBase base;
    XmlDocument doc(document("<XMI.CorbaTcLong/>"));
    EXPECT_FALSE(base.internalize(doc.root()));
    EXPECT_FALSE(CorbaTcLong().internalize(nullptr));
}

TEST(ReadingStructure, AFailedReadKeepsWhatWasReadBefore) {
    // The alias reads its children in order. The wrapper adds the long first, then the stray long
    // element makes the read fail. Nothing is rolled back, so a caller that gets false may hold a
    // partly filled object.
    CorbaTcAlias a;
    EXPECT_FALSE(readInto(a,
                          "<XMI.CorbaTcAlias xmi.tcName = 'T'>"
                          "<XMI.CorbaTypeCode><XMI.CorbaTcLong/></XMI.CorbaTypeCode>"
                          "<XMI.CorbaTcLong/>"
                          "</XMI.CorbaTcAlias>"));
    EXPECT_STREQ(a.getTcName(), "T");
    EXPECT_EQ(a.getAliased().Count(), 1);
}

TEST(ReadingStructure, OnlyTheFirstElementOfAWrapperIsRead) {
    TcPtr tc = readBack(
        "<XMI.CorbaTcAlias xmi.tcName = 'T'><XMI.CorbaTypeCode>\n"
        "<XMI.CorbaTcLong/>\n<XMI.CorbaTcString/>\n"
        "</XMI.CorbaTypeCode></XMI.CorbaTcAlias>");
    auto& alias = dynamic_cast<CorbaTcAlias&>(*tc);
    // The string after the long is ignored without failing the read. Item counts from 1.
    ASSERT_EQ(alias.getAliased().Count(), 1);
    EXPECT_STREQ(alias.getAliased().Item(1)->getClassType(), "CorbaTcLong");
    // A nested type that does not read is left out; the outer read succeeds.
    TcPtr dropped =
        readBack("<XMI.CorbaTcAlias><XMI.CorbaTypeCode><XMI.CorbaTcAlias/></XMI.CorbaTypeCode></XMI.CorbaTcAlias>");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dynamic_cast<CorbaTcAlias&>(*dropped).getAliased().Count(), 0);
}

TEST(ReadingBounds, ArraySequenceAndStrings) {
    // The before value is set on the object ahead of the read and after is expected once it is
    // done, which tells a bound that is kept from one that is reset.
    struct BoundCase {
        const char* element;
        int32_t before;
        int32_t after;
    };
    // A missing bound is treated differently by kind: arrays, strings and wide strings keep the
    // old value (7 stays 7), while a sequence falls back to 0. For a sequence, text that is no
    // number also gives 0. Negative values are taken as they are, and 99999999999 is clamped to
    // INT32_MAX, 2147483647.
    const BoundCase cases[] = {
        {"<XMI.CorbaTcArray xmi.tcLength = '5'>\n</XMI.CorbaTcArray>", 0, 5},
        {"<XMI.CorbaTcArray>\n</XMI.CorbaTcArray>", 7, 7},  // the old form keeps the bound
        {"<XMI.CorbaTcSequence xmi.tcLength = ' 12 '>\n</XMI.CorbaTcSequence>", 0, 12},
        {"<XMI.CorbaTcSequence>\n</XMI.CorbaTcSequence>", 5, 0},
        {"<XMI.CorbaTcSequence xmi.tcLength = 'x'>\n</XMI.CorbaTcSequence>", 5, 0},
        {"<XMI.CorbaTcString xmi.tcLength = '-4'/>", 0, -4},
        {"<XMI.CorbaTcString xmi.tcLength = ''/>", 9, 9},
        {"<XMI.CorbaTcString xmi.tcLength = '99999999999'/>", 0, INT32_MAX},
        {"<XMI.CorbaTcWstring  xmi.tcLength = '3'/>", 0, 3},
        {"<XMI.CorbaTcWstring/>", 2, 2},
    };
    for (const BoundCase& c : cases) {
        XmlDocument doc(document(c.element));
        TcPtr tc(DalloweCreate(xmltext::tagName(doc.root()).c_str()));
        // The four setters are called whatever the kind, and so are the four getters below. The
        // sum equals the expected bound only because accessors of the other kinds leave the object
        // alone and return 0: for the string with -4 it is 0 + 0 - 4 + 0.
        setTcLength_CorbaTcArray(tc.get(), c.before);
        setTcLength_CorbaTcSequence(tc.get(), c.before);
        setTcLength(tc.get(), c.before);
        setTcLength_CorbaTcWstring(tc.get(), c.before);
        ASSERT_TRUE(tc->internalize(doc.root())) << c.element;
        int32_t length = getTcLength_CorbaTcArray(tc.get()) + getTcLength_CorbaTcSequence(tc.get()) +
                         getTcLength(tc.get()) + getTcLength_CorbaTcWstring(tc.get());
        EXPECT_EQ(length, c.after) << c.element;
    }
}

// Two fields that read and a third that doesn't, because it has no child nodes. The third is
// dropped without failing the structure.
const char* const kStructure =
    "<XMI.CorbaTcStruct xmi.tcName = 'S'>\n"
    "<XMI.CorbaTcField xmi.tcName = 'a'>\n"
    "<XMI.CorbaTypeCode><XMI.CorbaTcLong/></XMI.CorbaTypeCode>\n"
    "</XMI.CorbaTcField>\n"
    "<XMI.CorbaTcField xmi.tcName = 'b'>\n"
    "<XMI.CorbaTypeCode><XMI.CorbaTcString/></XMI.CorbaTypeCode>\n"
    "</XMI.CorbaTcField>\n"
    "<XMI.CorbaTcField xmi.tcName = 'unreadable'/>\n"
    "</XMI.CorbaTcStruct>";

TEST(ReadingParts, StructureCountsTheFieldsItReads) {
    CorbaTcStruct fresh;
    ASSERT_TRUE(readInto(fresh, kStructure));
    EXPECT_EQ(fresh.getMember_count(), 2);
    EXPECT_EQ(text(fresh), "struct S{long a;string b;}");

    CorbaTcStruct counted;
    // Reading adds to the count already held instead of replacing it: 3 set here plus 2 fields
    // read gives 5. Reading twice into one object would therefore count its fields twice.
    counted.setMember_count(3);
    ASSERT_TRUE(readInto(counted, kStructure));
    EXPECT_EQ(counted.getMember_count(), 5);
}

TEST(ReadingParts, ExceptionTakesItsCountAndTheLastFieldThatReads) {
    // The stated count is 3 although only two fields read, so the count comes from its own
    // element, trimmed, and not from the fields. The long between the fields is skipped.
    TcPtr tc = readBack(
        "<XMI.CorbaTcExcept>\n"
        "<XMI.CorbaTcExcept.member_count> 3 </XMI.CorbaTcExcept.member_count>\n"
        "<XMI.CorbaTcExcept.members>\n"
        "<XMI.CorbaTcField xmi.tcName = 'first' xmi.tcId = 'F1'>\n"
        "<XMI.CorbaTypeCode><XMI.CorbaTcLong/></XMI.CorbaTypeCode></XMI.CorbaTcField>\n"
        "<XMI.CorbaTcLong/>\n"
        "<XMI.CorbaTcField xmi.tcName = 'second' xmi.tcId = 'F2'>\n"
        "<XMI.CorbaTypeCode><XMI.CorbaTcOctet xmi.tcId = 'O1'/></XMI.CorbaTypeCode></XMI.CorbaTcField>\n"
        "<XMI.CorbaTcField xmi.tcName = 'unreadable'/>\n"
        "</XMI.CorbaTcExcept.members>\n"
        "</XMI.CorbaTcExcept>");
    ASSERT_NE(tc, nullptr);
    auto& exception = dynamic_cast<CorbaTcExcept&>(*tc);
    EXPECT_EQ(anonymousNumber(exception.getTcId()) > 0, true);
    EXPECT_EQ(exception.getMember_count(), 3);
    // An exception holds a single field object, and each field that reads replaces the content of
    // the one before. The type count of 1 shows that the long of "first" is gone, and the
    // unreadable last field leaves "second" untouched.
    CorbaTcField& member = exception.getMembers();
    EXPECT_STREQ(member.getTcName(), "second");
    EXPECT_STREQ(member.getTcId(), "F2");
    ASSERT_EQ(member.getFieldType().Count(), 1);
    EXPECT_STREQ(member.getFieldType().Item("O1")->getClassType(), "CorbaTcOctet");
    EXPECT_EQ(text(member), "octet second;");
}

TEST(ReadingParts, EnumerationAndUnion) {
    TcPtr en = readBack(
        "<XMI.CorbaTcEnum xmi.tcName = 'Color'>\n"
        "<XMI.CorbaTcEnumLabel xmi.tcName = 'RED'/>\n<XMI.CorbaTcEnumLabel xmi.tcName = 'GREEN'/>\n"
        "</XMI.CorbaTcEnum>");
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(text(*en), "enum Color{RED, GREEN};");

    // The old form, without a discriminator: members only. Unknown members are skipped,
    // unreadable ones left out; any kind may be a member.
    TcPtr un = readBack(
        "<XMI.CorbaTcUnion xmi.tcName = 'U'>\n<XMI.CorbaTcUnion.members>\n"
        "<XMI.CorbaTcUnionMbr xmi.tcName = 'a'>\n"
        "<XMI.CorbaTypeCode><XMI.CorbaTcLong/></XMI.CorbaTypeCode></XMI.CorbaTcUnionMbr>\n"
        "<XMI.Unknown/>\n<XMI.CorbaTcUnionMbr/>\n<XMI.CorbaTcShort/>\n"
        "</XMI.CorbaTcUnion.members>\n</XMI.CorbaTcUnion>");
    ASSERT_NE(un, nullptr);
    auto& u = dynamic_cast<CorbaTcUnion&>(*un);
    EXPECT_EQ(u.getDiscriminator().Count(), 0);
    // Of the four children, the unknown tag and the self-closed union member drop out, leaving "a"
    // and the bare short. The short has no name, so its case ends right after the type word.
    EXPECT_EQ(u.getMembers2().Count(), 2);
    EXPECT_EQ(text(u), "union U switch() {case 1:long a; case 2:short }");
}

}  // namespace
