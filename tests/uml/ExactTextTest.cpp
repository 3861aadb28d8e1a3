// The exact texts of the generated pattern, written and read back by both readers.
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/XMIOutputStream.h"
#include "tests/uml/UmlTestSupport.h"

using namespace umltest;
using uml::ModelElement;

namespace {

// In form 1 simple values are attributes on a second, indented line. The space before the first
// line end is part of the text, because the tests compare the whole string.
const char* const kWorkedExample1 =
    "<UML:ModelElement xmi.id = 'X..1' \n"
    "  name = 'A' visibility = 'public' isSpecification = 'false' />\n";

// In form 0 names are long and every value is an element of its own. An enumeration ends in a
// space and "/>", a boolean in "/>" alone, and both spellings have to stay as they are for the
// comparison to hold.
const char* const kWorkedExample0 =
    "<Foundation.Core.ModelElement xmi.id = 'X..1' >\n"
    "  <Foundation.Core.ModelElement.name>A</Foundation.Core.ModelElement.name>\n"
    "  <Foundation.Core.ModelElement.visibility xmi.value = \"public\" />\n"
    "  <Foundation.Core.ModelElement.isSpecification xmi.value = \"false\"/>\n"
    "</Foundation.Core.ModelElement>\n";

// The layout is that of form 0 with the names of form 1: Foundation.Core.ModelElement.name becomes
// UML:ModelElement.name, and the name is still an element.
const char* const kWorkedExampleNegative =
    "<UML:ModelElement xmi.id = 'X..1' >\n"
    "  <UML:ModelElement.name>A</UML:ModelElement.name>\n"
    "  <UML:ModelElement.visibility xmi.value = \"public\" />\n"
    "  <UML:ModelElement.isSpecification xmi.value = \"false\"/>\n"
    "</UML:ModelElement>\n";

// Only the name and the id are set. The visibility 'public' and the 'false' in the expected texts
// are the defaults of a new object, so a changed default breaks all three texts.
Owned workedExample() {
    Owned object(UMLCreate("ModelElement"));
    as<ModelElement>(object).setName("A");
    object->setXid("X..1");
    return object;
}

// The assertion on null leaves only this helper, not the test that called it, and keeps the casts
// below from using a null object. An absent uuid or extension id has to come back as null, not as
// an empty text.
void expectWorkedExample(const Owned& read) {
    ASSERT_NE(read, nullptr);
    auto& element = as<ModelElement>(read);
    EXPECT_STREQ(element.getName(), "A");
    EXPECT_EQ(element.getVisibility(), uml::VisibilityKind_public);
    EXPECT_FALSE(element.isSpecification());
    EXPECT_STREQ(read->getXid(), "X..1");
    EXPECT_EQ(read->getUuid(), nullptr);
    EXPECT_EQ(read->getExtensionID(), nullptr);
}

}  // namespace

TEST(WorkedExample, IsWrittenCharacterForCharacterInEachForm) {
    Owned object = workedExample();
    EXPECT_EQ(written(*object, 1), kWorkedExample1);
    EXPECT_EQ(written(*object, 0), kWorkedExample0);
    // A negative form loses nothing: short names, every value an element.
    EXPECT_EQ(written(*object, -1), kWorkedExampleNegative);
}

TEST(WorkedExample, IsReadBackFromEachFormByBothReaders) {
    for (const char* text : {kWorkedExample1, kWorkedExample0, kWorkedExampleNegative}) {
        // The checks sit in a shared helper, so a failure there would not tell which of the three
        // texts was being read; the trace adds it.
        SCOPED_TRACE(text);
        expectWorkedExample(readDom(text));
        expectWorkedExample(readSax(text));
    }
}

// An element without values is closed at once in the short form. The long form still writes a
// start tag and an end tag, each on its own line.
TEST(ElementAlone, IsOneLineInTheShortFormAndTwoInTheLong) {
    Owned element(UMLCreate("Element"));
    element->setXid("X..1");
    EXPECT_EQ(written(*element, 1), "<UML:Element xmi.id = 'X..1' />\n");
    EXPECT_EQ(written(*element, 0), "<Foundation.Core.Element xmi.id = 'X..1' >\n</Foundation.Core.Element>\n");
}

TEST(ElementAlone, WithoutAStoredIdIsWrittenWithoutOneAndReadWithADocumentLocalId) {
    Owned element(UMLCreate("Element"));
    EXPECT_EQ(written(*element, 1), "<UML:Element />\n");
    // The two declarators are initialised from left to right, so first is read before second. The
    // comparison of their numbers below depends on that order.
    Owned first = readDom("<UML:Element />"), second = readDom("<UML:Element />");
    std::string a = first->getXid(), b = second->getXid();
    // rfind with position 0 can match only at the start, so this tests the prefix. It is an
    // assertion because the number is cut out after these three characters.
    ASSERT_EQ(a.rfind("X..", 0), 0u) << a;
    // The numbering runs on from one reading to the next: if the first element gets X..4, the
    // second gets X..5. No fixed number is expected, since earlier tests in the same process may
    // have used some.
    EXPECT_EQ(std::stoi(b.substr(3)), std::stoi(a.substr(3)) + 1);
}

// An extension id keeps the element open even in the short form, and it travels as the idref of
// the reference inside the block. The lines of the block are not indented, unlike those of other
// nested elements.
TEST(ExtensionBlock, IsAnElementTheDomReaderTakesBack) {
    const std::string expected =
        "<UML:Element xmi.id = 'X..1' >\n"
        "<XMI.extension xmi.extender = 'Korvane.Dav.1' xmi.extenderID = 'korvane'>\n"
        "<XMI.reference xmi.idref = 'e7'/>\n"
        "</XMI.extension>\n"
        "</UML:Element>\n";
    Owned element(UMLCreate("Element"));
    element->setXid("X..1");
    element->setExtensionID("e7");
    EXPECT_EQ(written(*element, 1), expected);
    EXPECT_STREQ(readDom(expected)->getExtensionID(), "e7");
}

TEST(Escaping, IdsUuidsAndExtensionIdsAreEscapedForTheirQuote) {
    Owned element(UMLCreate("Element"));
    element->setXid("a'b");
    element->setUuid("<u>");
    element->setExtensionID("e'7");
    std::string text = written(*element, 1);
    // The quote in a'b has to become &apos; because the attribute is itself in single quotes;
    // written as it is, it would end the value after the a.
    EXPECT_NE(text.find("xmi.id = 'a&apos;b' xmi.uuid = '&lt;u&gt;' "), std::string::npos) << text;
    EXPECT_NE(text.find("<XMI.reference xmi.idref = 'e&apos;7'/>"), std::string::npos) << text;
    // Reading undoes the escaping, so the three held texts come back exactly as they were set.
    Owned read = readDom(text);
    EXPECT_STREQ(read->getXid(), "a'b");
    EXPECT_STREQ(read->getUuid(), "<u>");
    EXPECT_STREQ(read->getExtensionID(), "e'7");
}

// The name leaves the attribute list, so visibility now opens the second line, and the tag stays
// open for the name element. The newline is written as the character reference &#x000a; and the
// DOM reader turns it back into one character.
TEST(Strings, ANewlineIsNotSimpleAndGoesToAnElement) {
    Owned object(UMLCreate("ModelElement"));
    object->setXid("X..1");
    as<ModelElement>(object).setName("a\nb");
    const std::string expected =
        "<UML:ModelElement xmi.id = 'X..1' \n"
        "  visibility = 'public' isSpecification = 'false' >\n"
        "  <UML:ModelElement.name>a&#x000a;b</UML:ModelElement.name>\n"
        "</UML:ModelElement>\n";
    EXPECT_EQ(written(*object, 1), expected);
    EXPECT_STREQ(as<ModelElement>(readDom(expected)).getName(), "a\nb");
}

// A null name is written just like an empty one, and the form decides what the DOM reader makes of
// it: an empty attribute gives null, an empty element gives "". A null name therefore survives a
// round trip through the short form but not through the long one.
TEST(Strings, ANullStringIsAnEmptyAttributeOrAnEmptyElement) {
    Owned object(UMLCreate("ModelElement"));
    object->setXid("X..1");
    std::string short_ = written(*object, 1), long_ = written(*object, 0);
    EXPECT_NE(short_.find("\n  name = '' visibility"), std::string::npos) << short_;
    EXPECT_NE(long_.find("\n  <Foundation.Core.ModelElement.name></Foundation.Core.ModelElement.name>\n"),
              std::string::npos) << long_;
    EXPECT_EQ(as<ModelElement>(readDom(short_)).getName(), nullptr);
    EXPECT_STREQ(as<ModelElement>(readDom(long_)).getName(), "");
}

TEST_F(WithTable, FortyFiveReferencesBreakBeforeTheTwentiethAndFortiethId) {
    Owned object(UMLCreate("ModelElement"));
    object->setXid("X..1");
    object->setRefTable(table_);
    std::string ids;
    for (int i = 1; i <= 45; ++i) {
        std::string id = "d" + std::to_string(i);
        // Each id gets an object in the table first. Without one the reference would not be
        // simple, and the list would be written as elements instead of one attribute.
        target(id);
        as<ModelElement>(object).getClientDependency().AddRefTo(id.c_str());
        // The separator stands before the id, so the line end comes before the 20th and the 40th.
        // The lines hold 19, 20 and 6 ids: d1 to d19, d20 to d39 and d40 to d45.
        if (i > 1) ids += (i == 20 || i == 40) ? '\n' : ' ';
        ids += id;
    }
    const std::string expected = "<UML:ModelElement xmi.id = 'X..1' \n"
                                 "  name = '' visibility = 'public' isSpecification = 'false' \n"
                                 "  clientDependency = '" + ids + "' />\n";
    EXPECT_EQ(written(*object, 1), expected);
    Owned copies[] = {readDom(expected, table_), readSax(expected, table_)};
    for (Owned& read : copies) {
        auto& references = as<ModelElement>(read).getClientDependency();
        ASSERT_EQ(references.Count(), 45);
        // Items are counted from 1, and a plain local id comes back with its prefix, d1 as
        // "anid=d1". The line ends inside the attribute have to separate ids just as spaces do, or
        // d19 and d20 would run together.
        for (int i = 1; i <= 45; ++i) EXPECT_EQ(references.ItemRef(i), "anid=d" + std::to_string(i));
    }
}

// The namespace and the first comment name the same object n1, yet only the namespace stays an
// attribute. The uuid reference beside the comment's n1 takes the whole list, n1 included, out of
// the attributes.
TEST_F(WithTable, AReferenceThatIsNotSimpleMakesTheWholeListAnElement) {
    ZEL_BaseObj* n1 = target("n1");
    Owned object(UMLCreate("ModelElement"));
    object->setRefTable(table_);
    auto& element = as<ModelElement>(object);
    element.setNamespace_ref("n1");
    element.getComment().AddRefTo("n1");
    element.getComment().AddRefTo("uuid=u-9");
    const std::string expected =
        "<UML:ModelElement \n"
        "  name = '' visibility = 'public' isSpecification = 'false' \n"
        "  namespace = 'n1' >\n"
        "  <UML:ModelElement.comment>\n"
        "    <UML:Comment xmi.idref = 'n1'/>\n";
    std::string text = written(*object, 1);
    // Only the beginning is compared. The rest of the text is checked by reading it back below.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    Owned read = readDom(text, table_);
    EXPECT_STREQ(as<ModelElement>(read).getNamespace_ref(), "anid=n1");
    // The table given to the reader resolves the reference to the very object that target() made,
    // not to a copy of it.
    EXPECT_EQ(as<ModelElement>(read).getNamespace(), n1);
    ASSERT_EQ(as<ModelElement>(read).getComment().Count(), 2);
    EXPECT_STREQ(as<ModelElement>(read).getComment().ItemRef(2), "uuid=u-9");
}

TEST(Enumerations, AValueOutOfRangeIsWrittenEmptyAndReadAsTheFirstLiteral) {
    // These lie just past the last visibility literal and just below the first.
    for (int value : {3, -1}) {
        Owned object(UMLCreate("ModelElement"));
        as<ModelElement>(object).setVisibility(static_cast<uml::_VisibilityKind>(value));
        // The setter stores the number unchecked and the getter hands it back. It is lost only in
        // the writing, where 3 becomes an empty literal, and that reads back as public.
        EXPECT_EQ(as<ModelElement>(object).getVisibility(), value);
        std::string short_ = written(*object, 1), long_ = written(*object, 0);
        EXPECT_NE(short_.find(" visibility = '' "), std::string::npos) << short_;
        EXPECT_NE(long_.find("<Foundation.Core.ModelElement.visibility xmi.value = \"\" />"), std::string::npos) << long_;
        for (const std::string& text : {short_, long_}) {
            EXPECT_EQ(as<ModelElement>(readDom(text)).getVisibility(), uml::VisibilityKind_public);
            EXPECT_EQ(as<ModelElement>(readSax(text)).getVisibility(), uml::VisibilityKind_public);
        }
    }
}

namespace {

// The text written onto it, and how long the text was at each flush.
class FlushRecorder : public std::stringbuf {
public:
    // Lengths are kept rather than a count, so that a flush in the wrong place shows up even when
    // the number of flushes is right.
    std::vector<size_t> flushes;

protected:
    // Flushing a stream ends up here. Any result but 0 would count as a failure and set the
    // stream's bad bit, and the check of out.good() would fail.
    int sync() override {
        flushes.push_back(str().size());
        return 0;
    }
};

}  // namespace

// A file's text goes out line by line: every line end is flushed as it is written, and
// nothing else is, in every naming form (attribute lists, references, integers, elements).
TEST_F(WithTable, EveryLineEndIsFlushedWhereItIsWritten) {
    // With these objects in the table, the namespace and the two dependencies are simple and go to
    // attribute lists in form 1.
    target("n1");
    target("d1");
    target("d2");
    Owned object(UMLCreate("Class"));
    object->setXid("c1");
    auto& klass = as<uml::Class>(object);
    // The newline sends the name to an element even in form 1, so that form too has a line with an
    // element's text in it.
    klass.setName("two\nlines");
    klass.setNamespace_ref("n1");
    klass.getClientDependency().AddRefTo("d1");
    klass.getClientDependency().AddRefTo("d2");
    auto* attribute = dynamic_cast<uml::Attribute*>(UMLCreate("Attribute"));
    ASSERT_NE(attribute, nullptr);
    attribute->setXid("a1");
    attribute->setName("size");
    attribute->setOwner_ref("c1");
    // The range brings integers into the text, which are written as attributes in form 1 and as
    // elements in the other two.
    auto* range = dynamic_cast<uml::MultiplicityRange*>(UMLCreate("MultiplicityRange"));
    ASSERT_NE(range, nullptr);
    range->setLower(0);
    range->setUpper(-1);
    attribute->getMultiplicity()->getRange().Add(range);
    klass.getFeature().Add(attribute);
    object->setRefTable(table_);
    for (int32_t form : {1, 0, -1}) {
        SCOPED_TRACE(form);
        FlushRecorder recorder;
        std::ostream out(&recorder);
        object->externalize(out, 0, form, nullptr);
        const std::string text = recorder.str();
        ASSERT_TRUE(out.good());
        EXPECT_EQ(text, written(*object, form));
        std::vector<size_t> lineEnds;
        // The flush comes after the newline is written, so the length to expect is the newline's
        // position plus one: for "ab\n" the newline is at 2 and the length is 3.
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            lineEnds.push_back(at + 1);
        // This keeps the next comparison from passing on two empty lists.
        EXPECT_GT(lineEnds.size(), 5u);
        EXPECT_EQ(recorder.flushes, lineEnds);

        // A text in memory has nothing to flush, and its lines skip the flush; the same
        // stream given another buffer flushes every line end again.
        std::unique_ptr<XMIOutputStream> memory(XMIOutputStream::openMemory());
        ASSERT_NE(memory, nullptr);
        object->externalize(*memory, 0, form, nullptr);
        EXPECT_EQ(std::string(memory->freeze()), text);
        std::unique_ptr<XMIOutputStream> redirected(XMIOutputStream::openMemory());
        ASSERT_NE(redirected, nullptr);
        FlushRecorder other;
        // The stream was opened as one in memory but now writes elsewhere. Whether to flush
        // therefore has to follow from the buffer in use at the time of writing, not from how the
        // stream was opened.
        redirected->rdbuf(&other);
        object->externalize(*redirected, 0, form, nullptr);
        EXPECT_EQ(other.str(), text);
        EXPECT_EQ(other.flushes, lineEnds);
    }
}

// Whether a local id is simple is settled anew in each writing: a table that gains or loses
// the named object between two writings changes where the reference goes.
TEST_F(WithTable, ALocalIdIsLookedUpAgainInEachWriting) {
    Owned object(UMLCreate("ModelElement"));
    object->setXid("X..1");
    object->setRefTable(table_);
    // No object named "later" is in the table yet, so the first writing has to put the reference
    // into an element.
    as<ModelElement>(object).setNamespace_ref("later");
    const std::string placed = "<UML:ModelElement xmi.id = 'X..1' \n"
                               "  name = '' visibility = 'public' isSpecification = 'false' \n"
                               "  namespace = 'later' />\n";
    const std::string unplaced = written(*object, 1);
    EXPECT_NE(unplaced.find("<UML:ModelElement.namespace>"), std::string::npos) << unplaced;
    target("later");
    EXPECT_EQ(written(*object, 1), placed);
    table_->getObjects().Remove("later");
    // The whole text has to equal the first one, so neither the object nor the writer may keep the
    // answer from the writing in between.
    EXPECT_EQ(written(*object, 1), unplaced);
}
