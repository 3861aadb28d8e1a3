// What happens when libbrontis is unloaded. The library is opened at run time (this test
// does not link it) so that it can be closed again; the runtime beneath it stays loaded.
#include <sstream>

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "tests/runtime/TestModel.h"
#include "tests/support/LoadedLibrary.h"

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
    Library() : LoadedLibrary(BRONTIS_LIBRARY) {
        create = function<decltype(create)>("MOFCreate");
        destroy = function<decltype(destroy)>("MOFDestroy");
        context = function<decltype(context)>("MOFgetContext");
    }

    ZEL_BaseObj* (*create)(const char*);
    void (*destroy)(ZEL_BaseObj*);
    ZEL_Context* (*context)();
};

TEST(MofUnload, TheLibraryGoesAndItsContextIsDestroyed) {
    Library lib;
    ASSERT_NE(lib.context, nullptr);
    // A model read through the context as a reader makes it, written, and destroyed.
    testmodel::ParsedXml doc("<Model:Package name = 'P'><Model:Namespace.contents><Model:DataType/><Model:Class/>"
                             "</Model:Namespace.contents></Model:Package>");
    ZEL_BaseObj* package = lib.context()->CreateObject("Model:Package");
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(package->internalize(doc.root(), ""));
    std::ostringstream out;
    package->externalize(out, 0, 1, nullptr);
    EXPECT_NE(out.str().find("<Model:DataType"), std::string::npos) << out.str();
    lib.destroy(package);
    lib.context()->PushRefTable(new CountedTable);
    ASSERT_TRUE(lib.unload());
    EXPECT_EQ(tablesDestroyed, 1);
}

TEST(MofUnload, DocumentLocalIdsStartAtOneWithEachLoad) {
    testmodel::ParsedXml doc("<Model:ModelElement/>");
    for (int load = 0; load < 2; ++load) {
        Library lib;
        for (const char* expected : {"X..1", "X..2"}) {
            ZEL_BaseObj* object = lib.create("ModelElement");
            ASSERT_NE(object, nullptr);
            ASSERT_TRUE(object->internalize(doc.root(), ""));
            EXPECT_STREQ(object->getXid(), expected);
            lib.destroy(object);
        }
        EXPECT_TRUE(lib.unload());
    }
}

}  // namespace
