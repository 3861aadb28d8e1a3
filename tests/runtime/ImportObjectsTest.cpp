/*
 * Writes small object models as XMI documents and reads them back, checking that names, ids, parts
 * and references survive. Model builds the objects, writeModel turns them into text through a
 * memory stream or a file, and the tests hand that text to a reader and import items into a table
 * pushed on a context. Items yield objects that the test owns, while the table and context let ids
 * be resolved. The later tests cover the table's name, an object that refuses its item, and null
 * or broken input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "tests/runtime/TestModel.h"
#include "tests/runtime/XmiFixtures.h"

using namespace xmitest;
using testmodel::TestContext;
using testmodel::TestThing;

namespace {

// Returns a plain pointer that the caller must place: in a unique_ptr for a top-level object, or
// in the parts of another one.
TestThing* thing(const char* id, const char* name) {
    auto* t = new TestThing;
    t->setXid(id);
    t->setName(name);
    return t;
}

// Two top-level objects: "a" with the parts "b" and "c" (a refers to c), and "d"; one
// extension object "e".
struct Model {
    // Declared first so that it is destroyed last, after the objects below that use its table.
    TestContext context;
    // Unnamed, as the table of a document read from memory is.
    RefTablePtr* table = PushRefTable("", "", &context);
    // The quotes, the ampersand and the angle brackets make the writer escape the text and the
    // reader restore it.
    std::unique_ptr<TestThing> a{thing("a", "first 'one' & <more>")};
    std::unique_ptr<TestThing> d{thing("d", "second")};
    std::unique_ptr<TestThing> e{thing("e", "extra")};
    Model() {
        a->setRefTable(table);
        d->setRefTable(table);
        e->setRefTable(table);
        a->getParts().Add(thing("b", "part b"));
        a->getParts().Add(thing("c", "part c"));
        a->setOther_ref("c");
    }
};

// The whole document of a model, in a memory stream or a file.
std::string writeModel(TestThing* a, TestThing* d, TestThing* e, int32_t form, const char* path = nullptr) {
    // The calls below follow the order of the document: content first and finished, then the
    // extension. A null path selects the memory stream, and a path selects a file with flags 0.
    XMIHeader* header = createExportHeader();
    // A fixed timestamp lets two documents be compared as whole texts.
    setExportHeader(header, "timestamp", "T");
    setExportHeader(header, "exporter", "Tests");
    XMIOutputStream* stream = initializeExportEx(path, "test.dtd", header, path ? 0 : XMI_MEMORY_STREAM);
    initializeContent(stream);
    xmiExport(stream, a, form);
    xmiExport(stream, d, form);
    // A null object must add nothing: the round trip below counts two content items, not three.
    xmiExport(stream, nullptr, form);
    finalizeContent(stream);
    initializeExtension(stream, "Tests.1");
    exportExtension(stream, e, form);
    finalizeExtension(stream);
    std::string text;
    if (path) {
        // The file is read back only after the export has been finished.
        EXPECT_EQ(finalizeExport(stream), 1);
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        // The text is copied into the string before the next call ends the stream it came from.
        text = freezeExport(stream);
        finalizeExportMemA(stream);
    }
    destroyExportHeader(header);
    return text;
}

// A null object gives null, so a failed import reaches the assertions as a null pointer.
TestThing* asThing(ZEL_BaseObj* object) { return dynamic_cast<TestThing*>(object); }

TEST(ImportObjects, WriterToReaderRoundTripInBothForms) {
    // Form 0 writes tags with a dot, as in Test.Thing, and form 1 with a colon, as in Test:Thing.
    for (int32_t form : {0, 1}) {
        SCOPED_TRACE(form);
        Model model;
        const std::string written = writeModel(model.a.get(), model.d.get(), model.e.get(), form);
        EXPECT_NE(written.find(form ? "<Test:Thing" : "<Test.Thing"), std::string::npos) << written;

        TestContext context;
        Reader reader(initializeImportMemA(written.c_str(), "Tests.1", 0));
        // Success is -1 here, not 1.
        ASSERT_EQ(importParseOK(reader.get()), -1);
        // The name "before" makes it visible that importing a content item renames the table.
        RefTablePtr* table = PushRefTable("before", "", &context);
        ASSERT_EQ(countImportableContents(reader.get()), 2);
        // Content items count from 1, so 3 is already past the end. Extension items below count
        // from 0.
        std::unique_ptr<TestThing> a(asThing(importContentItem(reader.get(), 1, table)));
        std::unique_ptr<TestThing> d(asThing(importContentItem(reader.get(), 2, table)));
        EXPECT_EQ(importContentItem(reader.get(), 3, table), nullptr);
        ASSERT_TRUE(a && d);
        EXPECT_STREQ(table->getName(), "");  // memory input: named with empty text
        EXPECT_EQ(a->getRefTable(), table);
        EXPECT_STREQ(a->getName(), "first 'one' & <more>");
        EXPECT_STREQ(a->getXid(), "a");
        ASSERT_EQ(a->getParts().Count(), 2);
        EXPECT_STREQ(asThing(a->getParts().Item(2))->getName(), "part c");
        EXPECT_EQ(a->getOther(), a->getParts().Item(2));  // the part was entered in the table
        EXPECT_EQ(findById("c", &context), a->getParts().Item(2));
        EXPECT_EQ(findById("a", &context), a.get());  // top-level objects are entered too
        EXPECT_EQ(findById("d", &context), d.get());
        EXPECT_STREQ(d->getName(), "second");

        ASSERT_EQ(countImportableExtensions(reader.get()), 1);
        std::unique_ptr<TestThing> e(asThing(importExtensionItem(reader.get(), 0, table)));
        ASSERT_TRUE(e);
        EXPECT_STREQ(e->getName(), "extra");
        // Looks the object up under the id it stores itself, not under a literal one.
        EXPECT_EQ(table->getObjects().Item(e->storedXid()), e.get());
        EXPECT_EQ(importExtensionItem(reader.get(), 1, table), nullptr);

        // Writing what was read gives the same document.
        EXPECT_EQ(writeModel(a.get(), d.get(), e.get(), form), written);
        // The imported objects are still alive here. They are destroyed at the end of the loop
        // body, before the reader and the context, which were declared earlier.
        PopRefTable(&context);
    }
}

TEST(ImportObjects, FileExportEqualsMemoryExportWithObjects) {
    TempDir dir;
    Model model;
    for (int32_t form : {0, 1}) {
        // Both forms use the same path, so after the loop the file holds the document of form 1,
        // and that is what the reader below opens.
        std::string path = dir.file("Sales.2001.xml");
        EXPECT_EQ(writeModel(model.a.get(), model.d.get(), model.e.get(), form, path.c_str()),
                  writeModel(model.a.get(), model.d.get(), model.e.get(), form));
    }

    // A file names the table after the document; an extension item leaves the name alone.
    TestContext context;
    RefTablePtr* table = PushRefTable("before", "", &context);
    Reader reader(initializeImport(dir.file("Sales.2001.xml").c_str(), "Tests.1", 0));
    // The extension item must come first. Once a content item has been imported the name has
    // changed, and the check for "before" would prove nothing.
    std::unique_ptr<ZEL_BaseObj> e(importExtensionItem(reader.get(), 0, table));
    EXPECT_TRUE(e);
    EXPECT_STREQ(table->getName(), "before");
    std::unique_ptr<ZEL_BaseObj> a(importContentItem(reader.get(), 1, table));
    EXPECT_TRUE(a);
    // Only the directory and the last suffix are dropped, so the dot inside "Sales.2001" stays.
    EXPECT_STREQ(table->getName(), "Sales.2001");
    PopRefTable(&context);
}

// Reads its parts, then refuses itself.
class RefusingThing : public TestThing {
public:
    // The base call comes first so that the part already exists when false is returned. Without it
    // the test could not show that parts are cleaned up too.
    bool internalize(const xercesc::DOMElement* element, const char* location) override {
        TestThing::internalize(element, location);
        return false;
    }
};

class RefusingContext : public TestContext {
public:
    // Only the refusing tag gets the special class. The inner Test.Thing goes to the base class
    // and is read normally.
    ZEL_BaseObj* CreateObject(const char* name) override {
        if (name && std::strcmp(name, "Test.Refusing") == 0) return new RefusingThing;
        return TestContext::CreateObject(name);
    }
};

TEST(ImportObjects, AnObjectThatCannotReadItsItemIsDestroyed) {
    const std::string text = document(
        "<Test.Refusing xmi.id = 'r'>\n"
        " <Test.Thing.parts>\n"
        "  <Test.Thing xmi.id = 'inner'/>\n"
        " </Test.Thing.parts>\n"
        "</Test.Refusing>\n"
        "<Unknown.Element/>\n");
    RefusingContext context;
    RefTablePtr* table = PushRefTable("doc", "", &context);
    Reader reader(initializeImportMemA(text.c_str(), nullptr, 0));
    // The counter is static and other tests raise it as well, so only the difference counts.
    int destroyedBefore = TestThing::destroyed;
    EXPECT_EQ(importContentItem(reader.get(), 1, table), nullptr);
    EXPECT_EQ(TestThing::destroyed, destroyedBefore + 2);  // the object and its part
    EXPECT_EQ(findById("inner", &context), nullptr);          // and the part left the index
    EXPECT_EQ(importContentItem(reader.get(), 2, table), nullptr);  // no class for the tag
    PopRefTable(&context);
}

TEST(ImportObjects, NullTablesAndReadersGiveNothing) {
    TestContext context;
    // The document holds one valid item, so a null result for content item 1 comes from the bad
    // argument and not from a lack of items.
    Reader reader(initializeImportMemA(document("<Test.Thing/>\n").c_str(), nullptr, 0));
    EXPECT_EQ(importContentItem(reader.get(), 1, nullptr), nullptr);
    EXPECT_EQ(importExtensionItem(reader.get(), 0, nullptr), nullptr);
    RefTablePtr* table = PushRefTable("doc", "", &context);
    EXPECT_EQ(importContentItem(nullptr, 1, table), nullptr);
    EXPECT_EQ(importExtensionItem(nullptr, 0, table), nullptr);
    RefTablePtr orphan;  // a table of no context
    EXPECT_EQ(importContentItem(reader.get(), 1, &orphan), nullptr);
    // The XMI element is never closed, so the text is not well-formed. Asking for its item must
    // still return null, even though a Test.Thing appears before the error.
    Reader broken(initializeImportMemA("<XMI><XMI.content><Test.Thing/></XMI.content>", nullptr, 0));
    EXPECT_EQ(importContentItem(broken.get(), 1, table), nullptr);
    PopRefTable(&context);
}

}  // namespace
