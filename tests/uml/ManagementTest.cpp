// Packages, models, subsystems and their element imports; diagrams and their elements:
// exact texts in both naming forms, and what the two readers take back.
#include <functional>
#include <string>
#include <vector>

#include "tests/uml/UmlTestSupport.h"
#include "uml/UmlFlat.h"

using namespace umltest;
using uml::Diagram;
using uml::DiagramElement;
using uml::ElementImport;
using uml::Package;
using uml::Subsystem;

namespace {

// The object is built through the factory, so the id goes in through the base class and the alias
// through the typed view that as gives. The caller holds the result until it releases it into a
// collection.
Owned import(const char* id, const char* alias) {
    Owned object(UMLCreate("ElementImport"));
    object->setXid(id);
    as<ElementImport>(object).setAlias(alias);
    return object;
}

// Every name of the list is found in the text, each after the one before.
void expectInOrder(const std::string& text, const std::vector<std::string>& names) {
    // The search position only moves forward. With the names a, b and the text "b a", a is found
    // at 2, the search for b starts at 3 and fails, although b stands earlier in the text.
    size_t at = 0;
    for (const std::string& name : names) {
        size_t found = text.find(name, at);
        EXPECT_NE(found, std::string::npos) << name << " after position " << at << " in\n" << text;
        // A missing name leaves the position where it was, so the names after it are still looked
        // for and one failure does not bring on others.
        if (found != std::string::npos) at = found + name.size();
    }
}

// The text is read back by both readers, and each copy writes it again in the same form
// (the first line aside when the original has no id: a reader gives the copy one).
void expectReadBack(const std::string& text, int32_t form, RefTablePtr* table = nullptr) {
    // Only the first line counts, because ids of nested elements say nothing about the outer one.
    // "<UML:Package xmi.id = 'X..1' " is compared whole, while "<UML:ElementImport " loses its
    // first line on both sides. A text without a line break is taken as one line.
    const bool hasId = text.substr(0, text.find('\n')).find("xmi.id") != std::string::npos;
    for (Owned& read : readBoth(text, table)) {
        // A fatal check in a helper leaves only the helper: the calling test goes on with its next
        // case.
        ASSERT_NE(read, nullptr);
        if (hasId)
            EXPECT_EQ(written(*read, form, nullptr), text);
        else
            EXPECT_EQ(afterFirstLine(written(*read, form)), afterFirstLine(text));
    }
}

// An object of the class, given the table and filled by the case, writes the case's text,
// which both readers take back.
struct TextCase {
    // This is only the label shown in a failure's trace, so two cases may share it, as the "new"
    // cases for the two forms do.
    const char* what;
    // 1 selects the short names that begin with UML: and put simple values in attributes; 0
    // selects the long dotted names, where each value has an element of its own.
    int32_t form;
    const char* expected;
    // The default does nothing, so a case for a freshly created object can leave this member out
    // of its braces.
    std::function<void(ZEL_BaseObj&)> fill = [](ZEL_BaseObj&) {};
};

// Each case gets its own new object, so nothing set by one fill reaches the next. The label and
// the form together tell which case failed.
void expectTexts(const char* className, const std::vector<TextCase>& cases, RefTablePtr* table) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        Owned object(UMLCreate(className));
        // The table is in place before the fill runs, so references set by the case belong to an
        // object that already has one.
        object->setRefTable(table);
        c.fill(*object);
        EXPECT_EQ(written(*object, c.form), c.expected);
        // The readers get the expected text, not the one just written, so a writer failure does
        // not change what the reading half is tested on.
        expectReadBack(c.expected, c.form, table);
    }
}

}  // namespace

// ---- Packages, models and subsystems ---------------------------------------------------

TEST(PackageTexts, TheWorkedExampleInEachForm) {
    // The spacing is part of the contract: this line ends in "/> without a blank, while the
    // visibility line of an element import has a blank before its slash.
    const std::string subsystemLong = "  <Model_Management.Subsystem.isInstantiable xmi.value = \"false\"/>\n";
    struct Case {
        const char* className;
        int32_t form;
        // The texts are joined at run time from the shared support strings, so the case has to own
        // them; a plain character pointer would point into a destroyed temporary.
        std::string expected;
    } cases[] = {
        {"Package", 1, "<UML:Package xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Model", 1, "<UML:Model xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "/>\n"},
        {"Subsystem", 1,
         "<UML:Subsystem xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine + "\n  isInstantiable = 'false' />\n"},
        {"Package", 0,
         "<Model_Management.Package xmi.id = 'X..1' >\n" + longModelElement() + longFlags() +
             "</Model_Management.Package>\n"},
        {"Model", 0,
         "<Model_Management.Model xmi.id = 'X..1' >\n" + longModelElement() + longFlags() + "</Model_Management.Model>\n"},
        {"Subsystem", 0,
         "<Model_Management.Subsystem xmi.id = 'X..1' >\n" + longModelElement() + longFlags() + subsystemLong +
             "</Model_Management.Subsystem>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The object made by named lives until the end of this statement, which is long enough for
        // the writer to use it by reference.
        EXPECT_EQ(written(*named(c.className), c.form), c.expected);
        expectReadBack(c.expected, c.form);
        // Equal text alone would not show which class was made. Package and Model differ in
        // nothing but their element name, so the class of each copy is asked for directly.
        for (Owned& read : readBoth(c.expected)) EXPECT_STREQ(read->getClassType(), c.className);
    }
}

TEST(PackageTexts, ImportsComeAfterOwnedElementsOneLevelDeeperInOrder) {
    Owned package = named("Package");
    auto& p = as<Package>(package);
    Owned part(UMLCreate("Element"));
    part->setXid("X..2");
    // Releasing hands the part over to the collection. If the Owned kept it as well, the part
    // would be destroyed once with the package and once here.
    p.getOwnedElement().Add(part.release());
    p.getElementImport().Add(import("i1", "a1").release());
    p.getElementImport().Add(import("i2", "a2").release());
    // One number makes both the id and the alias: "1" gives id i1 and alias a1. The four leading
    // blanks put the import one level below the elementImport wrapper, which itself stands two
    // blanks in.
    auto importLong = [](const std::string& n) {
        return "    <Model_Management.ElementImport xmi.id = 'i" + n + "' >\n"
               "      <Model_Management.ElementImport.visibility xmi.value = \"public\" />\n"
               "      <Model_Management.ElementImport.alias>a" + n + "</Model_Management.ElementImport.alias>\n"
               "    </Model_Management.ElementImport>\n";
    };
    // The package's own values come first, then the owned elements, then the imports in the order
    // they were added. The outer id makes the read-back compare this text whole, including the ids
    // and indentation of the nested parts.
    const std::string expected = "<Model_Management.Package xmi.id = 'X..1' >\n" + longModelElement() + longFlags() +
                                 "  <Foundation.Core.Namespace.ownedElement>\n"
                                 "    <Foundation.Core.Element xmi.id = 'X..2' >\n"
                                 "    </Foundation.Core.Element>\n"
                                 "  </Foundation.Core.Namespace.ownedElement>\n"
                                 "  <Model_Management.Package.elementImport>\n" +
                                 importLong("1") + importLong("2") +
                                 "  </Model_Management.Package.elementImport>\n"
                                 "</Model_Management.Package>\n";
    EXPECT_EQ(written(*package, 0), expected);
    expectReadBack(expected, 0);
}

TEST(PackageTexts, AModelInTheShortFormHoldsItsImportsUnderPackagesName) {
    // The import collection belongs to Package, and a Model is reached through that base. This is
    // why the wrapper below carries Package's name inside a UML:Model element.
    Owned model = named("Model");
    as<Package>(model).getElementImport().Add(import("i1", "a1").release());
    // With something nested to follow, the start tag ends in a plain > on its own line; the
    // childless texts above close with /> on the line of the last attributes.
    const std::string expected = "<UML:Model xmi.id = 'X..1' \n" + kNameLine + "\n" + kFlagsLine +
                                 ">\n"
                                 "  <UML:Package.elementImport>\n"
                                 "    <UML:ElementImport xmi.id = 'i1' \n"
                                 "      visibility = 'public' alias = 'a1' />\n"
                                 "  </UML:Package.elementImport>\n"
                                 "</UML:Model>\n";
    EXPECT_EQ(written(*model, 1), expected);
    expectReadBack(expected, 1);
}

TEST(PackageTexts, ASubsystemWritesItsCompositionsInItsBasesOrder) {
    Owned subsystem = named("Subsystem");
    auto& s = as<Subsystem>(subsystem);
    // The four collections are filled in an order unlike the expected one: feature, import, owned
    // element, template parameter. A writer that followed the order of the calls would fail here.
    s.getFeature().Add(UMLCreate("Element"));
    s.getElementImport().Add(import("i1", "a1").release());
    s.getOwnedElement().Add(UMLCreate("Element"));
    s.getTemplateParameter().Add(UMLCreate("TemplateParameter"));
    s.setIsInstantiable(true);
    for (int32_t form : {1, 0}) {
        const std::string text = written(*subsystem, form);
        const std::string path = form ? "UML:" : "Model_Management.";
        const std::string core = form ? "UML:" : "Foundation.Core.";
        // The closing > ends each name exactly, so a longer name that starts the same way cannot
        // match. The first hit for a wrapper is its start tag, and the next name must come after
        // that.
        expectInOrder(text, {core + "ModelElement.templateParameter>", core + "Namespace.ownedElement>",
                             path + "Package.elementImport>", core + "Classifier.feature>"});
        // The two forms write the flag differently: the short one as a single-quoted attribute,
        // the long one as an element with a double-quoted xmi.value.
        EXPECT_NE(text.find(form ? "isInstantiable = 'true'" : "isInstantiable xmi.value = \"true\"/>"),
                  std::string::npos) << text;
        expectReadBack(text, form);
    }
}

// Loose text between the tags and an element of an unknown class are both passed over without
// spoiling the read, so of the three things inside the wrapper one import remains.
TEST(PackageReading, AnImportFeatureTakesOnlyTheElementsItCanMake) {
    const char* text =
        "<UML:Package xmi.id = 'P'><UML:Package.elementImport>\n"
        "  text <UML:ElementImport xmi.id = 'i1' alias = 'a'/><UML:NoSuchClass/>\n"
        "</UML:Package.elementImport></UML:Package>";
    for (Owned& read : readBoth(text)) {
        auto& imports = as<Package>(read).getElementImport();
        // The count is a fatal check because the next line takes the item without testing that it
        // exists. Collections count from 1, so Item(1) is the first.
        ASSERT_EQ(imports.Count(), 1);
        auto* first = dynamic_cast<ElementImport*>(imports.Item(1));
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->getAlias(), "a");
        EXPECT_EQ(first->getPackage_ref(), nullptr);  // adding it names no package
    }
}

// The wrapper fills in nothing, but a package named by the import's own attribute is kept. The
// plain id Q is stored with its kind in front, as anid=Q.
TEST(PackageReading, AnImportKeepsThePackageItsOwnElementNames) {
    const char* text =
        "<UML:Package xmi.id = 'P'><UML:Package.elementImport>"
        "<UML:ElementImport package = 'Q'/>"
        "</UML:Package.elementImport></UML:Package>";
    for (Owned& read : readBoth(text)) {
        auto& imports = as<Package>(read).getElementImport();
        ASSERT_EQ(imports.Count(), 1);
        // The cast to a reference throws when the item is of another class, so a wrong class fails
        // the test here instead of being read through a null pointer.
        EXPECT_STREQ(dynamic_cast<ElementImport&>(*imports.Item(1)).getPackage_ref(), "anid=Q");
    }
}

// The comparison is exact and minds the case, so TRUE and 1 both count as false. In the last case
// the attribute first sets true and the child element's empty value then sets false: the later
// value wins.
TEST(SubsystemReading, InstantiableExactlyForTrue) {
    struct Case {
        const char* text;
        bool instantiable;
    } cases[] = {
        {"<UML:Subsystem isInstantiable = 'true'/>", true},
        {"<UML:Subsystem isInstantiable = 'TRUE'/>", false},
        {"<UML:Subsystem isInstantiable = '1'/>", false},
        {"<Model_Management.Subsystem><Model_Management.Subsystem.isInstantiable xmi.value = 'true'/>"
         "</Model_Management.Subsystem>",
         true},
        {"<UML:Subsystem isInstantiable = 'true'><UML:Subsystem.isInstantiable xmi.value = ''/></UML:Subsystem>",
         false},
    };
    for (const Case& c : cases)
        for (Owned& read : readBoth(c.text)) EXPECT_EQ(as<Subsystem>(read).isInstantiable(), c.instantiable) << c.text;
    // One object takes all three values in turn. Since true comes first, the following false has
    // to change a set flag, not just leave the starting value alone.
    Owned object(UMLCreate("Subsystem"));
    for (const char* value : {"true", "false", "True"}) {
        // The result tells that the feature was accepted, not what its value became: it is true
        // for "false" and "True" as well, though both leave the flag off.
        EXPECT_TRUE(object->storeValue(u"isInstantiable", xmltext::toWide(value).c_str(), nullptr));
        EXPECT_EQ(as<Subsystem>(object).isInstantiable(), std::string(value) == "true") << value;
    }
}

// ---- Element imports -------------------------------------------------------------------

class ImportTexts : public WithTable {};

// A value with a line break cannot stay in the attribute list of the short form: it moves to a
// child element, with the break written as &#x000a;. A plain id goes into an attribute, while a
// reference such as uuid=u-1 needs a child element with xmi.uuidref.
TEST_F(ImportTexts, EachFormWithAndWithoutItsReferences) {
    target("P1");
    target("E1");
    // The short and the long case share this fill, so the two texts describe the same pair of
    // references; only the short one adds an alias.
    auto both = [](ZEL_BaseObj& o) {
        setPackage_ref(&o, "P1");
        setModelElement_ElementImport_ref(&o, "E1");
    };
    expectTexts("ElementImport", {
        {"new", 1, "<UML:ElementImport \n  visibility = 'public' alias = '' />\n"},
        {"new", 0,
         "<Model_Management.ElementImport >\n"
         "  <Model_Management.ElementImport.visibility xmi.value = \"public\" />\n"
         "  <Model_Management.ElementImport.alias></Model_Management.ElementImport.alias>\n"
         "</Model_Management.ElementImport>\n"},
        {"an alias with a line break", 1,
         "<UML:ElementImport \n"
         "  visibility = 'public' >\n"
         "  <UML:ElementImport.alias>a&#x000a;b</UML:ElementImport.alias>\n"
         "</UML:ElementImport>\n",
         [](ZEL_BaseObj& o) { setAlias(&o, "a\nb"); }},
        {"a simple package", 1, "<UML:ElementImport \n  visibility = 'public' alias = '' \n  package = 'P1' />\n",
         [](ZEL_BaseObj& o) { setPackage_ref(&o, "P1"); }},
        {"both references", 1,
         "<UML:ElementImport \n  visibility = 'public' alias = 'it&apos;s' \n  package = 'P1' modelElement = 'E1' />\n",
         [both](ZEL_BaseObj& o) {
             both(o);
             // Attributes are written in single quotes, so the apostrophe has to go out as &apos;
             // or it would end the value early.
             setAlias(&o, "it's");
         }},
        {"both references", 0,
         "<Model_Management.ElementImport >\n"
         "  <Model_Management.ElementImport.visibility xmi.value = \"public\" />\n"
         "  <Model_Management.ElementImport.alias></Model_Management.ElementImport.alias>\n"
         "  <Model_Management.ElementImport.package>\n"
         "    <Model_Management.Package xmi.idref = 'P1'/>\n"
         "  </Model_Management.ElementImport.package>\n"
         "  <Model_Management.ElementImport.modelElement>\n"
         "    <Foundation.Core.ModelElement xmi.idref = 'E1'/>\n"
         "  </Model_Management.ElementImport.modelElement>\n"
         "</Model_Management.ElementImport>\n",
         both},
        {"a reference that is not simple", 1,
         "<UML:ElementImport \n"
         "  visibility = 'public' alias = '' >\n"
         "  <UML:ElementImport.modelElement>\n"
         "    <UML:ModelElement xmi.uuidref = 'u-1'/>\n"
         "  </UML:ElementImport.modelElement>\n"
         "</UML:ElementImport>\n",
         [](ZEL_BaseObj& o) { setModelElement_ElementImport_ref(&o, "uuid=u-1"); }},
    }, table_);
}

// 7 names no visibility. The setter stores it unchanged and the getter returns it, but neither
// form has a word for it, so both write an empty value and still keep the attribute or element in
// place.
TEST_F(ImportTexts, AVisibilityOutOfRangeIsKeptAndWrittenEmpty) {
    Owned object(UMLCreate("ElementImport"));
    setVisibility_ElementImport(object.get(), 7);
    EXPECT_EQ(getVisibility_ElementImport(object.get()), 7);
    const std::string text = written(*object, 0);
    EXPECT_NE(text.find("<Model_Management.ElementImport.visibility xmi.value = \"\" />\n"), std::string::npos) << text;
    EXPECT_NE(written(*object, 1).find(" visibility = '' "), std::string::npos);
}

// Words are matched exactly, so "Private" leaves the starting value, public. A list inside the
// attribute, 'a b', yields its first name, anid=a, whereas of two child elements the second
// replaces the first and leaves uuid=b.
TEST(ImportReading, VisibilityAndTheLastOfSeveralReferences) {
    struct Case {
        const char* text;
        uml::_VisibilityKind visibility;
        // Null stands for no reference at all. EXPECT_STREQ takes two null pointers as equal and a
        // null as different from an empty string, so the cases without a reference need no branch
        // of their own.
        const char* modelElement;
    } cases[] = {
        {"<UML:ElementImport visibility = 'private'/>", uml::VisibilityKind_private, nullptr},
        {"<UML:ElementImport visibility = 'Private'/>", uml::VisibilityKind_public, nullptr},
        {"<Model_Management.ElementImport><Model_Management.ElementImport.visibility xmi.value = 'protected'/>"
         "</Model_Management.ElementImport>",
         uml::VisibilityKind_protected, nullptr},
        {"<UML:ElementImport modelElement = 'a b'/>", uml::VisibilityKind_public, "anid=a"},
        {"<UML:ElementImport><UML:ElementImport.modelElement><UML:Class xmi.idref = 'a'/>"
         "<UML:Class xmi.uuidref = 'b'/></UML:ElementImport.modelElement></UML:ElementImport>",
         uml::VisibilityKind_public, "uuid=b"},
    };
    for (const Case& c : cases) {
        for (Owned& read : readBoth(c.text)) {
            auto& i = as<ElementImport>(read);
            EXPECT_EQ(i.getVisibility(), c.visibility) << c.text;
            EXPECT_STREQ(i.getModelElement_ref(), c.modelElement) << c.text;
        }
    }
}

// ---- Diagrams and their elements -------------------------------------------------------

class DiagramTexts : public WithTable {};

// The owner is written after the four texts in both forms. In the short form a style with a line
// break leaves the attributes and becomes a child, while the other three stay where they were.
TEST_F(DiagramTexts, ADiagramInEachForm) {
    target("M1");
    expectTexts("Diagram", {
        {"new", 1, "<UML:Diagram \n  name = '' toolName = '' diagramType = '' style = '' />\n"},
        {"new", 0,
         "<Diagramming.Diagram >\n"
         "  <Diagramming.Diagram.name></Diagramming.Diagram.name>\n"
         "  <Diagramming.Diagram.toolName></Diagramming.Diagram.toolName>\n"
         "  <Diagramming.Diagram.diagramType></Diagramming.Diagram.diagramType>\n"
         "  <Diagramming.Diagram.style></Diagramming.Diagram.style>\n"
         "</Diagramming.Diagram>\n"},
        {"a style with a line break", 1,
         "<UML:Diagram \n"
         "  name = '' toolName = '' diagramType = '' >\n"
         "  <UML:Diagram.style>a&#x000a;b</UML:Diagram.style>\n"
         "</UML:Diagram>\n",
         [](ZEL_BaseObj& o) { setStyle(&o, "a\nb"); }},
        {"a simple owner", 1, "<UML:Diagram \n  name = '' toolName = '' diagramType = '' style = '' \n  owner = 'M1' />\n",
         [](ZEL_BaseObj& o) { setOwner_Diagram_ref(&o, "M1"); }},
        {"texts and an owner", 0,
         "<Diagramming.Diagram >\n"
         "  <Diagramming.Diagram.name>Main</Diagramming.Diagram.name>\n"
         "  <Diagramming.Diagram.toolName>T</Diagramming.Diagram.toolName>\n"
         "  <Diagramming.Diagram.diagramType>Class</Diagramming.Diagram.diagramType>\n"
         "  <Diagramming.Diagram.style>s</Diagramming.Diagram.style>\n"
         "  <Diagramming.Diagram.owner>\n"
         "    <Foundation.Core.ModelElement xmi.idref = 'M1'/>\n"
         "  </Diagramming.Diagram.owner>\n"
         "</Diagramming.Diagram>\n",
         [](ZEL_BaseObj& o) {
             // Name and owner have flat functions with the class in their names, while toolName,
             // diagramType and style go by the bare feature name.
             setName_Diagram(&o, "Main");
             setToolName(&o, "T");
             setDiagramType(&o, "Class");
             setStyle(&o, "s");
             setOwner_Diagram_ref(&o, "M1");
         }},
    }, table_);
}

// Geometry comes before style as an attribute, but once it holds a line break it is written after
// it: the remaining attributes finish the start tag first, and the child element follows.
TEST_F(DiagramTexts, ADiagramElementInEachForm) {
    target("D1");
    expectTexts("DiagramElement", {
        {"new", 1, "<UML:DiagramElement \n  geometry = '' style = '' />\n"},
        {"new", 0,
         "<Diagramming.DiagramElement >\n"
         "  <Diagramming.DiagramElement.geometry></Diagramming.DiagramElement.geometry>\n"
         "  <Diagramming.DiagramElement.style></Diagramming.DiagramElement.style>\n"
         "</Diagramming.DiagramElement>\n"},
        {"a geometry with a line break", 1,
         "<UML:DiagramElement \n"
         "  style = '' >\n"
         "  <UML:DiagramElement.geometry>1&#x000a;2</UML:DiagramElement.geometry>\n"
         "</UML:DiagramElement>\n",
         [](ZEL_BaseObj& o) { setGeometry(&o, "1\n2"); }},
        {"a simple diagram", 1, "<UML:DiagramElement \n  geometry = '0 0 10 10' style = 'bold' \n  diagram = 'D1' />\n",
         [](ZEL_BaseObj& o) {
             setGeometry(&o, "0 0 10 10");
             // A diagram element's style has its own setter. The plain setStyle belongs to Diagram
             // and would leave this object's style unset.
             setStyle_DiagramElement(&o, "bold");
             setDiagram_ref(&o, "D1");
         }},
        {"a diagram", 0,
         "<Diagramming.DiagramElement >\n"
         "  <Diagramming.DiagramElement.geometry></Diagramming.DiagramElement.geometry>\n"
         "  <Diagramming.DiagramElement.style></Diagramming.DiagramElement.style>\n"
         "  <Diagramming.DiagramElement.diagram>\n"
         "    <Diagramming.Diagram xmi.idref = 'D1'/>\n"
         "  </Diagramming.DiagramElement.diagram>\n"
         "</Diagramming.DiagramElement>\n",
         [](ZEL_BaseObj& o) { setDiagram_ref(&o, "D1"); }},
    }, table_);
}

// The first line has an id, so the copies can be compared with the whole text. The element's
// values stand at six blanks, two for each of the levels around them.
TEST_F(DiagramTexts, ElementsAreWrittenOneLevelDeeperAndKeepTheirOwnDiagram) {
    Owned diagram(UMLCreate("Diagram"));
    diagram->setXid("D1");
    as<Diagram>(diagram).setName("Main");
    ZEL_BaseObj* element = UMLCreate("DiagramElement");
    element->setXid("E1");
    // The raw pointer passes to the collection here; from now on the diagram destroys the element,
    // so nothing else may hold it as owner.
    as<Diagram>(diagram).getElement().Add(element);
    const std::string expected =
        "<UML:Diagram xmi.id = 'D1' \n"
        "  name = 'Main' toolName = '' diagramType = '' style = '' >\n"
        "  <UML:Diagram.element>\n"
        "    <UML:DiagramElement xmi.id = 'E1' \n"
        "      geometry = '' style = '' />\n"
        "  </UML:Diagram.element>\n"
        "</UML:Diagram>\n";
    EXPECT_EQ(written(*diagram, 1), expected);
    for (Owned& read : readBoth(expected, table_)) {
        auto& elements = as<Diagram>(read).getElement();
        ASSERT_EQ(elements.Count(), 1);
        // Being nested in a diagram does not fill in the element's own diagram reference. This is
        // the opposite of a diagram inside ownedDiagram, which does get its owner from its place.
        EXPECT_EQ(dynamic_cast<DiagramElement&>(*elements.Item(1)).getDiagram_ref(), nullptr);
        EXPECT_EQ(written(*read, 1), expected);
    }
}

// The place in the document beats the attribute: in the second case the diagram says owner =
// 'other' and still ends with anid=M1. A Class, a Package and a plain ModelElement all pass their
// id on in this way.
TEST(DiagramReading, ADiagramInsideAnElementsOwnedDiagramNamesThatElementAsItsOwner) {
    struct Case {
        const char* text;
        const char* owner;  // null: the owning element's id, whatever the reader gave it
    } cases[] = {
        {"<UML:Class xmi.id = 'M1'><UML:ModelElement.ownedDiagram><UML:Diagram/>"
         "</UML:ModelElement.ownedDiagram></UML:Class>",
         "anid=M1"},
        {"<Model_Management.Package xmi.id = 'M1'><Foundation.Core.ModelElement.ownedDiagram>"
         "<Diagramming.Diagram owner = 'other'/></Foundation.Core.ModelElement.ownedDiagram>"
         "</Model_Management.Package>",
         "anid=M1"},
        {"<UML:ModelElement><UML:ModelElement.ownedDiagram><UML:Diagram/>"
         "</UML:ModelElement.ownedDiagram></UML:ModelElement>",
         nullptr},
    };
    for (const Case& c : cases) {
        for (Owned& read : readBoth(c.text)) {
            auto& diagrams = as<uml::ModelElement>(read).getOwnedDiagram();
            ASSERT_EQ(diagrams.Count(), 1) << c.text;
            // The third case has no id in its text, so the expected owner is built from the id the
            // reader made up for that copy. It may differ between the two readers, hence the
            // lookup inside the loop.
            const std::string owner = c.owner ? c.owner : std::string("anid=") + read->getXid();
            EXPECT_STREQ(dynamic_cast<Diagram&>(*diagrams.Item(1)).getOwner_ref(), owner.c_str()) << c.text;
        }
    }
    // At the top of a document a diagram keeps the owner its own element names.
    for (Owned& read : readBoth("<UML:Diagram owner = 'E9'/>")) EXPECT_STREQ(as<Diagram>(read).getOwner_ref(), "anid=E9");
}

// ---- Type tests, kinds of child elements, flat functions -------------------------------

TEST(ManagementClasses, TypeTestsAndPackageNames) {
    // Names are matched with their case, so "package" is not "Package". A class answers to its
    // bases but not to its siblings: a Model is a Package and no Subsystem, while a Subsystem is
    // both a Package and a Classifier.
    struct Case {
        const char* className;
        const char* name;
        bool is;
    } cases[] = {
        {"Package", "Package", true},           {"Package", "GeneralizableElement", true},
        {"Package", "Namespace", true},         {"Package", "ZEL_BaseObj", true},
        {"Package", "package", false},          {"Package", "Classifier", false},
        {"Model", "Model", true},               {"Model", "Package", true},
        {"Model", "Subsystem", false},          {"Subsystem", "Package", true},
        {"Subsystem", "Classifier", true},      {"Subsystem", "Namespace", true},
        {"Diagram", "PresentationElement", true}, {"Diagram", "ModelElement", false},
        {"DiagramElement", "Element", true},    {"DiagramElement", "Diagram", false},
        {"ElementImport", "ZEL_BaseObj", true}, {"ElementImport", "ModelElement", false},
        {"ElementImport", "Element", false},
    };
    for (const Case& c : cases) {
        Owned object(UMLCreate(c.className));
        EXPECT_EQ(object->isA(c.name), c.is) << c.className << " isA " << c.name;
    }
    // The temporary Owned lives until the whole comparison is done, so the object is still there
    // when its package name is read.
    for (const char* name : {"Package", "Model", "Subsystem"})
        EXPECT_STREQ(as<uml::Element>(Owned(UMLCreate(name))).getPackageName(), "Model_Management") << name;
    for (const char* name : {"Diagram", "DiagramElement"})
        EXPECT_STREQ(as<uml::Element>(Owned(UMLCreate(name))).getPackageName(), "Diagramming") << name;
    // The import is a value: it starts with its base part.
    Owned object(UMLCreate("ElementImport"));
    EXPECT_STREQ(as<ElementImport>(object).getPackageName(), "Model_Management");
    EXPECT_EQ(static_cast<void*>(object.get()), static_cast<void*>(&as<ElementImport>(object)));
}

// Both prefixes give the same kind, but the middle part has to be the class that declares the
// feature. A Model therefore knows UML:Package.elementImport and not UML:Model.elementImport, and
// a Diagram knows PresentationElement.subject but no ModelElement.name.
TEST(ManagementClasses, TheKindOfEachChildElement) {
    expectKinds({
        {"Package", u"Model_Management.Package.elementImport", ZEL_BaseObj::CompositeRef},
        {"Package", u"UML:Namespace.ownedElement", ZEL_BaseObj::CompositeRef},
        {"Model", u"UML:Package.elementImport", ZEL_BaseObj::CompositeRef},
        {"Model", u"UML:Model.elementImport", ZEL_BaseObj::UnknownKind},
        {"Subsystem", u"UML:Package.elementImport", ZEL_BaseObj::CompositeRef},
        {"Subsystem", u"UML:Classifier.feature", ZEL_BaseObj::CompositeRef},
        {"Subsystem", u"UML:Subsystem.isInstantiable", ZEL_BaseObj::ScalarValuedAtt},
        {"Subsystem", u"Model_Management.Subsystem.isInstantiable", ZEL_BaseObj::ScalarValuedAtt},
        {"ElementImport", u"Model_Management.ElementImport.visibility", ZEL_BaseObj::ScalarValuedAtt},
        {"ElementImport", u"UML:ElementImport.alias", ZEL_BaseObj::ScalarValuedAtt},
        {"ElementImport", u"UML:ElementImport.package", ZEL_BaseObj::NonCompositeRef},
        {"ElementImport", u"Model_Management.ElementImport.modelElement", ZEL_BaseObj::NonCompositeRef},
        {"ElementImport", u"UML:ModelElement.name", ZEL_BaseObj::UnknownKind},
        {"Diagram", u"UML:Diagram.name", ZEL_BaseObj::ScalarValuedAtt},
        {"Diagram", u"Diagramming.Diagram.style", ZEL_BaseObj::ScalarValuedAtt},
        {"Diagram", u"UML:Diagram.owner", ZEL_BaseObj::NonCompositeRef},
        {"Diagram", u"Diagramming.Diagram.element", ZEL_BaseObj::CompositeRef},
        {"Diagram", u"UML:PresentationElement.subject", ZEL_BaseObj::NonCompositeRef},
        {"Diagram", u"UML:ModelElement.name", ZEL_BaseObj::UnknownKind},
        {"DiagramElement", u"UML:DiagramElement.geometry", ZEL_BaseObj::ScalarValuedAtt},
        {"DiagramElement", u"Diagramming.DiagramElement.diagram", ZEL_BaseObj::NonCompositeRef},
        {"DiagramElement", u"UML:Diagram.style", ZEL_BaseObj::UnknownKind},
    });
}

// A getter called on null or on an object of another class returns null or 0, and a setter called
// on another class changes nothing. Callers can therefore pass any object without testing its
// class first.
TEST(ManagementFlat, EachFunctionAnswersForItsOwnClassOnly) {
    Owned model(UMLCreate("Model")), klass(UMLCreate("Class")), subsystem(UMLCreate("Subsystem"));
    Owned diagram(UMLCreate("Diagram")), element(UMLCreate("DiagramElement")), imported(UMLCreate("ElementImport"));
    // The address is compared, not the contents: the flat function has to return the object's own
    // collection, so that additions through it reach the object.
    EXPECT_EQ(getElementImport_Package(model.get()), &as<Package>(model).getElementImport());
    EXPECT_EQ(getElementImport_Package(subsystem.get()), &as<Package>(subsystem).getElementImport());
    EXPECT_EQ(getElementImport_Package(klass.get()), nullptr);
    EXPECT_EQ(getElementImport_Package(nullptr), nullptr);

    // Any value other than 0 sets the flag, and it is read back as 1, so 2 does not survive.
    setIsInstantiable(subsystem.get(), 2);
    EXPECT_EQ(isInstantiable(subsystem.get()), 1);
    setIsInstantiable(model.get(), 1);
    EXPECT_EQ(isInstantiable(model.get()), 0);

    // The two style features are different features of different classes.
    setStyle(diagram.get(), "d");
    setStyle_DiagramElement(element.get(), "e");
    // These two calls cross the classes on purpose. The checks below see "d" and "e" unchanged,
    // which shows that neither call touched the style of the other class.
    setStyle(element.get(), "x");
    setStyle_DiagramElement(diagram.get(), "x");
    EXPECT_STREQ(getStyle(diagram.get()), "d");
    EXPECT_STREQ(getStyle_DiagramElement(element.get()), "e");
    EXPECT_EQ(getStyle(element.get()), nullptr);
    EXPECT_EQ(getStyle_DiagramElement(diagram.get()), nullptr);
    EXPECT_EQ(getName_Diagram(klass.get()), nullptr);
    EXPECT_EQ(getElement(diagram.get()), &as<Diagram>(diagram).getElement());
    EXPECT_EQ(getElement(element.get()), nullptr);

    // The form of the name decides the prefix: http:x is stored as a pointer, pntr=http:x, while
    // the bare m1 further down becomes anid=m1.
    setOwner_Diagram_ref(diagram.get(), "http:x");
    EXPECT_STREQ(getOwner_Diagram_ref(diagram.get()), "pntr=http:x");
    EXPECT_EQ(getOwner_Diagram(diagram.get()), nullptr);  // no table
    setModelElement_ElementImport_ref(imported.get(), "m1");
    EXPECT_STREQ(getModelElement_ElementImport_ref(imported.get()), "anid=m1");
    setModelElement_ElementImport_ref(element.get(), "m1");
    EXPECT_EQ(getModelElement_ElementImport_ref(element.get()), nullptr);

    setAlias(imported.get(), "alias");
    // The buffer starts filled with question marks, so any byte the function left alone would show
    // up in the comparison.
    char buffer[4] = {'?', '?', '?', '?'};
    // The result is the full length of the alias, 5, although only 4 characters fit. A caller can
    // see from it that the text was cut.
    EXPECT_EQ(VBgetAlias(imported.get(), buffer, sizeof buffer), 5);
    // All four bytes hold text and no terminator is added, so the string has to be built with an
    // explicit length.
    EXPECT_EQ(std::string(buffer, 4), "alia");
    EXPECT_EQ(VBgetAlias(diagram.get(), buffer, sizeof buffer), 0);
}

TEST_F(WithTable, ManagementReferencesResolveThroughTheTable) {
    ZEL_BaseObj* p1 = target("P1");
    Owned imported(UMLCreate("ElementImport")), element(UMLCreate("DiagramElement"));
    // Resolving needs the table on the object that holds the reference; without one, a reference
    // that is set still resolves to null.
    for (ZEL_BaseObj* object : {imported.get(), element.get()}) object->setRefTable(table_);
    setPackage_ref(imported.get(), "P1");
    setDiagram_ref(element.get(), "P1");
    EXPECT_EQ(getPackage(imported.get()), p1);
    EXPECT_EQ(getDiagram(element.get()), p1);
    // Setting a reference replaces the former one. The new name has no entry in the table, so the
    // result goes back to null and the earlier P1 is not remembered.
    setPackage_ref(imported.get(), "uuid=none");
    EXPECT_EQ(getPackage(imported.get()), nullptr);
}

// The ownership is two levels deep: the package holds two imports and a diagram, and the diagram
// holds an element. One destroy call on the package has to reach them all.
TEST(ManagementDestroy, APackageDestroysItsImportsAndADiagramItsElements) {
    Owned package(UMLCreate("Package"));
    as<Package>(package).getElementImport().Add(UMLCreate("ElementImport"));
    as<Package>(package).getElementImport().Add(UMLCreate("ElementImport"));
    ZEL_BaseObj* diagram = UMLCreate("Diagram");
    dynamic_cast<Diagram&>(*diagram).getElement().Add(UMLCreate("DiagramElement"));
    as<uml::ModelElement>(package).getOwnedDiagram().Add(diagram);
    // The Owned gives the package up first, because UMLDestroy is then the only one to destroy it;
    // otherwise it would be destroyed again at the end of the test.
    UMLDestroy(package.release());  // the sanitizer build sees any part left behind
}
