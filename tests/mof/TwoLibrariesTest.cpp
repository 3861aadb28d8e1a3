// The UML and the MOF library in one process: classes of the same names stay apart, each
// library makes and reads only its own objects, and an object of the other library changes
// nothing and crashes nothing where a MOF class expects one of its own. (This test calls no
// flat function: the two libraries export the same plain names.)
#include <string>

#include "tests/mof/MofTestSupport.h"
#include "tests/uml/UmlTestSupport.h"

namespace {

using umltest::Uml;
using moftest::Mof;

TEST(TwoLibraries, ClassesOfOneNameAreTwoClasses) {
    modeltest::Owned<Uml> umlClass(UMLCreate("Class"));
    modeltest::Owned<Mof> mofClass(MOFCreate("Class"));
    ASSERT_NE(umlClass, nullptr);
    ASSERT_NE(mofClass, nullptr);
    EXPECT_EQ(dynamic_cast<mof::ModelElement*>(umlClass.get()), nullptr);
    EXPECT_EQ(dynamic_cast<uml::ModelElement*>(mofClass.get()), nullptr);
    EXPECT_NE(dynamic_cast<mof::Class*>(mofClass.get()), nullptr);
    EXPECT_TRUE(umlClass->isA("GeneralizableElement"));  // the name alone does not tell them apart
    EXPECT_EQ(UMLCreate("Model:Class"), nullptr);
    EXPECT_EQ(MOFCreate("UML:Class"), nullptr);
    EXPECT_EQ(MOFCreate("Foundation.Core.Class"), nullptr);
    EXPECT_NE(static_cast<ZEL_Context*>(MOFgetContext()), static_cast<ZEL_Context*>(UMLgetContext()));
}

// A UML generalizable element among a MOF element's supertypes answers isA for the class
// name, but it is no GeneralizableElement of this library: it is listed and not followed.
TEST(TwoLibraries, AnotherLibrarysElementIsNotFollowedAsASupertype) {
    modeltest::Document<Mof> document;
    modeltest::Owned<Uml> foreign(UMLCreate("Class"));
    document.enter(*foreign, "U");
    dynamic_cast<uml::GeneralizableElement&>(*foreign).getGeneralization().AddRefTo("never-followed");
    modeltest::Owned<Mof> element(MOFCreate("Class"));
    element->setRefTable(document.table());
    auto& general = dynamic_cast<mof::GeneralizableElement&>(*element);
    general.getSupertypes().AddRefTo("U");
    ZEL_ReferenceColl* all = general.allSupertypes();
    ASSERT_EQ(all->Count(), 1);
    EXPECT_STREQ(all->ItemRef(1), "anid=U");
    EXPECT_EQ(all->ReferencedItem(1), foreign.get());
}

TEST(TwoLibraries, EachLibraryReadsItsOwnElementsAndCountsItsOwnIds) {
    const std::string mofText = "<Model:Package><Model:Namespace.contents><UML:Class/><Model:Class/>"
                                "</Model:Namespace.contents></Model:Package>";
    const std::string umlText = "<UML:Package><UML:Namespace.ownedElement><Model:Class/><UML:Class/>"
                                "</UML:Namespace.ownedElement></UML:Package>";
    for (bool sax : {false, true}) {
        modeltest::Owned<Mof> package = modeltest::readWith<Mof>(mofText, nullptr, sax);
        ASSERT_NE(package, nullptr);
        ZEL_ObjectColl& contents = dynamic_cast<mof::Package&>(*package).getContents();
        ASSERT_EQ(contents.Count(), 1);
        EXPECT_NE(dynamic_cast<mof::Class*>(contents.Item(1)), nullptr);

        modeltest::Owned<Uml> umlPackage = modeltest::readWith<Uml>(umlText, nullptr, sax);
        ASSERT_NE(umlPackage, nullptr);
        ZEL_ObjectColl& owned = dynamic_cast<uml::Namespace&>(*umlPackage).getOwnedElement();
        ASSERT_EQ(owned.Count(), 1);
        EXPECT_NE(dynamic_cast<uml::Class*>(owned.Item(1)), nullptr);
    }
    // Each library gives elements read without an id its own document-local ids.
    testmodel::ParsedXml mofElement("<Model:ModelElement/>"), umlElement("<UML:Element/>");
    modeltest::Owned<Mof> a(MOFCreate("ModelElement")), b(MOFCreate("ModelElement"));
    modeltest::Owned<Uml> c(UMLCreate("Element"));
    ASSERT_TRUE(a->internalize(mofElement.root(), ""));
    ASSERT_TRUE(c->internalize(umlElement.root(), ""));
    ASSERT_TRUE(b->internalize(mofElement.root(), ""));
    const std::string first = a->getXid(), second = b->getXid(), uml = c->getXid();
    EXPECT_EQ(std::stoi(second.substr(3)), std::stoi(first.substr(3)) + 1) << first << " " << second << " " << uml;
}

}  // namespace
