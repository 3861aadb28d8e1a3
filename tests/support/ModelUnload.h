#pragma once

// What a model library's unloading does, for a test that opens the library at run time (and
// links nothing of it) so that it can close it again: the library goes, its context with it,
// and its document-local ids start over with each load.

#include <sstream>
#include <string>

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "tests/runtime/TestModel.h"
#include "tests/support/LoadedLibrary.h"

namespace testsupport {

// A table that counts its destruction: the context deletes the tables on its stack. (The
// count outlives the test, should the context only go at the process's exit.)
inline int tablesDestroyed = 0;
class CountedTable : public RefTablePtr {
public:
    ~CountedTable() override { ++tablesDestroyed; }
};

// A model library's entry functions, found by the names its entry gives ("UML": UMLCreate,
// UMLDestroy, UMLgetContext) and typed as its header declares them: a call through a
// pointer of another function type is undefined.
template <class Create, class Destroy, class GetContext>
class LoadedModelLibrary : public LoadedLibrary {
public:
    LoadedModelLibrary(const char* path, const std::string& entry) : LoadedLibrary(path) {
        create = function<Create>((entry + "Create").c_str());
        destroy = function<Destroy>((entry + "Destroy").c_str());
        context = function<GetContext>((entry + "getContext").c_str());
    }

    Create create;
    Destroy destroy;
    GetContext context;
};

// A document read into an object that the library's context makes for the tag, written (the
// text holds `part`) and destroyed; then the library goes, and its context deletes the table
// left on its stack.
template <class Library>
void expectTheLibraryGoesWithItsContext(const char* tag, const char* document, const char* part) {
    Library lib;
    ASSERT_NE(lib.context, nullptr);
    testmodel::ParsedXml doc(document);
    ZEL_BaseObj* object = lib.context()->CreateObject(tag);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->internalize(doc.root(), ""));
    std::ostringstream out;
    object->externalize(out, 0, 1, nullptr);
    EXPECT_NE(out.str().find(part), std::string::npos) << out.str();
    lib.destroy(object);
    const int before = tablesDestroyed;
    lib.context()->PushRefTable(new CountedTable);
    ASSERT_TRUE(lib.unload());
    EXPECT_EQ(tablesDestroyed, before + 1);
}

// Elements of the class read without an id get "X..1", "X..2", and so again after each load.
template <class Library>
void expectIdsStartAtOneWithEachLoad(const char* className, const char* document) {
    testmodel::ParsedXml doc(document);
    for (int load = 0; load < 2; ++load) {
        Library lib;
        for (const char* expected : {"X..1", "X..2"}) {
            ZEL_BaseObj* object = lib.create(className);
            ASSERT_NE(object, nullptr);
            ASSERT_TRUE(object->internalize(doc.root(), ""));
            EXPECT_STREQ(object->getXid(), expected);
            lib.destroy(object);
        }
        EXPECT_TRUE(lib.unload());
    }
}

}  // namespace testsupport
