// The event-driven reader against the DOM reader on the same small documents, then what only
// the event-driven reader does: owners, refused and unfinished objects, its header keys, its
// frame and parse errors, and a second read with the same context.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/References.h"
#include "runtime/SaxContextStack.h"
#include "runtime/XMIParserSAX.h"
#include "tests/runtime/SaxTestModel.h"
#include "tests/runtime/XmiFixtures.h"

using namespace xmitest;
using saxtest::Collector;
using saxtest::describe;
using saxtest::RichContext;
using testmodel::TestThing;

namespace {

using Described = std::vector<std::string>;

// The whole error record of a reader.
std::string recordOf(XMIParser* reader) {
    // The record reads "ok code source reason line:column". A successful read gives "-1 0   0:0":
    // source and reason are then empty strings, not null, so they leave three blanks in a row. A
    // null pointer would show as "<null>" and fail the comparison.
    const char* source = nullptr;
    const char* reason = nullptr;
    int32_t code = 0, line = 0, column = 0;
    GetParseError(reader, &source, &reason, &code, &line, &column);
    return std::to_string(importParseOK(reader)) + " " + std::to_string(code) + " " + (source ? source : "<null>") +
           " " + (reason ? reason : "<null>") + " " + std::to_string(line) + ":" + std::to_string(column);
}

// The reason of a reader's error record, "" when it has none.
std::string reasonOf(XMIParser* reader) {
    // The unwanted outputs are passed as null. An empty reason and a null one both come back as
    // "", so callers that must tell the two apart use recordOf.
    const char* reason = nullptr;
    GetParseError(reader, nullptr, &reason, nullptr, nullptr, nullptr);
    return reason ? reason : "";
}

// The DOM reader parses the whole file first and then makes objects on request, by an index that
// starts at 1. Each object is described and destroyed before the next is made, so a description
// must not depend on a neighbour that is still alive.
Described readWithDom(const std::string& path) {
    RichContext context;
    RefTablePtr* table = PushRefTable("doc", "", &context);
    Reader reader(initializeImport(path.c_str(), nullptr, 0));
    EXPECT_EQ(importParseOK(reader.get()), -1);
    Described out;
    for (int32_t i = 1; i <= countImportableContents(reader.get()); ++i) {
        // An item that the context makes no object for comes back null and is left out. This is
        // why a document with an unknown top-level element can have the same expected list for
        // both readers.
        std::unique_ptr<ZEL_BaseObj> object(importContentItem(reader.get(), i, table));
        if (object) out.push_back(describe(object.get()));
    }
    return out;
}

// A document that the event-driven reader does not take whole reads in error with the
// reason given (the objects it made are still handed over).
Described readWithSax(const std::string& path, const char* error = nullptr) {
    // The order of these locals matters: they are destroyed in reverse, so the reader goes first,
    // then the owner with what it collected, and the context last.
    RichContext context;
    PushRefTable("doc", "", &context);
    Collector owner("top");
    // The whole document is read inside this call, so the checks below can look at the owner at
    // once. The 0 asks for no validation, and the two nulls at the end mean that there is no
    // second owner, so "top" takes each top-level object.
    Reader reader(initializeImportSax(path.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr));
    // importParseOK answers -1 for a good read and 0 for one in error.
    EXPECT_EQ(importParseOK(reader.get()), error ? 0 : -1);
    EXPECT_EQ(reasonOf(reader.get()), error ? error : "");
    // The handlers in use sit on a stack in the context. It must be empty after a read in error
    // too, or the next read with the same context would start on top of stale handlers.
    EXPECT_TRUE(context.getSaxContextStack()->empty());
    Described out;
    for (auto& object : owner.objects()) out.push_back(describe(object.get()));
    return out;
}

// One document and what both readers must make of it. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores.
struct SameObjectsCase {
    const char* name;
    const char* content;
    // One string for each top-level object. The parts of an object follow inside the same string,
    // on lines indented by two more blanks for each level.
    Described expected;
    // A top-level element that the context makes no object for: the DOM reader answers no
    // item for it, the event-driven reader reads in error.
    const char* saxError = nullptr;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const SameObjectsCase& c, std::ostream* out) { *out << c.name; }

// Rules these documents fix: blanks around a text are dropped and those inside kept; character
// references become UTF-8, so &#233; gives C3 A9. Where several values stand for one, the choice
// depends on the form: the attribute other = ' y z' keeps the first, y, and so does a class-valued
// attribute with several elements, but two reference elements, first and last, keep the last. A
// linked part keeps its link and not its own xmi.id. An unknown part is dropped with what is
// inside it.
const SameObjectsCase kSameObjects[] = {
    {"AttributesShortNames",
     "<Test:Thing xmi.id = 'a' xmi.uuid = 'u-a' name = 'Alpha &amp; Co' other = 'b c'/>\n",
     {"TestThing id=a uuid=u-a ext=- name=Alpha & Co other=anid=b\n"}},
    {"ElementsLongNamesTextInPieces",
     "<Test.Thing xmi.id = 'a'>\n"
     "  <Test.Thing.name> Al&lt;pha &#233;t&#xE9; </Test.Thing.name>\n"
     "</Test.Thing>\n",
     {"TestThing id=a uuid=- ext=- name=Al<pha \xC3\xA9t\xC3\xA9 other=-\n"}},
    {"ClassStructureAndSubstitutedValuesLongNames",
     "<Test.Rich xmi.id = 'r'>\n"
     "  <Test.Thing.name>Rich</Test.Thing.name>\n"
     "  <Test.Rich.label>\n    <Test.Label>\n      <Test.Label.text>L1</Test.Label.text>\n"
     "    </Test.Label>\n  </Test.Rich.label>\n"
     "  <Test.Rich.extent>\n    <Test.Extent lower = '1'>\n      <upper>5</upper>\n"
     "      <unit name = 'cm'/>\n      <other>9</other>\n    </Test.Extent>\n  </Test.Rich.extent>\n"
     "  <Test.Rich.title> The title </Test.Rich.title>\n"
     "</Test.Rich>\n",
     {"RichThing id=r uuid=- ext=- name=Rich other=- label=L1 extent=1..5cm title=The title value=empty type=none\n"}},
    {"ClassStructureAndSubstitutedValuesShortNames",
     "<Test:Rich xmi.id = 'r' name = 'Short'>\n"
     "  <Test:Rich.label><Test:Label text = 'L2'/></Test:Rich.label>\n"
     "  <Test:Rich.extent><Test:Extent upper = '-3'><lower>-7</lower></Test:Extent></Test:Rich.extent>\n"
     "  <Test:Rich.title>T&amp;T</Test:Rich.title>\n"
     "</Test:Rich>\n",
     {"RichThing id=r uuid=- ext=- name=Short other=- label=L2 extent=-7..-3 title=T&T value=empty type=none\n"}},
    {"AnysAndTypeCodes",
     "<Test.Rich xmi.id = 'v'>\n"
     "  <Test.Rich.value>\n    <XMI.any xmi.type = 'long' xmi.name = ''>-5</XMI.any>\n  </Test.Rich.value>\n"
     "  <Test.Rich.type>\n"
     "    <XMI.CorbaTypeCode>\n"
     "      <XMI.CorbaTcAlias xmi.tcName = 'Name' xmi.tcId = 'T1'>\n"
     "      <XMI.CorbaTypeCode>\n        <XMI.CorbaTcString xmi.tcLength = '16'/>\n      </XMI.CorbaTypeCode>\n"
     "      </XMI.CorbaTcAlias>\n"
     "    </XMI.CorbaTypeCode>\n"
     "  </Test.Rich.type>\n"
     "</Test.Rich>\n"
     "<Test:Rich xmi.id = 'w'>\n"
     "  <Test:Rich.value><XMI.any xmi.type = 'wstring' xmi.name = ''> caf&#xe9; </XMI.any></Test:Rich.value>\n"
     "  <Test:Rich.type><XMI.CorbaTypeCode>\n"
     "    <XMI.CorbaTcEnum xmi.tcName = 'Color'>\n"
     "<XMI.CorbaTcEnumLabel xmi.tcName = 'RED'/>\n<XMI.CorbaTcEnumLabel xmi.tcName = 'GREEN'/>\n"
     "    </XMI.CorbaTcEnum>\n"
     "  </XMI.CorbaTypeCode></Test:Rich.type>\n"
     "</Test:Rich>\n"
     "<Test:Rich xmi.id = 'x'>\n"
     "  <Test:Rich.value><XMI.any xmi.type = 'string'>two &amp; more</XMI.any></Test:Rich.value>\n"
     "  <Test:Rich.type><XMI.CorbaTypeCode><XMI.CorbaTcBoolean/></XMI.CorbaTypeCode></Test:Rich.type>\n"
     "</Test:Rich>\n",
     {"RichThing id=v uuid=- ext=- name=- other=- label=- extent=0..0 title= value=long -5 type=typedef string<16> Name\n",
      "RichThing id=w uuid=- ext=- name=- other=- label=- extent=0..0 title= value=wstring caf\xc3\xa9 "
      "type=enum Color{RED, GREEN};\n",
      "RichThing id=x uuid=- ext=- name=- other=- label=- extent=0..0 title= value=string two & more type=boolean\n"}},
    {"AClassValuedAttributeHoldsItsFirstElement",
     "<Test:Rich xmi.id = 'r'>\n"
     "  <Test:Rich.label><Test:Label text = 'first'/><Test:Label xmi.id = 'l2' text = 'second'/>\n"
     "    <Test:Label><Test:Label.text>third</Test:Label.text></Test:Label></Test:Rich.label>\n"
     "</Test:Rich>\n",
     {"RichThing id=r uuid=- ext=- name=- other=- label=first extent=0..0 title= value=empty type=none\n"}},
    {"ReferencesOfEveryForm",
     "<Test.Thing xmi.id = 'r1'><Test.Thing.other><Test.Thing xmi.idref = 'x'/></Test.Thing.other></Test.Thing>\n"
     "<Test.Thing xmi.id = 'r2'><Test.Thing.other><Test.Thing xmi.uuidref = 'u-x'/></Test.Thing.other>"
     "</Test.Thing>\n"
     "<Test.Thing xmi.id = 'r3'><Test.Thing.other><Test.Thing xmi.uuid = 'u-y'/></Test.Thing.other></Test.Thing>\n"
     "<Test:Thing xmi.id = 'r4'><Test:Thing.other><Test:Thing xml:link = 'simple' href = 'B.xml|b1'/>"
     "</Test:Thing.other></Test:Thing>\n"
     "<Test:Thing xmi.id = 'r5'><Test:Thing.other><Test:Thing href = 'http://example.org/m#x'/>"
     "</Test:Thing.other></Test:Thing>\n"
     "<Test:Thing xmi.id = 'r6' other = ' y z'/>\n"
     "<Test.Thing xmi.id = 'r7'><Test.Thing.other><Test.Thing xmi.idref = 'first'/>"
     "<Test.Thing xmi.idref = 'last'/></Test.Thing.other></Test.Thing>\n",
     {"TestThing id=r1 uuid=- ext=- name=- other=anid=x\n", "TestThing id=r2 uuid=- ext=- name=- other=uuid=u-x\n",
      "TestThing id=r3 uuid=- ext=- name=- other=uuid=u-y\n", "TestThing id=r4 uuid=- ext=- name=- other=href=B.xml|b1\n",
      "TestThing id=r5 uuid=- ext=- name=- other=pntr=http://example.org/m#x\n",
      "TestThing id=r6 uuid=- ext=- name=- other=anid=y\n", "TestThing id=r7 uuid=- ext=- name=- other=anid=last\n"}},
    {"NestedPartsUnknownPartsAndAPartInAnotherDocument",
     "<Test.Thing xmi.id = 'p'>\n"
     "  <Test.Thing.parts>\n"
     "    <Test.Thing xmi.id = 'p1' name = 'one'>\n"
     "      <Test.Thing.parts><Test:SubThing xmi.id = 'p11' name = 'deep'/></Test.Thing.parts>\n"
     "    </Test.Thing>\n"
     "    <Test.Unknown xmi.id = 'zz'><Test.Thing xmi.id = 'inner'/></Test.Unknown>\n"
     "    <Test.Thing xml:link = 'simple' href = 'sub/B.xml|b1' xmi.id = 'ignored'/>\n"
     "  </Test.Thing.parts>\n"
     "</Test.Thing>\n",
     {"TestThing id=p uuid=- ext=- name=- other=-\n"
      "  TestThing id=p1 uuid=- ext=- name=one other=-\n"
      "    TestSubThing id=p11 uuid=- ext=- name=deep other=-\n"
      "  TestThing link=sub/B.xml|anid=b1\n"}},
    {"ExtensionBlockAndSkippedFeatures",
     "<Test:Thing xmi.id = 'e' name = 'ext'>\n"
     "<XMI.extension xmi.extender = 'Korvane.Dav.1' xmi.extenderID = 'korvane'>\n"
     "<XMI.reference xmi.idref = ' e7 '/>\n"
     "</XMI.extension>\n"
     "  <Test:Thing.unknown><Test:Thing.name>not this</Test:Thing.name></Test:Thing.unknown>\n"
     "</Test:Thing>\n"
     "<Test.Rich xmi.id = 'r'>\n"
     "<XMI.extension><Other/><XMI.reference xmi.idref = 'second child'/></XMI.extension>\n"
     "</Test.Rich>\n"
     "<Other.Thing xmi.id = 'o'/>\n",
     {"TestThing id=e uuid=- ext=e7 name=ext other=-\n",
      "RichThing id=r uuid=- ext=- name=- other=- label=- extent=0..0 title= value=empty type=none\n"},
     "Other.Thing element not known"},
};

class SameObjects : public ::testing::TestWithParam<SameObjectsCase> {};

// Both readers get the same file and the same expected list, so a difference between them shows up
// as one failed line. Just the event-driven reader gets saxError, since the DOM reader treats an
// unknown top-level element as a missing item and still reports success.
TEST_P(SameObjects, FromTheSaxAndTheDomReader) {
    TempDir dir;
    const std::string path = dir.write("doc.xml", document(GetParam().content));
    EXPECT_EQ(readWithSax(path, GetParam().saxError), GetParam().expected);
    EXPECT_EQ(readWithDom(path), GetParam().expected);
}

// The lambda replaces the default numbering with the name of the case, so a single document can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Documents, SameObjects, ::testing::ValuesIn(kSameObjects),
                         [](const auto& info) { return std::string(info.param.name); });

// A text is held in its handler up to a few dozen units and in the pool beyond: texts around
// that size, and longer ones, arriving whole or in pieces, read as the DOM reader reads them.
TEST(BothReaders, LongTextsReadWhole) {
    // The lengths lie on both sides of 56 and of its double, 112, with 700 well past both. An
    // error of one unit at a change of storage would show at one of the neighbours.
    for (size_t length : {54u, 55u, 56u, 57u, 111u, 112u, 113u, 700u})
        for (bool pieces : {false, true}) {
            std::string text;
            // The letters run through the alphabet, so a piece that is lost, doubled or out of
            // order changes the text and not just its length.
            for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
            std::string written = text;
            // One character in the middle becomes a reference, so the text no longer reaches the
            // reader as one plain run. For length 54 position 27 is replaced: the file grows by
            // four characters, but the text read still has 54.
            if (pieces) written.replace(length / 2, 1, "&amp;");
            TempDir dir;
            const std::string path = dir.write(
                "doc.xml", document("<Test.Thing xmi.id = 'a'><Test.Thing.name>" + written +
                                    "</Test.Thing.name></Test.Thing>\n"));
            // The expected text gets the same change at the same position, as the single character
            // that the reference stands for.
            if (pieces) text[length / 2] = '&';
            const Described expected = {"TestThing id=a uuid=- ext=- name=" + text + " other=-\n"};
            EXPECT_EQ(readWithSax(path), expected) << length;
            EXPECT_EQ(readWithDom(path), expected) << length;
        }
}

// ---- What only the event-driven reader does -----------------------------------------------

struct SaxRead {
    // What one event-driven read needs, kept together so that a test can look at it afterwards.
    // The members are destroyed in reverse order, the reader first and the context last. Keep the
    // context on top: the reader and the objects were made with it.
    RichContext context;
    Collector first{"first"};
    Collector second{"second"};
    Reader reader;

    void read(const std::string& path, bool withSecond = true, const char* secondRole = "second") {
        // The new reader is made, and has read its document, before reset() lets go of the old
        // one. The context and the two owners stay as they are, so a second call adds to what they
        // already hold. Without a second owner, or with a null role for it, the first owner takes
        // everything.
        reader.reset(initializeImportSax(path.c_str(), nullptr, 0, &context, &first, "first",
                                         withSecond ? &second : nullptr, secondRole));
    }
    // This body runs before any member is destroyed, so the collected objects go while the reader
    // and the context both still exist.
    ~SaxRead() {
        first.objects().clear();
        second.objects().clear();
    }
};

// The ids come in the order in which the objects were handed over. An object without an id counts
// as "-", so it still takes its place in the list.
std::vector<std::string> idsOf(Collector& owner) {
    std::vector<std::string> ids;
    for (auto& object : owner.objects()) ids.push_back(object->storedXid() ? object->storedXid() : "-");
    return ids;
}

// The first top-level object goes to the first owner and the later ones to the second. If either
// the second owner or its role is missing, the first owner goes on taking them.
TEST(SaxReader, TheSecondOwnerTakesEveryTopLevelObjectAfterTheFirst) {
    TempDir dir;
    // The unknown element stands first on purpose: it must not use up the first owner's turn, so a
    // still goes there. The known element x inside it is skipped along with it.
    const std::string path = dir.write("doc.xml", document("<Other xmi.id = 'o'><Test.Thing xmi.id = 'x'/></Other>\n"
                                                           "<Test.Thing xmi.id = 'a'/>\n<Test.Thing xmi.id = 'b'/>\n"
                                                           "<Test:Thing xmi.id = 'c'/>\n"));
    struct Case {
        bool withSecond;
        const char* secondRole;
        std::vector<std::string> first, second;
    };
    const Case cases[] = {
        {true, "second", {"a"}, {"b", "c"}},  // the unknown element is no top-level object
        {false, "second", {"a", "b", "c"}, {}},
        {true, nullptr, {"a", "b", "c"}, {}},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, because the collectors would otherwise still hold the ids of
        // the case before.
        SaxRead sax;
        sax.read(path, c.withSecond, c.secondRole);
        EXPECT_EQ(recordOf(sax.reader.get()), "0 1 " + path + " Other element not known 10:21");
        EXPECT_EQ(idsOf(sax.first), c.first);
        EXPECT_EQ(idsOf(sax.second), c.second);
    }
}

TEST(SaxReader, RefusedObjectsAreDestroyedOnceWithTheirParts) {
    TempDir dir;
    const std::string path =
        dir.write("doc.xml", document("<Test.Thing xmi.id = 'a'><Test.Thing.parts><Test.Thing xmi.id = 'a1'/>"
                                      "<Test.Thing xmi.id = 'a2'/></Test.Thing.parts></Test.Thing>\n"
                                      "<Test.Thing xmi.id = 'b'/>\n"));
    // The counter is shared by the whole test program, so only differences from this value mean
    // anything.
    const int before = TestThing::destroyed;
    {
        SaxRead sax;
        sax.read(path, true, "refused");  // the second owner keeps only "second"
        EXPECT_EQ(recordOf(sax.reader.get()),
                  "0 1 " + path + " Test.Thing element not taken by its owner under the role refused 11:27");
        EXPECT_EQ(idsOf(sax.first), std::vector<std::string>{"a"});
        EXPECT_TRUE(sax.second.objects().empty());
        EXPECT_EQ(TestThing::destroyed - before, 1);  // b, at its end tag
    }
    // One for b, which nobody took, and three for a, a1 and a2 when the collectors are emptied. A
    // higher count would mean that something was destroyed twice, a lower one that something was
    // left behind.
    EXPECT_EQ(TestThing::destroyed - before, 4);  // and a with its two parts, by the owner
}

// That many attributes a0 = '' ..., each after a blank.
std::string manyAttributes(int count) {
    // The length matters to the columns expected further down. For a count of 1000 it is 10 * 8 +
    // 90 * 9 + 900 * 10 = 9890 characters.
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + " = ''";
    return text;
}

// Content that the read cannot take (a top-level element the context makes no object for, a
// top-level object its owner refuses) is an error of the read, at the element's start tag; the
// read goes on, the first problem is kept unless a refusal ends the read, and what was handed
// over stays with its owner.
TEST(SaxReader, ContentItCannotTakeIsAnErrorAndTheReadGoesOn) {
    // A document together with the full outcome of reading it: the record, who got which object,
    // and how many objects were destroyed before the reader returned.
    struct Case {
        const char* name;
        std::string content;  // from line 10
        const char* secondRole;
        std::string record;  // "@" for the document's path
        std::vector<std::string> first, second;
        int destroyed;  // while reading
    };
    // In the last case xmi.id and a0 to a998 make 1000 attributes, so a999 is one too many. Column
    // 9913 is the opening quote of its value: 24 characters of tag come before the 9890 of
    // attributes. That b is refused within its start tag, so no object is made and none destroyed.
    // In the parser's fatal error the start tag of b was complete: b exists, unfinished, and is
    // destroyed. There the code rises to 2 while text and position stay those of the first
    // problem.
    const Case cases[] = {
        {"an unknown element among known ones",
         "<Test.Thing xmi.id = 'a'><Test.Thing.parts><Test.Thing xmi.id = 'a1'/></Test.Thing.parts></Test.Thing>\n"
         "<Other.Thing xmi.id = 'o'><Test.Thing xmi.id = 'inner'/></Other.Thing>\n"
         "<Test.Thing xmi.id = 'b'/>\n<Also.Unknown/>\n",
         "second", "0 1 @ Other.Thing element not known 11:27", {"a"}, {"b"}, 0},
        {"blocks of the frame inside the content",
         "<XMI.extension xmi.extender = 'Other'><Other.Thing/></XMI.extension>\n<Test.Thing xmi.id = 'a'/>\n"
         "<XMI.difference/>\n",
         "second", "-1 0   0:0", {"a"}, {}, 0},
        {"a second owner that refuses, then an unknown element",
         "<Test.Thing xmi.id = 'a'/>\n<Test:Thing xmi.id = 'b'>\n<Test:Thing.name>B</Test:Thing.name></Test:Thing>\n"
         "<Other/>\n",
         "refused", "0 1 @ Test:Thing element not taken by its owner under the role refused 11:26", {"a"}, {}, 1},
        // A problem that the parser reports keeps the first one, with the worst severity.
        {"an unknown element, then a fatal error of the parser",
         "<Test.Thing xmi.id = 'a'/>\n<Other/>\n<Test.Thing xmi.id = 'b'>\n</Test.Thing.parts>\n",
         "second", "0 2 @ Other element not known 11:9", {"a"}, {}, 1},
        // A refusal ends the read: the record names it, not what was kept before.
        {"an unknown element, then an element of more attributes than an element may have",
         "<Test.Thing xmi.id = 'a'/>\n<Foo.Bar/>\n<Test.Thing xmi.id = 'b'" + manyAttributes(1000) + "/>\n", "second",
         "0 2 @ an element has more than 1000 attributes 12:9913", {"a"}, {}, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("doc.xml", document(c.content));
        const int before = TestThing::destroyed;
        SaxRead sax;
        // The reference table must be there before the read, so that the ids seen while reading
        // can be looked up by ResolveReference afterwards.
        PushRefTable("doc", "", &sax.context);
        sax.read(path, true, c.secondRole);
        std::string record = c.record;
        // The path is known only at run time. The record of a good read names no document, so it
        // has no "@" to replace.
        if (size_t at = record.find('@'); at != std::string::npos) record.replace(at, 1, path);
        EXPECT_EQ(recordOf(sax.reader.get()), record);
        EXPECT_EQ(idsOf(sax.first), c.first);
        EXPECT_EQ(idsOf(sax.second), c.second);
        // Counted while the collectors still hold their objects, so this covers just what the read
        // itself threw away.
        EXPECT_EQ(TestThing::destroyed - before, c.destroyed);
        EXPECT_TRUE(sax.context.getSaxContextStack()->empty());
        // What was handed over is whole and found by its id; nothing of what was not is.
        for (Collector* owner : {&sax.first, &sax.second})
            for (auto& object : owner->objects())
                EXPECT_EQ(ResolveReference(("anid=" + std::string(object->storedXid())).c_str(), &sax.context),
                          object.get());
        // These two ids occur in the first document, inside and on the unknown element. Skipped
        // content must leave no entry in the table.
        EXPECT_EQ(ResolveReference("anid=inner", &sax.context), nullptr);
        EXPECT_EQ(ResolveReference("anid=o", &sax.context), nullptr);
    }
    // The parts of an object handed over before the problem stay with it.
    const std::string path = dir.write("doc.xml", document(cases[0].content));
    // The first document once more, with its default second role, to look at the object itself and
    // not just at its id.
    SaxRead sax;
    PushRefTable("doc", "", &sax.context);
    sax.read(path);
    // A fatal check, because front() on an empty list would be undefined. The same holds for the
    // count of parts before Item(1), whose index starts at 1.
    ASSERT_EQ(sax.first.objects().size(), 1u);
    auto& a = dynamic_cast<TestThing&>(*sax.first.objects().front());
    ASSERT_EQ(a.getParts().Count(), 1);
    EXPECT_EQ(ResolveReference("anid=a1", &sax.context), a.getParts().Item(1));
}

TEST(SaxReader, AFatalErrorLeavesNoHandlerAndNoUnfinishedObjectBehind) {
    TempDir dir;
    const std::string broken =
        dir.write("broken.xml", document("<Test.Thing xmi.id = 'a'/>\n"
                                         "<Test.Thing xmi.id = 'b'><Test.Thing.parts><Test.Thing xmi.id = 'c'>\n"
                                         "</Test.Thing.parts></Test.Thing>\n"));
    const std::string good = dir.write("good.xml", document("<Test.Thing xmi.id = 'd'/>\n"));
    const int before = TestThing::destroyed;
    SaxRead sax;
    sax.read(broken);
    // A failed read still gives a reader, since that is where the error is kept. Null is for calls
    // that could not start at all.
    ASSERT_NE(sax.reader, nullptr);
    EXPECT_EQ(importParseOK(sax.reader.get()), 0);
    int32_t code = 0, line = 0, column = 0;
    getImportErrorInfo(sax.reader.get(), nullptr, nullptr, nullptr, nullptr, &code, &line, &column);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(line, 12);  // the end tag that does not match
    EXPECT_EQ(idsOf(sax.first), std::vector<std::string>{"a"});  // handed over before the error
    // Counting exactly two shows that b and c each go once: c has not been left behind, nor
    // destroyed a second time along with b.
    EXPECT_EQ(TestThing::destroyed - before, 2);                  // b and its unfinished part c
    EXPECT_TRUE(sax.context.getSaxContextStack()->empty());

    // The same context and owners read the next document as if nothing had happened.
    sax.read(good);
    EXPECT_EQ(importParseOK(sax.reader.get()), -1);
    // The collector still holds a from the broken document. The turn of the owners starts again
    // with each read, so d goes to the first owner too and not to the second.
    EXPECT_EQ(idsOf(sax.first), (std::vector<std::string>{"a", "d"}));
    EXPECT_TRUE(sax.context.getSaxContextStack()->empty());
}

// The documentation elements, the root's attributes and the metamodel all end up in one flat list
// of named items. This test fixes which names are used and which parts of the header leave no
// item.
TEST(SaxReader, HeaderKeysOfThisReader) {
    TempDir dir;
    const std::string path = dir.write(
        "doc.xml", std::string(kDeclaration) +
                       "<XMI xmi.version = '1.1' timestamp = ' T ' extra = 'e'>\n"
                       " <XMI.header>\n"
                       "  <XMI.documentation>\n"
                       "   <XMI.exporter>Tool</XMI.exporter>\n"
                       "   <XMI.exporterVersion>2.0</XMI.exporterVersion>\n"
                       "   <XMI.exporterID>id</XMI.exporterID>\n"
                       "   <XMI.longDescription>Long</XMI.longDescription>\n"
                       "   <XMI.shortDescription>Short</XMI.shortDescription>\n"
                       "   <XMI.owner>Me</XMI.owner>\n"
                       "  </XMI.documentation>\n"
                       "  <XMI.metamodel xmi.name = 'UML' xmi.version = '1.3' href = 'uml.xml'/>\n"
                       "  <XMI.import xmi.name = 'I' xmi.version = '1' href = 'i.xml'/>\n"
                       " </XMI.header>\n"
                       " <XMI.content/>\n"
                       "</XMI>\n");
    SaxRead sax;
    sax.read(path);
    ASSERT_EQ(importParseOK(sax.reader.get()), -1);
    XMIHeader* header = getImportHeader(sax.reader.get());
    // Values are trimmed, so ' T ' gives "T". The metamodel's name is filed under "metamodel" and
    // its version under "metamodelversion". The element around the documentation has an item of
    // its own, with an empty value.
    const std::pair<const char*, const char*> present[] = {
        {"xmi.version", "1.1"},   {"timestamp", "T"},       {"extra", "e"},
        {"exporter", "Tool"},     {"exporterVersion", "2.0"}, {"longDescription", "Long"},
        {"shortDescription", "Short"}, {"owner", "Me"},     {"metamodel", "UML"},
        {"metamodelversion", "1.3"},   {"documentation", ""},
    };
    for (const auto& [name, value] : present) EXPECT_STREQ(header->getItem(name), value) << name;
    // Names are matched with their case: "exporterVersion" is there and "exporterversion" is not.
    // The exporter's id, the metamodel's href and the import are in the document but give no item
    // under these names.
    for (const char* absent : {"verified", "exporterid", "exporterID", "exporterversion", "metamodelhref", "import",
                               "importversion", "model"})
        EXPECT_EQ(header->getItem(absent), nullptr) << absent;
    char exporter[8] = {};
    // The size goes in as the room in the buffer and comes back as the length of the text without
    // its terminator, here 4. A count that included the terminator would make the string below
    // differ from "Tool".
    int32_t size = sizeof exporter;
    getExporter(sax.reader.get(), exporter, &size);
    EXPECT_EQ(std::string(exporter, size), "Tool");
}

// Three ways for a read to yield nothing: a wrong root element, a file that is not there, and a
// call that lacks something it needs.
TEST(SaxReader, FrameAndStartErrors) {
    TempDir dir;
    const std::string foreign = dir.write(
        "foreign.xml", std::string(kDeclaration) +
                           "<Other xmi.version = '1'><XMI.content><Test.Thing xmi.id = 'a'/></XMI.content>"
                           "<XMI><XMI.content><Test.Thing xmi.id = 'b'/></XMI.content></XMI></Other>\n");
    {
        SaxRead sax;
        sax.read(foreign);
        const char* source = nullptr;
        const char* reason = nullptr;
        // Line and column start at -1 so that the 0 expected below must have been written by the
        // call.
        int32_t code = 0, line = -1, column = -1;
        GetParseError(sax.reader.get(), &source, &reason, &code, &line, &column);
        EXPECT_EQ(importParseOK(sax.reader.get()), 0);
        EXPECT_STREQ(reason, "XMI element not found");
        EXPECT_STREQ(source, "Unknown");
        EXPECT_EQ(code, 1);
        EXPECT_EQ(line, 0);
        // Neither a nor b is made. An XMI element further down does not make up for a root of
        // another name, and the root's xmi.version is not taken into the header either.
        EXPECT_TRUE(sax.first.objects().empty());
        EXPECT_EQ(getImportHeader(sax.reader.get())->getItem("xmi.version"), nullptr);
    }
    {
        SaxRead sax;
        sax.read(dir.file("missing.xml"));
        EXPECT_EQ(importParseOK(sax.reader.get()), 0);
        int32_t code = 0;
        getImportErrorInfo(sax.reader.get(), nullptr, nullptr, nullptr, nullptr, &code, nullptr, nullptr);
        // The exact code is left open here; what counts is that a missing file does not look like
        // a good read.
        EXPECT_NE(code, 0);
    }

    // Without a first owner or a first role nothing is read, and the reader says so.
    const std::string good = dir.write("good.xml", document("<Test.Thing xmi.id = 'a'/>\n"));
    RichContext context;
    Collector owner("first");
    const int before = TestThing::destroyed;
    // The three calls are made before the loop body first runs, each with one thing missing: the
    // first owner, its role, or the context. Each returns a reader in error and not null, which
    // the loop then takes over.
    for (auto* reader : {initializeImportSax(good.c_str(), nullptr, 0, &context, nullptr, "first", nullptr, nullptr),
                         initializeImportSax(good.c_str(), nullptr, 0, &context, &owner, nullptr, nullptr, nullptr),
                         initializeImportSax(good.c_str(), nullptr, 0, nullptr, &owner, "first", nullptr, nullptr)}) {
        Reader held(reader);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(importParseOK(held.get()), 0);
        // The document itself is well-formed and has a version, so an empty header shows that it
        // was not read.
        EXPECT_EQ(getImportHeader(held.get())->getItem("xmi.version"), nullptr);
    }
    EXPECT_TRUE(owner.objects().empty());
    EXPECT_EQ(TestThing::destroyed, before);  // nothing was even made
    // Unlike a missing owner, a null path gives no reader at all. The same goes for a second
    // argument of 64 characters.
    EXPECT_EQ(initializeImportSax(nullptr, nullptr, 0, &context, &owner, "first", nullptr, nullptr), nullptr);
    const std::string longName(64, 'x');
    EXPECT_EQ(initializeImportSax(good.c_str(), longName.c_str(), 0, &context, &owner, "first", nullptr, nullptr),
              nullptr);
    EXPECT_TRUE(owner.objects().empty());
}

TEST(BothReaders, FrameErrorsGiveTheSameRecord) {
    // These errors concern the frame as a whole, so the record has "Unknown" for the source and
    // 0:0 for the position. Content counts only directly under the root: inside another element it
    // is the same as none. An empty content block is a good read with no objects.
    const std::pair<const char*, const char*> cases[] = {
        {"<XMI xmi.version = '1.1'><XMI.header/></XMI>", "0 1 Unknown Initial parse failed 0:0"},
        {"<XMI xmi.version = '1.1'/>", "0 1 Unknown Initial parse failed 0:0"},
        {"<XMI><Other><XMI.content/></Other></XMI>", "0 1 Unknown Initial parse failed 0:0"},
        // The first of two frame errors is kept.
        {"<Other/>", "0 1 Unknown XMI element not found 0:0"},
        {"<Other><XMI.content/></Other>", "0 1 Unknown XMI element not found 0:0"},
        {"<XMI><XMI.content/></XMI>", "-1 0   0:0"},
    };
    TempDir dir;
    for (const auto& [text, record] : cases) {
        const std::string path = dir.write("frame.xml", text);
        Reader dom(initializeImport(path.c_str(), nullptr, 0));
        SaxRead sax;
        sax.read(path);
        EXPECT_EQ(recordOf(dom.get()), record) << text;
        EXPECT_EQ(recordOf(sax.reader.get()), record) << text;
    }
}

// A document that the readers refuse (too deep, too large) is named by the record, with where
// the refusal stood, even after problems that the parser reported and read on after (here
// each element that the DTD does not declare).
TEST(BothReaders, ARefusalIsNamedAfterEarlierProblems) {
    // Each case runs into one bound, after earlier problems or at once, and gives the place where
    // reading stopped.
    struct Case {
        const char* bound;
        std::string subset;   // the internal DTD subset
        std::string content;  // from line 4
        std::string record;   // "@" for the document's path
    };
    std::string empty, deep;
    // The comma joins two appends into one statement, so both strings grow in each round: 30 empty
    // elements, and 30 start tags that are never closed.
    for (int i = 0; i < 30; ++i) empty += "<b/>", deep += "<a>";
    std::string distinct, references;
    // Each element has a name of its own, so the table of names grows with every one of them.
    for (int i = 0; i < 10000; ++i) distinct += "<e" + std::to_string(i) + "/>";
    for (int i = 0; i < 999; ++i) references += "&e;";
    // How the positions come about: nesting, 120 characters of <b/> and 23 tags <a> end at column
    // 190; with XMI and XMI.content that is level 25 of 24. Entity text, four references give
    // 240000 characters and the fifth 300000, over 262144. Names, reading stops behind <e9995/>:
    // 9996 names plus XMI, xmi.version, XMI.content, Test.Thing and xmi.id make 10001. Memory, 28
    // references of 300000 characters have been taken at column 118.
    const Case cases[] = {
        {"attributes", "", "<Test.Thing xmi.id = 'a'" + manyAttributes(1000) + "/>\n",
         "0 2 @ an element has more than 1000 attributes 4:9913"},
        // Empty elements before take nothing off the depth of those after.
        {"nesting", "", "<Test.Thing xmi.id = 'a'/>\n" + empty + deep + "\n", "0 2 @ nested too deeply 5:190"},
        {"entity text", "<!ENTITY e '" + std::string(60000, 'e') + "'>",
         "<Test.Thing xmi.id = 'a'/>\n<Test.Thing xmi.id = 'b'><Test.Thing.name>&e;&e;&e;&e;&e;</Test.Thing.name>"
         "</Test.Thing>\n",
         "0 2 @ entity expansion exceeds 262144 characters 5:58"},
        {"names", "", "<Test.Thing xmi.id = 'a'/>\n<Test.Thing>" + distinct + "</Test.Thing>\n",
         "0 2 @ the document uses more than 10000 names of elements, attributes, entities and notations 5:78871"},
        {"memory", "<!ENTITY e '" + std::string(300000, 'e') + "'>",
         "<Test.Thing xmi.id = 'a'/>\n<Test.Thing xmi.id = 'b' name = '" + references + "'/>\n",
         "0 2 @ the document needs more than 40 MiB of memory to read, more than its size allows 5:118"},
    };
    TempDir dir;
    // XMI is the sole element declared, so with validation on, the other elements are reported as
    // problems before the bound is reached. The refusal has to replace those in the record.
    dir.write("model.dtd", "<!ELEMENT XMI ANY>\n<!ATTLIST XMI xmi.version CDATA #IMPLIED>\n");
    // The limit outlives this test, so the former value is kept and put back at the end.
    const int32_t nesting = setImportNestingLimit(2);  // elements may nest 24 deep
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        const std::string path =
            dir.write("doc.xml", std::string(kDeclaration) + "<!DOCTYPE XMI SYSTEM 'model.dtd' [" + c.subset +
                                     "]>\n<XMI xmi.version = '1.1'><XMI.content>\n" + c.content +
                                     "</XMI.content></XMI>\n");
        std::string record = c.record;
        // Every record in this table names the document, so "@" is found without a check.
        record.replace(record.find('@'), 1, path);
        RichContext context;
        PushRefTable("doc", "", &context);
        Reader dom(initializeImport(path.c_str(), nullptr, 1));
        Collector owner("first");
        // The 1 turns validation on, as for the DOM reader above; both must end with the same
        // record, down to the column.
        Reader sax(initializeImportSax(path.c_str(), nullptr, 1, &context, &owner, "first", nullptr, nullptr));
        EXPECT_EQ(recordOf(dom.get()), record);
        EXPECT_EQ(recordOf(sax.get()), record);
        // Emptied by hand so that the objects go while the reader that made them still exists; at
        // the end of the scope the reader would go first.
        owner.objects().clear();
    }
    setImportNestingLimit(nesting);
}

// Where the frame is unusual the readers differ: of several content blocks the DOM reader
// reads only the last, the event-driven one each; an "XMI" element inside the content is a
// root to the event-driven reader (its attributes become header items, its content is read),
// while the DOM reader makes no object for that item.
TEST(BothReaders, SeveralContentBlocksAndAnXmiElementInsideTheContent) {
    struct Case {
        const char* what;
        std::string text;
        // The ids in order, as each reader gives them. In the DOM list "-" stands for an item that
        // has no object.
        std::vector<std::string> dom, sax;
        // The event-driven reader's "xmi.version" items, newest first, and its "inner" item.
        std::vector<std::string> saxVersions;
        const char* saxInner;
    };
    // In the second document the inner XMI element lies between a and b. The event-driven reader
    // reads n in its turn and keeps both versions. The DOM reader counts the element as an item,
    // answers nothing for it and leaves the header to the outer root.
    const Case cases[] = {
        {"two content blocks",
         std::string(kDeclaration) + "<XMI xmi.version = '1.1'>\n"
                                     "<XMI.content><Test.Thing xmi.id = 'a'/></XMI.content>\n"
                                     "<XMI.content><Test.Thing xmi.id = 'b'/></XMI.content>\n</XMI>\n",
         {"b"}, {"a", "b"}, {"1.1"}, nullptr},
        {"an XMI element inside the content",
         std::string(kDeclaration) + "<XMI xmi.version = '1.1'>\n<XMI.content>\n<Test.Thing xmi.id = 'a'/>\n"
                                     "<XMI xmi.version = '2.0' inner = 'yes'>\n"
                                     "<XMI.content><Test.Thing xmi.id = 'n'/></XMI.content>\n</XMI>\n"
                                     "<Test.Thing xmi.id = 'b'/>\n</XMI.content>\n</XMI>\n",
         {"a", "-", "b"}, {"a", "n", "b"}, {"2.0", "1.1"}, "yes"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("doc.xml", c.text);
        RichContext context;
        RefTablePtr* table = PushRefTable("doc", "", &context);
        Reader dom(initializeImport(path.c_str(), nullptr, 0));
        ASSERT_EQ(importParseOK(dom.get()), -1);
        std::vector<std::string> domIds;
        for (int32_t i = 1; i <= countImportableContents(dom.get()); ++i) {
            std::unique_ptr<ZEL_BaseObj> object(importContentItem(dom.get(), i, table));
            // Items without an object are kept as "-" here, unlike in readWithDom, since their
            // place in the order is part of what is checked. Each object in these documents has an
            // id, so storedXid() is used without a check for null.
            domIds.push_back(object ? object->storedXid() : "-");
        }
        EXPECT_EQ(domIds, c.dom);
        EXPECT_STREQ(getImportHeader(dom.get())->getItem("xmi.version"), "1.1");
        EXPECT_EQ(getImportHeader(dom.get())->getItem("inner"), nullptr);

        SaxRead sax;
        // With a single owner the order of all objects can be read from one list.
        sax.read(path, false);
        ASSERT_EQ(importParseOK(sax.reader.get()), -1) << recordOf(sax.reader.get());
        EXPECT_EQ(idsOf(sax.first), c.sax);
        XMIHeader* header = getImportHeader(sax.reader.get());
        std::vector<std::string> versions;
        // getItemEx counts from 1 among the items of one name, starting with the newest, so the
        // inner "2.0" comes before the outer "1.1".
        for (int32_t n = 1; n <= header->getItemCount("xmi.version"); ++n) versions.push_back(header->getItemEx("xmi.version", n));
        EXPECT_EQ(versions, c.saxVersions);
        // EXPECT_STREQ takes two null pointers as equal, which covers the document that has no
        // such item.
        EXPECT_STREQ(header->getItem("inner"), c.saxInner);
    }
}

TEST(SaxReader, ValidatesAgainstTheDtdBesideTheDocument) {
    TempDir dir;
    // The DTD allows nothing but empty Test.Thing elements in the content and demands an xmi.id on
    // each. The documents name it by a relative path, so it must lie in the same directory.
    dir.write("model.dtd",
              "<!ELEMENT XMI (XMI.content)>\n<!ATTLIST XMI xmi.version CDATA #IMPLIED>\n"
              "<!ELEMENT XMI.content (Test.Thing*)>\n<!ELEMENT Test.Thing EMPTY>\n"
              "<!ATTLIST Test.Thing xmi.id ID #REQUIRED name CDATA #IMPLIED>\n");
    // Both documents share this frame, so the missing xmi.id is the one thing that matters between
    // them.
    auto text = [](const char* content) {
        return std::string(kDeclaration) + "<!DOCTYPE XMI SYSTEM 'model.dtd'>\n<XMI xmi.version = '1.0'>\n" +
               "<XMI.content>" + content + "</XMI.content>\n</XMI>\n";
    };
    const std::string valid = dir.write("valid.xml", text("<Test.Thing xmi.id = 'a' name = 'n'/>"));
    const std::string invalid = dir.write("invalid.xml", text("<Test.Thing name = 'n'/>"));
    RichContext context;
    Collector owner("first");
    Reader ok(initializeImportSax(valid.c_str(), nullptr, 1, &context, &owner, "first", nullptr, nullptr));
    EXPECT_EQ(importParseOK(ok.get()), -1);
    EXPECT_EQ(idsOf(owner), std::vector<std::string>{"a"});
    // Same context and owner as for the valid document. The missing attribute breaks a rule of the
    // DTD, not of XML itself, so it is reported with code 1, where a mismatched end tag gives 2.
    Reader bad(initializeImportSax(invalid.c_str(), nullptr, 1, &context, &owner, "first", nullptr, nullptr));
    EXPECT_EQ(importParseOK(bad.get()), 0);
    int32_t code = 0;
    getImportErrorInfo(bad.get(), nullptr, nullptr, nullptr, nullptr, &code, nullptr, nullptr);
    EXPECT_EQ(code, 1);  // an error, not a fatal one
    // The collected objects go first, while both readers and the context are still there.
    owner.objects().clear();
}

}  // namespace
