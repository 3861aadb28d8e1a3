/*
 * Builds small type-code trees with the helpers of TcTestSupport.h and compares the XMI that
 * externalize writes for them, blank by blank, with literal texts. Most tests pass a table of
 * cases to expectWritten, where a case carries its own builder, indentation and expected text, so
 * a further form is a further row. Two tests stand apart: one writes a single tree at great
 * indentations, the other writes a tree, reads it back through internalize and compares name and
 * id. Cases share nothing: a tree is built for its case and destroyed after it.
 */
#include <functional>

#include "tests/typecodes/TcTestSupport.h"

using namespace tctest;

namespace {

// What follows the opening tag of an exception with a count of 0 and an empty member.
#define EMPTY_EXCEPTION_CONTENT                                            \
    "<XMI.CorbaTcExcept.member_count>0</XMI.CorbaTcExcept.member_count>\n" \
    "<XMI.CorbaTcExcept.members>\n"                                        \
    "  <XMI.CorbaTcField>\n"                                               \
    "  </XMI.CorbaTcField>\n"                                              \
    "</XMI.CorbaTcExcept.members>\n"                                       \
    "</XMI.CorbaTcExcept>\n"

// The builder is a function and not a finished tree, so a tree exists only while its own case is
// checked. The indentation counts levels of two blanks: 2 in the first primitive case puts four
// blanks before the element.
struct XmiCase {
    const char* what;
    std::function<CorbaTcBase*()> build;
    int32_t indent;
    const char* expected;
};

// EXPECT_EQ does not end the loop, so the cases after a failing one are still compared; the case's
// description is printed to tell which one failed. A builder must not return null, since its
// result is dereferenced at once.
void expectWritten(const std::vector<XmiCase>& cases) {
    for (const XmiCase& c : cases) {
        // The builder hands over a raw pointer; the tree goes with this handle at the end of the
        // turn.
        TcPtr tc(c.build());
        EXPECT_EQ(written(*tc, c.indent), c.expected) << c.what;
    }
}

// A level of -1 writes the same as level 0. The base class has no element of its own, so its text
// is empty, without even a line break.
TEST(XmiForms, PrimitivesAreOneEmptyElement) {
    expectWritten({
        {"indented", [] { return new CorbaTcUlong(); }, 2, "    <XMI.CorbaTcUlong/>\n"},
        {"name and id are not written", [] { return make<CorbaTcLong>("n", "L1"); }, 0, "<XMI.CorbaTcLong/>\n"},
        {"type code", [] { return new CorbaTcTypeCode(); }, 0, "<XMI.CorbaTcTypeCode/>\n"},
        {"negative indentation", [] { return new CorbaTcWchar(); }, -1, "<XMI.CorbaTcWchar/>\n"},
        {"the base writes nothing", [] { return new CorbaTcBase(); }, 0, ""},
    });
}

// A held type is wrapped in XMI.CorbaTypeCode, which stands at its owner's level with the type one
// level deeper; without a type the wrapper is left out. Alias, array and object reference write
// their name and id, while sequence and both strings write their bound alone.
TEST(XmiForms, OneTypeAndBoundKinds) {
    expectWritten({
        {"alias", [] { return make<CorbaTcAlias>("T", "A1"); }, 1,
         "  <XMI.CorbaTcAlias xmi.tcName = 'T' xmi.tcId = 'A1'>\n"
         "  </XMI.CorbaTcAlias>\n"},
        {"alias with two types: one wrapper",
         [] {
             // The wrapper belongs to the whole collection and not to an item, so a second type
             // comes out beside the first, in the order of adding.
             CorbaTcAlias* a = alias("T", new CorbaTcLong());
             a->getAliased().Add(new CorbaTcString());
             return a;
         },
         0,
         "<XMI.CorbaTcAlias xmi.tcName = 'T'>\n"
         "<XMI.CorbaTypeCode>\n"
         "  <XMI.CorbaTcLong/>\n"
         "  <XMI.CorbaTcString xmi.tcLength = '0'/>\n"
         "</XMI.CorbaTypeCode>\n"
         "</XMI.CorbaTcAlias>\n"},
        {"array with its bound",
         [] {
             // The array is the kind here that writes all three attributes, the bound after name
             // and id.
             auto* a = make<CorbaTcArray>("A", "R1");
             a->setTcLength(5);
             a->getArrayType().Add(new CorbaTcLong());
             return a;
         },
         0,
         "<XMI.CorbaTcArray xmi.tcName = 'A' xmi.tcId = 'R1' xmi.tcLength = '5'>\n"
         "<XMI.CorbaTypeCode>\n"
         "  <XMI.CorbaTcLong/>\n"
         "</XMI.CorbaTypeCode>\n"
         "</XMI.CorbaTcArray>\n"},
        {"sequence: bound only, also 0",
         [] {
             CorbaTcSequence* s = sequence(new CorbaTcLong(), 0);
             // Name and id are set only to show that a sequence drops them: the expected tag has
             // the bound and nothing else.
             s->setTcName("S");
             s->setTcId("Q1");
             return s;
         },
         1,
         "  <XMI.CorbaTcSequence xmi.tcLength = '0'>\n"
         "  <XMI.CorbaTypeCode>\n"
         "    <XMI.CorbaTcLong/>\n"
         "  </XMI.CorbaTypeCode>\n"
         "  </XMI.CorbaTcSequence>\n"},
        {"string", [] { return boundedString(7); }, 0, "<XMI.CorbaTcString xmi.tcLength = '7'/>\n"},
        {"wide string: two blanks",
         [] {
             // Name and id are dropped here too. The two blanks before the bound are part of the
             // compared text and must survive any reformatting of the literal.
             auto* w = make<CorbaTcWstring>("W", "W1");
             w->setTcLength(3);
             return w;
         },
         0, "<XMI.CorbaTcWstring  xmi.tcLength = '3'/>\n"},
        {"object reference", [] { return make<CorbaTcObjRef>("Class", "IDL:org.omg.mof/Model/Class:1.3"); }, 0,
         "<XMI.CorbaTcObjRef xmi.tcName = 'Class' xmi.tcId = 'IDL:org.omg.mof/Model/Class:1.3'>\n"
         "</XMI.CorbaTcObjRef>\n"},
        {"empty name and id are left out", [] { return make<CorbaTcObjRef>("", ""); }, 0,
         "<XMI.CorbaTcObjRef>\n"
         "</XMI.CorbaTcObjRef>\n"},
    });
}

// The library's own indentation stops where the runtime's does: a type code written below a
// deep model keeps its lines at the deepest level.
TEST(XmiForms, IndentationStopsAtTheDeepestLevel) {
    // At two blanks a level, 36 blanks are level 18, the deepest, and 34 are level 17.
    const std::string deepest(36, ' '), above(34, ' ');
    TcPtr tc(sequence(new CorbaTcLong(), 2));
    // Level 17 is the last that still shows nesting: the sequence stands at 34 blanks and the type
    // inside it reaches 36.
    EXPECT_EQ(written(*tc, 17), above + "<XMI.CorbaTcSequence xmi.tcLength = '2'>\n" + above + "<XMI.CorbaTypeCode>\n" +
                                    deepest + "<XMI.CorbaTcLong/>\n" + above + "</XMI.CorbaTypeCode>\n" + above +
                                    "</XMI.CorbaTcSequence>\n");
    // Far past the limit, owner, wrapper and inner type all stand at 36 blanks; the order of the
    // lines is then all that is left of the layout.
    EXPECT_EQ(written(*tc, 4000), deepest + "<XMI.CorbaTcSequence xmi.tcLength = '2'>\n" + deepest +
                                      "<XMI.CorbaTypeCode>\n" + deepest + "<XMI.CorbaTcLong/>\n" + deepest +
                                      "</XMI.CorbaTypeCode>\n" + deepest + "</XMI.CorbaTcSequence>\n");
}

// Fields of a structure and labels of an enumeration stand directly in their owner, at its own
// level, while exception and union put members in a wrapper element, one level deeper. A missing
// name differs too: structure and label write an empty attribute, a union or the exception's field
// none.
TEST(XmiForms, PartKinds) {
    expectWritten({
        {"structure: fields unwrapped, field ids never written",
         [] {
             CorbaTcStruct* s = structure("S", {field("a", new CorbaTcLong()), field("b", new CorbaTcString())});
             s->setTcId("S1");
             // Collections count from 1, so this is field a. Its id does not show in the text,
             // whereas the id M1 of the union member below does.
             s->getMembers().Item(1)->setTcId("F1");
             return s;
         },
         1,
         "  <XMI.CorbaTcStruct xmi.tcName = 'S' xmi.tcId = 'S1'>\n"
         "  <XMI.CorbaTcField xmi.tcName = 'a'>\n"
         "  <XMI.CorbaTypeCode>\n"
         "    <XMI.CorbaTcLong/>\n"
         "  </XMI.CorbaTypeCode>\n"
         "  </XMI.CorbaTcField>\n"
         "  <XMI.CorbaTcField xmi.tcName = 'b'>\n"
         "  <XMI.CorbaTypeCode>\n"
         "    <XMI.CorbaTcString xmi.tcLength = '0'/>\n"
         "  </XMI.CorbaTypeCode>\n"
         "  </XMI.CorbaTcField>\n"
         "  </XMI.CorbaTcStruct>\n"},
        {"structure without name", [] { return structure(nullptr, {}); }, 0,
         "<XMI.CorbaTcStruct xmi.tcName = ''>\n"
         "</XMI.CorbaTcStruct>\n"},
        {"exception: id in double quotes, name not written",
         [] {
             auto* e = make<CorbaTcExcept>("E", "E1");
             // The count is a value of its own and not derived from the field: a new exception
             // writes 0 and its one empty field all the same. That field is part of the exception,
             // so it is filled in place and not added.
             e->setMember_count(1);
             e->getMembers().setTcName("m");
             e->getMembers().getFieldType().Add(new CorbaTcLong());
             return e;
         },
         0,
         "<XMI.CorbaTcExcept xmi.id = \"E1\">\n"
         "<XMI.CorbaTcExcept.member_count>1</XMI.CorbaTcExcept.member_count>\n"
         "<XMI.CorbaTcExcept.members>\n"
         "  <XMI.CorbaTcField xmi.tcName = 'm'>\n"
         "  <XMI.CorbaTypeCode>\n"
         "    <XMI.CorbaTcLong/>\n"
         "  </XMI.CorbaTypeCode>\n"
         "  </XMI.CorbaTcField>\n"
         "</XMI.CorbaTcExcept.members>\n"
         "</XMI.CorbaTcExcept>\n"},
        {"exception without id", [] { return new CorbaTcExcept(); }, 0,
         "<XMI.CorbaTcExcept>\n" EMPTY_EXCEPTION_CONTENT},
        {"enumeration: labels unwrapped, a missing name written empty",
         [] {
             CorbaTcEnum* e = enumeration("Color", {"RED", nullptr});
             e->setTcId("C1");
             // Set to show that the prefix leaves no trace in the XMI.
             e->setUnPrefix("CLR_");
             return e;
         },
         0,
         "<XMI.CorbaTcEnum xmi.tcName = 'Color' xmi.tcId = 'C1'>\n"
         "<XMI.CorbaTcEnumLabel xmi.tcName = 'RED'/>\n"
         "<XMI.CorbaTcEnumLabel xmi.tcName = ''/>\n"
         "</XMI.CorbaTcEnum>\n"},
        {"union: wrapped discriminator before the members",
         [] { return unionOf("U", new CorbaTcLong(), {unionMember("a", new CorbaTcLong(), "M1")}); }, 0,
         "<XMI.CorbaTcUnion xmi.tcName = 'U'>\n"
         "<XMI.CorbaTypeCode>\n"
         "  <XMI.CorbaTcLong/>\n"
         "</XMI.CorbaTypeCode>\n"
         "<XMI.CorbaTcUnion.members>\n"
         "  <XMI.CorbaTcUnionMbr xmi.tcName = 'a' xmi.tcId = 'M1'>\n"
         "  <XMI.CorbaTypeCode>\n"
         "    <XMI.CorbaTcLong/>\n"
         "  </XMI.CorbaTypeCode>\n"
         "  </XMI.CorbaTcUnionMbr>\n"
         "</XMI.CorbaTcUnion.members>\n"
         "</XMI.CorbaTcUnion>\n"},
        {"empty union", [] { return make<CorbaTcUnion>(); }, 0,
         "<XMI.CorbaTcUnion>\n"
         "</XMI.CorbaTcUnion>\n"},
    });
}

// Of the two quotes, only the one that encloses the value becomes an entity. In apostrophes a
// double quote stays as it is, and in the exception's double quotes the apostrophe does.
TEST(XmiForms, AttributeTextsAreEscapedForTheirQuote) {
    expectWritten({
        {"apostrophe, ampersand, markup", [] { return make<CorbaTcAlias>("it's <a> & b", "x'y"); }, 0,
         "<XMI.CorbaTcAlias xmi.tcName = 'it&apos;s &lt;a&gt; &amp; b' xmi.tcId = 'x&apos;y'>\n"
         "</XMI.CorbaTcAlias>\n"},
        {"double quote inside an apostrophe value stays", [] { return make<CorbaTcEnumLabel>("say \"hi\""); }, 0,
         "<XMI.CorbaTcEnumLabel xmi.tcName = 'say \"hi\"'/>\n"},
        {"the exception's id in double quotes", [] { return make<CorbaTcExcept>(nullptr, "a\"b'c"); }, 0,
         "<XMI.CorbaTcExcept xmi.id = \"a&quot;b'c\">\n" EMPTY_EXCEPTION_CONTENT},
    });
}

TEST(XmiForms, EscapedTextsReadBackAsTheyWere) {
    // The name holds both kinds of quote besides the markup characters, and the id an apostrophe,
    // so the parser behind readBack must resolve whatever the writer escaped.
    TcPtr original(make<CorbaTcAlias>("it's <a> & \"b\"", "x'y"));
    TcPtr back = readBack(written(*original));
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->getTcName(), "it's <a> & \"b\"");
    EXPECT_STREQ(back->getTcId(), "x'y");
}

}  // namespace
