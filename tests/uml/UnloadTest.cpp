// What happens when libtavrel is unloaded. The library is opened at run time (this test
// does not link it) so that it can be closed again; the runtime beneath it stays loaded.
#include <sstream>

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "tests/runtime/TestModel.h"
#include "tests/support/LoadedLibrary.h"
#include "uml/management/UmlEntry.h"

namespace {

// A table that counts its destruction: the context deletes the tables on its stack. (The
// count outlives the test, should the context only go at the process's exit.)
int tablesDestroyed = 0;
class CountedTable : public RefTablePtr {
public:
    ~CountedTable() override { ++tablesDestroyed; }
};

class Library : public testsupport::LoadedLibrary {
public:
    Library() : LoadedLibrary(TAVREL_LIBRARY) {
        create = function<decltype(create)>("UMLCreate");
        destroy = function<decltype(destroy)>("UMLDestroy");
        context = function<decltype(context)>("UMLgetContext");
    }

    // Typed as the header declares them: a call through a pointer of another function type
    // is undefined.
    decltype(&UMLCreate) create;
    decltype(&UMLDestroy) destroy;
    decltype(&UMLgetContext) context;
};

TEST(UmlUnload, TheLibraryGoesAndItsContextIsDestroyed) {
    Library lib;
    ASSERT_NE(lib.context, nullptr);
    // A model read through the context as a reader makes it, written, and destroyed.
    testmodel::ParsedXml doc("<UML:Model name = 'M'><UML:Package.elementImport><UML:ElementImport/>"
                             "</UML:Package.elementImport><UML:ModelElement.ownedDiagram><UML:Diagram/>"
                             "</UML:ModelElement.ownedDiagram></UML:Model>");
    ZEL_BaseObj* model = lib.context()->CreateObject("UML:Model");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->internalize(doc.root(), ""));
    std::ostringstream out;
    model->externalize(out, 0, 1, nullptr);
    EXPECT_NE(out.str().find("<UML:ElementImport"), std::string::npos) << out.str();
    lib.destroy(model);
    lib.context()->PushRefTable(new CountedTable);
    ASSERT_TRUE(lib.unload());
    EXPECT_EQ(tablesDestroyed, 1);
}

TEST(UmlUnload, DocumentLocalIdsStartAtOneWithEachLoad) {
    testmodel::ParsedXml doc("<UML:Element/>");
    for (int load = 0; load < 2; ++load) {
        Library lib;
        for (const char* expected : {"X..1", "X..2"}) {
            ZEL_BaseObj* object = lib.create("Element");
            ASSERT_NE(object, nullptr);
            ASSERT_TRUE(object->internalize(doc.root(), ""));
            EXPECT_STREQ(object->getXid(), expected);
            lib.destroy(object);
        }
        EXPECT_TRUE(lib.unload());
    }
}

}  // namespace
