/*
 * Checks how a link to a model object gets from XML into text and back. Attributes are reduced to
 * one normalized reference, a prefix such as anid=, uuid=, href= or pntr= followed by a value,
 * which is then stored, resolved against a stack of tables and written out again. The first tests
 * need no table and hold the element-based and attribute-based readers to the same normalizing
 * functions. The later ones share the Tables fixture, where a table has to be pushed on the
 * context before objects are entered in it. The last test joins both halves by reading a document
 * and demanding identical output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/ModelFrame.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/References.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/TestModel.h"

using testmodel::ParsedXml;
using testmodel::TestContext;
using testmodel::TestThing;

namespace {

std::string narrow(const std::u16string& text) { return xmltext::toNarrow(text.c_str()); }

// The cases fix the precedence among attributes. A simple link yields href= even when its href is
// absent. Otherwise a filled href gives pntr= and wins over an idref, then come the uuid
// attributes, then xmi.idref. An empty attribute counts as absent, so href='' beside
// xmi.idref='i2' gives anid=i2.
TEST(NormalizedReference, FromReferenceElements) {
    const std::pair<const char*, const char*> cases[] = {
        {"<R xml:link='simple' href='Other.xml|id.1'/>", "href=Other.xml|id.1"},
        {"<R xml:link='simple'/>", "href="},
        // A link of another kind is a plain link, as the event-driven reader reads it.
        {"<R xml:link='other' href='http://a/b'/>", "pntr=http://a/b"},
        {"<R xml:link='extended' href='x' xmi.idref='i'/>", "pntr=x"},
        {"<R xml:link='other' xmi.idref='i'/>", "anid=i"},
        {"<R xml:link='other'/>", ""},
        {"<R href=' http://a/b '/>", "pntr= http://a/b "},  // taken as it stands
        {"<R xmi.uuidref='u1' xmi.idref='i1'/>", "uuid=u1"},
        {"<R xmi.uuid='u2' xmi.idref='i1'/>", "uuid=u2"},
        {"<R xmi.uuidref='' xmi.uuid='u3'/>", "uuid=u3"},
        {"<R xmi.idref='i1'/>", "anid=i1"},
        {"<R href='' xmi.idref='i2'/>", "anid=i2"},
        {"<R name='x'/>", ""},
    };
    for (const auto& [xml, expected] : cases) {
        ParsedXml parsed(xml);
        EXPECT_EQ(narrow(getNormalizedReference(parsed.root())), expected) << xml;
    }
    // A null element is accepted and reads like one that names nothing.
    EXPECT_EQ(getNormalizedReference(nullptr), u"");
}

// A feature element's reference children read as their normalized references, narrowed:
// a single reference keeps the last that names one, a multiple one every such in order.
TEST(NormalizedReference, ReadFromFeatureElements) {
    const std::string longId(300, 'x');
    const std::string children[] = {
        "<R xml:link='simple' href='Other.xml|id.1'/>", "<R xml:link='simple'/>",
        "<R xml:link='extended' href='x' xmi.idref='i'/>", "<R href=' http://a/b '/>",
        "<R xmi.idref='i1' xmi.uuidref='u1'/>", "<R xmi.idref='i1' xmi.uuid='u2'/>",
        "<R xmi.uuidref='' xmi.uuid='u3'/>", "<R xmi.idref=' i1 '/>", "<R xmi.idref='i2' href=''/>",
        "<R name='x'/>", "<R xmi.idref='caf\xc3\xa9'/>", "<R xmi.idref='" + longId + "'/>", "<R/>",
    };
    for (const std::string& child : children) {
        // Each child is tried alone and again with a second reference behind it. With the second
        // one, the single member has to end as anid=last, while the collection has to keep both,
        // or just the last when the first names nothing.
        for (const std::string& second : {std::string(), std::string("<R xmi.idref='last'/>")}) {
            const std::string feature = "<F>" + child + second + "</F>";
            ParsedXml parsed(feature);
            std::vector<std::string> expected;
            // The expected list comes from getNormalizedReference itself, so this test proves that
            // the readers agree with that function; which prefix is right is settled by the
            // literal cases in FromReferenceElements.
            for (const xercesc::DOMElement* e = parsed.root()->getFirstElementChild(); e; e = e->getNextElementSibling())
                if (std::string r = xmltext::transcodeTextA(getNormalizedReference(e).c_str()); !r.empty())
                    expected.push_back(r);
            ModelFrame::Text single;
            ModelFrame::readSingleReferenceElement(parsed.root(), single);
            // A member that received nothing may hold null, and building a std::string from null
            // is undefined, so null is turned into an empty string before the comparison.
            EXPECT_EQ(single.get() ? std::string(single.get()) : std::string(), expected.empty() ? "" : expected.back())
                << feature;
            ZEL_ReferenceColl multi;
            ModelFrame::readMultiReferenceElement(parsed.root(), multi);
            // The count is asserted, not just expected, because the loop below would otherwise ask
            // for items that are not there.
            ASSERT_EQ(multi.Count(), static_cast<int32_t>(expected.size())) << feature;
            // ItemRef counts from 1, hence the i + 1.
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_STREQ(multi.ItemRef(static_cast<int32_t>(i + 1)), expected[i].c_str()) << feature;
        }
    }
}

// Here the attribute name alone picks the prefix. The name xml:link stands for a simple link whose
// value is the href text, so it gives href=, while the name href gives pntr=. Names are
// case-sensitive, and one that is no reference attribute gives an empty text.
TEST(NormalizedReference, FromOneAttribute) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"xmi.idref", u"anid=v"}, {u"xmi.uuidref", u"uuid=v"}, {u"xmi.uuid", u"uuid=v"},
        {u"xml:link", u"href=v"},  {u"href", u"pntr=v"},        {u"name", u""},
        {u"XMI.IDREF", u""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(makeNormalizedReference(name, u"v"), expected);
}

// What the event-driven reader stores for one reference attribute is the normalized
// reference narrowed as any value is: trimmed at its end (the prefix keeps the value's
// leading blanks), Latin-1 and longer texts as well as plain ASCII ones.
TEST(NormalizedReference, StoredByTheEventReader) {
    const std::u16string longId(300, u'x');
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"xmi.idref", u"id.1"},       {u"xmi.idref", u"  id.1\t "}, {u"xmi.idref", u"   "},
        {u"xmi.idref", u""},           {u"xmi.uuid", u"caf\u00e9"},  {u"xmi.uuidref", u"a\u001ab\vc"},
        {u"xml:link", u"Other.xml|id.1"}, {u"href", longId},         {u"name", u"id.1"},
    };
    for (const auto& [name, value] : cases) {
        // Trimming happens after the prefix is put in front: two blanks, id.1, a tab and a blank
        // become anid= followed by two blanks and id.1, while a value of three blanks shrinks to
        // anid= alone.
        const std::string expected = xmltext::transcodeTextA(makeNormalizedReference(name.c_str(), value.c_str()).c_str());
        ModelFrame::Text single;
        ModelFrame::storeSingleReference(name.c_str(), value.c_str(), single);
        EXPECT_EQ(single.get() ? std::string(single.get()) : std::string(), expected) << narrow(name + u"=" + value);
        ZEL_ReferenceColl multi;
        ModelFrame::storeMultiReference(name.c_str(), value.c_str(), multi);
        // An empty or blank value still leaves its prefix and therefore counts as one item. The
        // attribute called name produces no text at all, and then nothing may be added.
        ASSERT_EQ(multi.Count(), expected.empty() ? 0 : 1) << narrow(name + u"=" + value);
        if (!expected.empty()) {
            EXPECT_STREQ(multi.ItemRef(1), expected.c_str());
        }
    }
    // A null value is stored like an empty one: the prefix remains, so the member is not null
    // afterwards.
    ModelFrame::Text none;
    ModelFrame::storeSingleReference(u"xmi.idref", nullptr, none);
    EXPECT_STREQ(none.get(), "anid=");
}

// Plain strings lose blanks at both ends, unlike references, whose prefix shields the leading
// ones. Characters beyond ASCII come out as UTF-8, so é takes two bytes. The null expectation
// marks the 300-character case, whose expected text is built in the loop.
TEST(NarrowValues, StringsAndBooleansAsTheReadersStoreThem) {
    const std::pair<std::u16string, const char*> strings[] = {
        {u"  A b\t", "A b"}, {u"", ""}, {u"caf\u00e9", "caf\xc3\xa9"}, {std::u16string(300, u'y'), nullptr}};
    for (const auto& [value, expected] : strings) {
        ModelFrame::Text member;
        ModelFrame::storeString(value.c_str(), member);
        EXPECT_EQ(std::string(member.get()), expected ? std::string(expected) : std::string(300, 'y'));
    }
    const std::pair<const char16_t*, bool> booleans[] = {
        {u"true", true},   {u" true\n", true}, {u"TRUE", false}, {u"truex", false},
        {u"false", false}, {u"", false},       {nullptr, false}, {u"tru\u00e9", false}};
    for (const auto& [value, expected] : booleans) {
        // The member starts as the opposite of the expected result, so a store that left it
        // untouched would fail. After trimming, exactly the lower-case word true gives true;
        // everything else in the list, null included, has to write false.
        bool member = !expected;
        ModelFrame::storeBoolean(value, member);
        EXPECT_EQ(member, expected) << (value ? narrow(value) : "null");
    }
}

// Just the anid= prefix is cut off. Other prefixes stay, because without them a uuid could not be
// told from an id, and null is passed through as null.
TEST(NormalizedReference, AttListEdit) {
    EXPECT_STREQ(AttListEdit("anid=id.1"), "id.1");
    EXPECT_STREQ(AttListEdit("anid="), "");
    EXPECT_STREQ(AttListEdit("uuid=u"), "uuid=u");
    EXPECT_STREQ(AttListEdit("plain"), "plain");
    EXPECT_EQ(AttListEdit(nullptr), nullptr);
}

// Members are destroyed in reverse order of declaration, so the owners go before the context on
// which the tables were pushed.
struct Tables : ::testing::Test {
    TestContext context;
    std::vector<std::unique_ptr<TestThing>> owners;
    // An object entered in the table under id (through a composition, as the system does).
    TestThing* entered(RefTablePtr* table, const char* id, const char* uuid = nullptr) {
        // Each entered object gets an owner of its own, and the owner has its table before the
        // part is added. The part likewise has its id and uuid by then, since adding is what
        // enters it in the table. The returned pointer is borrowed: the part belongs to the
        // owner's collection.
        owners.push_back(std::make_unique<TestThing>());
        owners.back()->setRefTable(table);
        auto* part = new TestThing;
        part->setXid(id);
        part->setUuid(uuid);
        owners.back()->getParts().Add(part);
        return part;
    }
};

TEST_F(Tables, ResolveAndSimplicity) {
    EXPECT_EQ(ResolveReference("anid=a", &context), nullptr);  // empty stack
    RefTablePtr* doc = PushRefTable("", "", &context);
    TestThing* a = entered(doc, "a", "ua");
    // The file named in an href or pntr does not limit the search: Other.xml|a finds the object in
    // a table with no name. The id may follow a bar or a hash sign or sit inside an [@xmi.id=...]
    // or [@xmi.uuid=...] condition, with or without quotes. Text with no known prefix resolves to
    // nothing.
    const std::pair<const char*, ZEL_BaseObj*> resolved[] = {
        {"anid=a", a},     {"uuid=ua", a},          {"href=Other.xml|a", a}, {"href=Other.xml#.//[@xmi.id='a']", a},
        {"href=O.xml|.//[@xmi.uuid = ua ]", a}, {"pntr=x#a", a}, {"anid=b", nullptr}, {"href=Other.xml|b", nullptr},
        {"abcd=a", nullptr}, {"a", nullptr},     {"", nullptr},
    };
    for (const auto& [reference, object] : resolved) EXPECT_EQ(ResolveReference(reference, &context), object) << reference;
    EXPECT_EQ(GetNormalizedReference(nullptr, &context), nullptr);
    EXPECT_EQ(GetNormalizedReference("anid=a", &context), a);

    // An anid= reference is simple when the top table holds its target, so anid=b fails where
    // anid=a passes. A text without any prefix is simple whatever the tables hold, but an empty or
    // null one is not.
    const std::pair<const char*, bool> simple[] = {
        {"anid=a", true},  // the top table holds it and has no name
        {"anid=b", false}, {"uuid=ua", false}, {"href=x|a", false}, {"pntr=http://x", false},
        {"plain", true},   {"", false},        {nullptr, false},
    };
    for (const auto& [reference, expected] : simple)
        EXPECT_EQ(isSimpleReference(reference, &context), expected) << (reference ? reference : "<null>");
    // Giving the table a name is enough to turn the answer for anid=a from true to false, although
    // the object is still in it.
    doc->setName("Named");
    EXPECT_FALSE(isSimpleReference("anid=a", &context));
    EXPECT_FALSE(isSimpleReference("anid=a", nullptr));
    EXPECT_TRUE(isSimpleReference("plain", nullptr));
}

// Exposes the protected reference writer.
struct Referrer : TestThing {
    // The 1 is the indent level and shows up as the two leading blanks of the lines written; the
    // Unavailable comments start at the margin without them.
    std::string write(const char* reference, RefTablePtr* table) {
        std::ostringstream out;
        externalizeReferenceTo(out, 1, reference, "UML:Class", table);
        return out.str();
    }
};

TEST_F(Tables, EveryLineTheReferenceWriterWrites) {
    // The order of the pushes matters: Main comes second and is the top table, so targets in Other
    // have to be written as links to another document.
    RefTablePtr* other = PushRefTable("Other", "/m/sub", &context);
    entered(other, "far");
    entered(other, "renamed");
    // The override affects one id: renamed is written into Moved.xml, while far keeps its table's
    // own name and its directory relative to Main, sub/Other.xml.
    OverrideRefTableName(other, "renamed", "Moved");
    RefTablePtr* main = PushRefTable("Main", "/m", &context);
    // The qualified name is added as a trailing comment. XML forbids two hyphens in a row inside a
    // comment, so the second one is written as &#45;.
    entered(main, "near")->setQualifiedName("P::C--x");
    entered(main, "q'1");
    entered(main, "un", "u-2");
    TestThing loose;  // in the index, but its own table is another
    main->getObjects().Add(&loose, "loose", nullptr);

    Referrer referrer;
    referrer.setRefTable(main);
    // Quoting follows the delimiter: links and ids stand in single quotes and escape the
    // apostrophe, whereas pntr= values stand in double quotes and escape just the double quote. A
    // uuid found in the table is written as xmi.uuid, a missing one as xmi.uuidref. An id nobody
    // holds cannot be turned into a link, so a comment records it.
    const std::pair<const char*, const char*> cases[] = {
        {"anid=near", "  <UML:Class xmi.idref = 'near'/>  <!-- P::C-&#45;x -->\n"},
        {"anid=q'1", "  <UML:Class xmi.idref = 'q&apos;1'/>\n"},
        {"uuid=u-2", "  <UML:Class xmi.uuid = 'u-2'/>\n"},
        {"anid=far", "  <UML:Class xml:link = 'simple' href = 'sub/Other.xml|far'/>\n"},
        {"anid=renamed", "  <UML:Class xml:link = 'simple' href = 'Moved.xml|renamed'/>\n"},
        {"anid=loose", "  <UML:Class xml:link = 'simple' href = 'Main.xml|loose'/>\n"},
        {"pntr=http://h/p?a='b'", "  <UML:Class href=\"http://h/p?a='b'\" />\n"},
        {"pntr=file:doc.xml#\"x\"", "  <UML:Class href=\"file:doc.xml#&quot;x&quot;\" />\n"},
        {"uuid=u-missing", "  <UML:Class xmi.uuidref = 'u-missing'/>\n"},
        {"href=Far.xml|id.9", "  <UML:Class xml:link = 'simple' href = 'Far.xml|id.9'/>\n"},
        {"href=it's.xml|x", "  <UML:Class xml:link = 'simple' href = 'it&apos;s.xml|x'/>\n"},
        {"anid=nowhere", "<!-- Unavailable UML:Class: anid=nowhere -->\n"},
        {"anid=a--b", "<!-- Unavailable UML:Class: anid=a-&#45;b -->\n"},
        {"", "  <!-- No ref to: UML:Class -->\n"},
        {nullptr, "  <!-- No ref to: UML:Class -->\n"},
    };
    for (const auto& [reference, line] : cases)
        EXPECT_EQ(referrer.write(reference, main), line) << (reference ? reference : "<null>");

    // Without a table of its own, nothing is simple and nothing is lost.
    Referrer tableless;
    // Nothing is looked up here, although Main is still on the stack: near loses its trailing
    // name, and u-2 becomes xmi.uuidref instead of xmi.uuid.
    const std::pair<const char*, const char*> alone[] = {
        {"anid=near", "  <UML:Class xmi.idref = 'near'/>\n"},
        {"uuid=u-2", "  <UML:Class xmi.uuidref = 'u-2'/>\n"},
        {"href=Far.xml|id.9", "  <UML:Class xml:link = 'simple' href = 'Far.xml|id.9'/>\n"},
        {"pntr=http://h", "  <UML:Class href=\"http://h\" />\n"},
        {"", "  <!-- No ref to: UML:Class -->\n"},
    };
    for (const auto& [reference, line] : alone) EXPECT_EQ(tableless.write(reference, nullptr), line) << reference;
}

TEST_F(Tables, AReferenceToADestroyedObjectIsWrittenSafely) {
    RefTablePtr* main = PushRefTable("Main", "/m", &context);
    TestThing* target = entered(main, "t1");
    Referrer referrer;
    referrer.setRefTable(main);
    EXPECT_EQ(referrer.write("anid=t1", main), "  <UML:Class xmi.idref = 't1'/>\n");
    // Deletes the one part of the last owner, which is the target. The table has to drop its entry
    // along with it, or the next write would follow a pointer to a destroyed object.
    owners.back()->getParts().Delete(1);
    (void)target;
    EXPECT_EQ(referrer.write("anid=t1", main), "<!-- Unavailable UML:Class: anid=t1 -->\n");
    EXPECT_EQ(findById("t1", &context), nullptr);
}

// A document read while no table holds the targets, written again, keeps every reference.
TEST_F(Tables, UnresolvedReferencesSurviveARoundTrip) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Test.Thing xmi.uuidref = 'u-far'/>", "uuid=u-far"},
        {"<Test.Thing xml:link = 'simple' href = 'Far.xml|id.9'/>", "href=Far.xml|id.9"},
        {"<Test.Thing href=\"http://h/x.xml#id\" />", "pntr=http://h/x.xml#id"},
        {"<Test.Thing href=\"file:x.xml#id\" />", "pntr=file:x.xml#id"},
    };
    RefTablePtr* doc = PushRefTable("Doc", "", &context);
    for (const auto& [line, reference] : cases) {
        // The input copies the writer's own layout, down to the indents and the blanks around the
        // equals signs, because the output is compared with it as a whole.
        std::string xml = std::string("<Test.Thing xmi.id = 'r1' >\n  <Test.Thing.name>n</Test.Thing.name>\n") +
                          "  <Test.Thing.other>\n    " + line + "\n  </Test.Thing.other>\n</Test.Thing>\n";
        TestThing first;
        first.setRefTable(doc);
        ASSERT_TRUE(first.internalize(ParsedXml(xml).root(), ""));
        // The stored text is checked between reading and writing, so a failure shows which of the
        // two halves lost the reference.
        EXPECT_STREQ(first.getOther_ref(), reference);
        std::ostringstream out;
        first.externalize(out, 0, 0, nullptr);
        EXPECT_EQ(out.str(), xml);  // character for character
    }
}

}  // namespace
