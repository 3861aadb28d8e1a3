// The UML and the MOF library in one process: classes of the same names stay apart, each
// library makes and reads only its own objects, and an object of the other library changes
// nothing and crashes nothing where a MOF class expects one of its own. The two libraries
// export the same plain names, and so do the type-code library and the runtime: this test
// reaches flat functions only through dlsym on each library's handle.
#include <dlfcn.h>

#include <sstream>
#include <string>

#include "runtime/ExportInterface.h"
#include "runtime/XMIFrame.h"
#include "tests/mof/MofTestSupport.h"
#include "tests/support/LoadedLibrary.h"
#include "tests/uml/UmlTestSupport.h"
#include "typecodes/Dallowe.h"
#include "typecodes/DalloweFlat.h"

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

// A whole document of one library read through the other's context: the event-driven reader
// makes nothing and says so (the first element, where its start tag ends), the DOM reader
// answers no item for it.
template <class Reading>
void expectOtherLibrarysDocument(const std::string& content, const std::string& record) {
    xmitest::TempDir dir;
    const std::string path = dir.write("doc.xml", xmitest::document(content));
    ZEL_Context& context = Reading::context();
    context.PushRefTable(context.CreateRefTable("", ""));
    {
        modeltest::Owner<Reading> owner;
        xmitest::Reader sax(initializeImportSax(path.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr));
        const char* reason = nullptr;
        int32_t code = 0, line = 0, column = 0;
        GetParseError(sax.get(), nullptr, &reason, &code, &line, &column);
        EXPECT_EQ(importParseOK(sax.get()), 0);
        EXPECT_EQ(std::to_string(code) + " " + (reason ? reason : "") + " " + std::to_string(line) + ":" +
                      std::to_string(column),
                  record);
        EXPECT_TRUE(owner.objects.empty());

        xmitest::Reader dom(initializeImport(path.c_str(), nullptr, 0));
        EXPECT_EQ(importParseOK(dom.get()), -1);
        EXPECT_EQ(importContentItem(dom.get(), 1, context.GetRefTable()), nullptr);
    }
    delete context.PopRefTable();
}

TEST(TwoLibraries, TheEventReaderReportsADocumentOfTheOtherLibrary) {
    expectOtherLibrarysDocument<Uml>(
        "<Model:Package xmi.id = 'p' name = 'P'>\n"
        "<Model:Namespace.contents><Model:Class xmi.id = 'c'/></Model:Namespace.contents>\n"
        "</Model:Package>\n<Model:Tag xmi.id = 't'/>\n",
        "1 Model:Package element not known 10:40");
    expectOtherLibrarysDocument<Mof>(
        "<Foundation.Core.Class xmi.id = 'c'/>\n<UML:Package xmi.id = 'p'/>\n",
        "1 Foundation.Core.Class element not known 10:38");
}

// The file of the library that holds the address.
std::string libraryOf(const void* address) {
    Dl_info info{};
    return address && dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

// Both model libraries, opened by a client as the README says; the process has them
// loaded already, so these are the same libraries.
class FlatFunctions : public ::testing::Test {
protected:
    testsupport::LoadedLibrary mof_{BRONTIS_LIBRARY};
    testsupport::LoadedLibrary uml_{TAVREL_LIBRARY};
};

TEST_F(FlatFunctions, EachHandleIsItsLibraryWithItsOwnContext) {
    // Each typed as its library declares it: a call through another function type is undefined.
    ZEL_Context* mofContext = mof_.function<decltype(&MOFgetContext)>("MOFgetContext")();
    ZEL_Context* umlContext = uml_.function<decltype(&UMLgetContext)>("UMLgetContext")();
    EXPECT_EQ(mofContext, static_cast<ZEL_Context*>(&MOFContext));
    EXPECT_EQ(umlContext, static_cast<ZEL_Context*>(&UMLContext));
    EXPECT_NE(mofContext, umlContext);
}

// Every plain name that both libraries export is two functions, each in its own library.
TEST_F(FlatFunctions, ANameBothExportIsTwoFunctions) {
    const std::string mofFile = libraryOf(reinterpret_cast<void*>(&MOFCreate));
    const std::string umlFile = libraryOf(reinterpret_cast<void*>(&UMLCreate));
    ASSERT_NE(mofFile, umlFile);
    for (const char* name :
         {"getName", "setName", "VBgetName", "getContainer", "getContainer_ref", "setContainer_ref",
          "VBgetContainer_ref", "getType", "getType_ref", "setType_ref", "VBgetType_ref", "getContents",
          "getVisibility", "setVisibility", "isRoot", "setIsRoot", "isLeaf", "setIsLeaf", "isAbstract",
          "setIsAbstract", "getAggregation", "setAggregation", "isNavigable", "setIsNavigable", "isQuery",
          "setIsQuery", "getLanguage", "setLanguage", "VBgetLanguage", "getExpression", "getValue", "setValue",
          "getMultiplicity", "getMultiplicity_AssociationEnd"}) {
        void* inMof = mof_.function<void*>(name);
        void* inUml = uml_.function<void*>(name);
        EXPECT_NE(inMof, inUml) << name;
        EXPECT_EQ(libraryOf(inMof), mofFile) << name;
        EXPECT_EQ(libraryOf(inUml), umlFile) << name;
    }
}

// Each library's text accessors reach that library's objects and answer null for the
// other's: a UML handle given to the MOF getName is no MOF model element.
TEST_F(FlatFunctions, EachLibrarysFunctionsTakeOnlyItsOwnObjects) {
    using Set = void (*)(ZEL_BaseObj*, const char*);
    using Get = const char* (*)(ZEL_BaseObj*);
    struct Case {
        const char* setter;
        const char* getter;
        const char* mofClass;
        const char* umlClass;
        const char* mofStored;  // what each library's getter answers after its setter took "v"
        const char* umlStored;
    };
    const Case cases[] = {
        {"setName", "getName", "Class", "Class", "v", "v"},
        {"setContainer_ref", "getContainer_ref", "Class", "State", "anid=v", "anid=v"},
        {"setType_ref", "getType_ref", "Attribute", "Attribute", "anid=v", "anid=v"},
        {"setLanguage", "getLanguage", "Constraint", "Expression", "v", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        modeltest::Owned<Mof> mofObject(MOFCreate(c.mofClass));
        modeltest::Owned<Uml> umlObject(UMLCreate(c.umlClass));
        ASSERT_NE(mofObject, nullptr);
        ASSERT_NE(umlObject, nullptr);
        auto mofSet = mof_.function<Set>(c.setter), umlSet = uml_.function<Set>(c.setter);
        auto mofGet = mof_.function<Get>(c.getter), umlGet = uml_.function<Get>(c.getter);
        ASSERT_TRUE(mofSet && umlSet && mofGet && umlGet);
        mofSet(umlObject.get(), "crossed");
        umlSet(mofObject.get(), "crossed");
        EXPECT_EQ(mofGet(umlObject.get()), nullptr);
        EXPECT_EQ(umlGet(mofObject.get()), nullptr);
        mofSet(mofObject.get(), "v");
        umlSet(umlObject.get(), "v");
        EXPECT_STREQ(mofGet(mofObject.get()), c.mofStored);
        EXPECT_STREQ(umlGet(umlObject.get()), c.umlStored);
        EXPECT_EQ(mofGet(umlObject.get()), nullptr);
        EXPECT_EQ(umlGet(mofObject.get()), nullptr);
    }
    // A MOF any accessor given a UML handle whose class has the feature of that name.
    using GetAny = CORBA_Any* (*)(ZEL_BaseObj*);
    modeltest::Owned<Uml> umlConstraint(UMLCreate("Constraint"));
    modeltest::Owned<Mof> mofConstraint(MOFCreate("Constraint"));
    EXPECT_EQ(mof_.function<GetAny>("getExpression")(umlConstraint.get()), nullptr);
    EXPECT_NE(mof_.function<GetAny>("getExpression")(mofConstraint.get()), nullptr);
}

// The type-code library and the runtime both export "export". Their C++ declarations,
// dalloweExport and xmiExport, are one symbol: a program binds both to the first library
// that the loader finds, here the runtime (see the headers). Each is reached through its
// own library's handle.
TEST(TwoExports, EachIsReachedThroughItsOwnLibrary) {
    testsupport::LoadedLibrary runtime(QUELLAN_LIBRARY), typecodes(DALLOWE_LIBRARY);
    using RuntimeExport = decltype(&xmiExport);
    using TypeCodeExport = decltype(&dalloweExport);
    auto objectExport = runtime.function<RuntimeExport>("export");
    auto typeCodeExport = typecodes.function<TypeCodeExport>("export");
    ASSERT_TRUE(objectExport && typeCodeExport);
    EXPECT_NE(reinterpret_cast<void*>(objectExport), reinterpret_cast<void*>(typeCodeExport));
    EXPECT_EQ(libraryOf(reinterpret_cast<void*>(typeCodeExport)), libraryOf(reinterpret_cast<void*>(&DalloweCreate)));
    EXPECT_EQ(reinterpret_cast<void*>(&xmiExport), reinterpret_cast<void*>(&dalloweExport));

    std::ostringstream out;
    CorbaTcBase* code = DalloweCreate("XMI.CorbaTcString");
    typeCodeExport(&out, code);
    DalloweDestroy(code);
    EXPECT_EQ(out.str().rfind("<XMI.CorbaTcString", 0), 0u) << out.str();

    modeltest::Owned<Mof> object(MOFCreate("Class"));
    object->setXid("c1");
    auto documentOf = [&](RuntimeExport write) {
        XMIOutputStream* stream = initializeExportEx(nullptr, "mof.dtd", nullptr, XMI_MEMORY_STREAM);
        initializeContent(stream);
        write(stream, object.get(), 1);
        finalizeContent(stream);
        const char* frozen = freezeExport(stream);
        std::string text = frozen ? frozen : "";
        finalizeExportMemA(stream);
        return text;
    };
    const std::string text = documentOf(objectExport);
    EXPECT_NE(text.find("<Model:Class xmi.id = 'c1' \n"), std::string::npos) << text;
    EXPECT_EQ(documentOf(&xmiExport), text);  // this program links the runtime first
}

}  // namespace
