// The exact texts MOF objects write, in both naming forms.
#include <string>

#include "tests/mof/MofTestSupport.h"
#include "typecodes/DalloweFactory.h"

using namespace moftest;

namespace {

// What a new generalizable element writes in form 0, shared by the tests of its derived classes.
// The spacing is part of the expected text: the visibility line has a blank before "/>" and the
// flag lines have none.
const std::string kNewFlags =
    "  <Model.GeneralizableElement.isRoot xmi.value = \"false\"/>\n"
    "  <Model.GeneralizableElement.isLeaf xmi.value = \"false\"/>\n"
    "  <Model.GeneralizableElement.isAbstract xmi.value = \"false\"/>\n"
    "  <Model.GeneralizableElement.visibility xmi.value = \"public_vis\" />\n";
// This line ends with its blank and no line break, for the case where the closing ">" follows
// directly. The same holds for the flags line below it, to which a test adds either ">" or a line
// break and further attributes.
const std::string kNamesLine = "  name = '' annotation = '' ";
const std::string kNewFlagsLine = "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' visibility = 'public_vis' ";

TEST(MofText, AModelElementWithAnEscapedName) {
    Owned object = create("ModelElement");
    as<mof::ModelElement>(object).setName("A & B");
    // A fixed id makes the complete text predictable.
    object->setXid("m1");
    EXPECT_EQ(written(*object, 0),
              "<Model.ModelElement xmi.id = 'm1' >\n"
              "  <Model.ModelElement.name>A &amp; B</Model.ModelElement.name>\n"
              "  <Model.ModelElement.annotation></Model.ModelElement.annotation>\n"
              "</Model.ModelElement>\n");
    // Form 1 puts a colon where form 0 has a dot and moves simple values into the start tag. The
    // ampersand is escaped in the attribute just as in the element.
    EXPECT_EQ(written(*object, 1),
              "<Model:ModelElement xmi.id = 'm1' \n"
              "  name = 'A &amp; B' annotation = '' >\n"
              "</Model:ModelElement>\n");
    // A name that is not simple goes to an element, also in the short form.
    as<mof::ModelElement>(object).setName("two\nlines");
    // The choice is made for each value: the name with its line break moves to an element, with
    // the break written as a character reference, while the annotation remains an attribute.
    EXPECT_EQ(written(*object, 1),
              "<Model:ModelElement xmi.id = 'm1' \n"
              "  annotation = '' >\n"
              "  <Model:ModelElement.name>two&#x000a;lines</Model:ModelElement.name>\n"
              "</Model:ModelElement>\n");
}

// The attribute list of every MOF object counts a value it does not hold: none is closed
// with "/>", and one that was never asked for its id is written without one.
TEST(MofText, NoObjectClosesItsOwnElementShort) {
#define CLASS_NAME(Class, Package) #Class,
    for (const char* name : {MOF_CLASSES(CLASS_NAME)}) {
#undef CLASS_NAME
        Owned object = create(name);
        const std::string text = written(*object, 1);
        const std::string tag = std::string("Model:") + name;
        // The name is followed at once by a blank and a line break, so nothing, not even an id,
        // stands on the first line.
        EXPECT_EQ(text.rfind("<" + tag + " \n", 0), 0u) << text;
        EXPECT_EQ(text.find("xmi.id"), std::string::npos) << text;
        const size_t startTagEnd = text.find('>');  // attribute values hold no ">"
        ASSERT_NE(startTagEnd, std::string::npos) << text;
        EXPECT_NE(text[startTagEnd - 1], '/') << text;
        // The 4 counts the characters around the tag name: "</" before it, ">" and the line break
        // after it. For "Model:Tag" that makes the last 13 characters.
        EXPECT_EQ(text.substr(text.size() - tag.size() - 4), "</" + tag + ">\n") << text;
    }
}

TEST(MofText, AGeneralizableElementWritesItsFlagsAndVisibility) {
    Owned object = create("GeneralizableElement");
    EXPECT_EQ(written(*object, 0),
              "<Model.GeneralizableElement >\n" + kEmptyNames0 + kNewFlags + "</Model.GeneralizableElement>\n");
    EXPECT_EQ(written(*object, 1),
              "<Model:GeneralizableElement \n" + kEmptyNames1 + kNewFlagsLine + ">\n</Model:GeneralizableElement>\n");
    // A value outside the enumeration is an empty literal, in both forms.
    auto& general = as<mof::GeneralizableElement>(object);
    // Set to true, the flag differs from its value in a new object, so the reading test below can
    // tell a value that was read from a default.
    general.setIsAbstract(true);
    general.setVisibility(static_cast<mof::_VisibilityKind>(7));
    EXPECT_NE(written(*object, 0).find("  <Model.GeneralizableElement.isAbstract xmi.value = \"true\"/>\n"
                                       "  <Model.GeneralizableElement.visibility xmi.value = \"\" />\n"),
              std::string::npos);
    EXPECT_NE(written(*object, 1).find("isAbstract = 'true' visibility = '' >"), std::string::npos);
    // and reads back as the first literal.
    for (int32_t form : {0, 1})
        for (Owned& read : readBoth(written(*object, form))) {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(as<mof::GeneralizableElement>(read).getVisibility(), mof::VisibilityKind_public_vis);
            EXPECT_TRUE(as<mof::GeneralizableElement>(read).isAbstract());
        }
}

TEST(MofText, AClassWritesItsSingletonFlagAfterItsBases) {
    Owned object = create("Class");
    object->setXid("c1");
    // The flag that Class adds follows everything inherited, so the shared texts can be used as a
    // prefix.
    EXPECT_EQ(written(*object, 0), "<Model.Class xmi.id = 'c1' >\n" + kEmptyNames0 + kNewFlags +
                                       "  <Model.Class.isSingleton xmi.value = \"false\"/>\n</Model.Class>\n");
    as<mof::Class>(object).setIsSingleton(true);
    // In form 1 the attributes of the derived class begin on a line of their own, hence the line
    // break after the inherited flags.
    EXPECT_EQ(written(*object, 1), "<Model:Class xmi.id = 'c1' \n" + kEmptyNames1 + kNewFlagsLine +
                                       "\n  isSingleton = 'true' >\n</Model:Class>\n");
}

class MofReferenceText : public WithTable {};

// For TypeAlias the outer tag carries its own class name, but the feature is still called
// TypedElement.type: an inherited feature is named after the class that declares it.
TEST_F(MofReferenceText, ATypedElementWritesItsTypeUnderItsOwnFeatureName) {
    target("C1");
    for (const char* name : {"TypedElement", "TypeAlias"}) {
        SCOPED_TRACE(name);
        Owned object = create(name);
        object->setRefTable(table_);
        const std::string tag = std::string("Model:") + name;
        // Without a type neither form writes an empty element or attribute. This has to be checked
        // before the first setType_ref.
        EXPECT_EQ(written(*object, 0).find("TypedElement.type"), std::string::npos);
        EXPECT_EQ(written(*object, 1).find("type ="), std::string::npos);
        as<mof::TypedElement>(object).setType_ref("C1");
        // A simple reference fits into an attribute in form 1; form 0 writes the same reference as
        // an element with xmi.idref.
        EXPECT_EQ(written(*object, 1), "<" + tag + " \n" + kEmptyNames1 + "  type = 'C1' >\n</" + tag + ">\n");
        EXPECT_NE(written(*object, 0).find("  <Model.TypedElement.type>\n"
                                           "    <Model.Classifier xmi.idref = 'C1'/>\n"
                                           "  </Model.TypedElement.type>\n"),
                  std::string::npos);
        // A uuid reference is never simple; this one names nothing here, and is written back so.
        as<mof::TypedElement>(object).setType_ref("uuid=u-1");
        // The "uuid=" prefix selects the attribute xmi.uuidref and is not part of the value
        // written.
        EXPECT_EQ(written(*object, 1), "<" + tag + " \n" + kNamesLine + ">\n"
                                           "  <Model:TypedElement.type>\n"
                                           "    <Model:Classifier xmi.uuidref = 'u-1'/>\n"
                                           "  </Model:TypedElement.type>\n</" + tag + ">\n");
    }
}

TEST_F(MofReferenceText, ALongListOfSupertypesBreaksBeforeEachTwentiethId) {
    Owned object = create("Package");
    object->setRefTable(table_);
    std::string ids;
    for (int i = 1; i <= 45; ++i) {
        const std::string id = "g" + std::to_string(i);
        target(id);
        as<mof::GeneralizableElement>(object).getSupertypes().AddRefTo(id.c_str());
        // The separator in front of an id is a line break when its number is divisible by 20. With
        // 45 ids the breaks stand before g20 and g40, which gives lines of 19, 20 and 6 ids.
        ids += (i == 1 ? "" : i % 20 == 0 ? "\n" : " ") + id;
    }
    EXPECT_EQ(written(*object, 1),
              "<Model:Package \n" + kEmptyNames1 + kNewFlagsLine + "\n  supertypes = '" + ids + "' >\n</Model:Package>\n");
}

TEST_F(MofReferenceText, AListWithOneReferenceThatIsNotSimpleIsAnElement) {
    target("k1");
    Owned object = create("ModelElement");
    object->setRefTable(table_);
    auto& constraints = as<mof::ModelElement>(object).getConstraints();
    // k1 alone would fit into an attribute, but a list is written in one way as a whole, so the
    // uuid reference beside it moves both into the element. Their order is kept.
    constraints.AddRefTo("k1");
    constraints.AddRefTo("uuid=u-k2");
    const std::string text = written(*object, 1);
    EXPECT_EQ(text.find("constraints ="), std::string::npos) << text;
    EXPECT_NE(text.find("  <Model:ModelElement.constraints>\n"
                        "    <Model:Constraint xmi.idref = 'k1'/>\n"
                        "    <Model:Constraint xmi.uuidref = 'u-k2'/>\n"
                        "  </Model:ModelElement.constraints>\n"),
              std::string::npos)
        << text;
}

TEST(MofText, APackageWritesItsPartsInsideTheNamespaceContentsElement) {
    Owned package = create("Package");
    // An empty collection leaves no trace in the text, not even an empty element.
    EXPECT_EQ(written(*package, 1).find("contents"), std::string::npos);
    auto& contents = as<mof::Package>(package).getContents();
    contents.Add(MOFCreate("Class"));
    contents.Add(MOFCreate("DataType"));
    dynamic_cast<mof::ModelElement*>(contents.Item(1))->setName("C");
    dynamic_cast<mof::ModelElement*>(contents.Item(2))->setName("D");
    // The ids are not fixed by the test, so they are asked for and built into the expected text.
    // This must happen before writing, because an object never asked for its id can be written
    // without one.
    const std::string c = contents.Item(1)->getXid(), d = contents.Item(2)->getXid();
    const std::string text = written(*package, 1);
    const size_t start = text.find("  <Model:Namespace.contents>\n    <Model:Class xmi.id = '" + c + "' \n");
    ASSERT_NE(start, std::string::npos) << text;
    // A failed search returns npos, the largest size_t, which is not below the text's size, so the
    // comparison also proves that the text was found. Starting at the first match demands that the
    // DataType follows the Class.
    EXPECT_LT(text.find("    </Model:Class>\n    <Model:DataType xmi.id = '" + d + "' \n", start), text.size());
    const std::string end = "    </Model:DataType>\n  </Model:Namespace.contents>\n</Model:Package>\n";
    // The end is compared exactly, so nothing may stand between the last part and the closing tags
    // of the contents and the package.
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(MofText, ADataTypeWritesItsTypeCodeInEveryForm) {
    Owned object = create("DataType");
    const std::string head0 = "<Model.DataType >\n" + kEmptyNames0 + kNewFlags;
    const std::string head1 = "<Model:DataType \n" + kEmptyNames1 + kNewFlagsLine + ">\n";
    // Even without a type code the element is written, with an XML comment as its content. No line
    // break follows that comment, so the closing tag stands on the same line.
    EXPECT_EQ(written(*object, 0), head0 +
                                       "  <Model.DataType.typeCode>\n"
                                       "    <XMI.CorbaTypeCode>\n"
                                       "<!-- Null CORBA type -->    </XMI.CorbaTypeCode>\n"
                                       "  </Model.DataType.typeCode>\n</Model.DataType>\n");
    as<mof::DataType>(object).getTypeCode().setTC(DalloweCreate("XMI.CorbaTcStruct"));
    // The inner part is the same in both forms: its XMI names keep their dots, and only the
    // typeCode element around it changes its separator.
    const std::string structure =
        "    <XMI.CorbaTypeCode>\n"
        "      <XMI.CorbaTcStruct xmi.tcName = ''>\n"
        "      </XMI.CorbaTcStruct>\n"
        "    </XMI.CorbaTypeCode>\n";
    EXPECT_EQ(written(*object, 0),
              head0 + "  <Model.DataType.typeCode>\n" + structure + "  </Model.DataType.typeCode>\n</Model.DataType>\n");
    EXPECT_EQ(written(*object, 1),
              head1 + "  <Model:DataType.typeCode>\n" + structure + "  </Model:DataType.typeCode>\n</Model:DataType>\n");
    // A negative form takes the short tags but the long value element.
    EXPECT_NE(written(*object, -1).find("<Model:DataType >\n"), std::string::npos);
    // The dot here, against the colon in the start tag just checked, shows that the outer tag and
    // the value element choose their form separately for a negative number.
    EXPECT_NE(written(*object, -1).find("  <Model.DataType.typeCode>\n"), std::string::npos);
}

}  // namespace
