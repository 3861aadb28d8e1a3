// Links into other documents: following a link, bringing in the object a placeholder stands
// for, and following a reference on request. Document A (read by either reader) refers into
// document B, which lies in a folder of its own.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/ImportInterface.h"
#include "runtime/LinkResolution.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/SaxTestModel.h"
#include "tests/runtime/XmiFixtures.h"
#include "tests/support/FileTimes.h"
#include "tests/support/OpenedFiles.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINK_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LINK_TEST_ASAN)
// The sanitizer's allocator, which stands in for malloc's (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

using namespace xmitest;
using testsupport::FileTimes;
using testsupport::OpenedFiles;
using saxtest::Collector;
using testmodel::TestContext;
using testmodel::TestThing;

namespace {

const char* const kDocumentB =
    "<Test.Thing xmi.id = 'b1' name = 'B one'><Test.Thing.parts>"
    "<Test.Thing xmi.id = 'b1a' name = 'B part'/></Test.Thing.parts></Test.Thing>\n"
    "<Test.Thing xmi.id = 'b2' name = 'B two'/>\n"
    "<Test.Thing xmi.id = 'b3' xmi.uuid = 'u-b3' name = 'B three'/>\n"
    "<Other.Thing xmi.id = 'o1'/>\n";

// The top-level object of A as the writer writes it: a reference and two parts in B.
std::string objectA(const std::string& folderOfB) {
    return "<Test.Thing xmi.id = 'a1' >\n"
           "  <Test.Thing.name>A one</Test.Thing.name>\n"
           "  <Test.Thing.other>\n"
           "    <Test.Thing xml:link = 'simple' href = '" + folderOfB + "B.xml|b2'/>\n"
           "  </Test.Thing.other>\n"
           "  <Test.Thing.parts>\n"
           "    <Test.Thing xml:link = 'simple' href = '" + folderOfB + "B.xml|b1'/>\n"
           "    <Test.Thing xml:link = 'simple' href = '" + folderOfB + "B.xml|b1'/>\n"
           "  </Test.Thing.parts>\n"
           "</Test.Thing>\n";
}

std::string written(ZEL_BaseObj& object) {
    std::ostringstream out;
    object.externalize(out, 0, 0, nullptr);
    return out.str();
}

TestThing* asThing(ZEL_BaseObj* object) { return dynamic_cast<TestThing*>(object); }

// The documents, a context with A's table pushed, and A's object read by one of the readers.
struct TwoDocuments {
    TempDir dir;
    TestContext context;
    RefTablePtr* tableA = nullptr;
    std::unique_ptr<TestThing> a1;

    TwoDocuments(bool sax, const std::string& folderA, const std::string& hrefFolder) {
        std::filesystem::create_directories(dir.file("sub"));
        std::filesystem::create_directories(dir.file(folderA));
        dir.write("sub/B.xml", document(kDocumentB));
        const std::string pathA = dir.write(folderA + "/A.xml", document(objectA(hrefFolder)));
        tableA = PushRefTable("A", xmltext::folderOf(pathA.c_str()).c_str(), &context);
        if (sax) {
            Collector owner("top");
            Reader reader(initializeImportSax(pathA.c_str(), nullptr, 0, &context, &owner, "top", nullptr, nullptr));
            EXPECT_EQ(importParseOK(reader.get()), -1);
            if (owner.objects().size() == 1) a1.reset(asThing(owner.objects()[0].release()));
        } else {
            Reader reader(initializeImport(pathA.c_str(), nullptr, 0));
            a1.reset(asThing(importContentItem(reader.get(), 1, tableA)));
        }
    }
    void removeB() { std::remove(dir.file("sub/B.xml").c_str()); }
};

class TwoDocumentsTest : public ::testing::TestWithParam<bool> {};

TEST_P(TwoDocumentsTest, ResolvingGivesBsObjectsAndWritingAgainGivesTheSameLinks) {
    TwoDocuments docs(GetParam(), ".", "sub/");
    ASSERT_NE(docs.a1, nullptr);
    ZEL_ObjectColl& parts = docs.a1->getParts();
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_FALSE(parts.IsPresent(1));
    EXPECT_STREQ(parts.Item_URL(1), "sub/B.xml");

    TestThing* b1 = asThing(parts.Item(1));
    ASSERT_NE(b1, nullptr);
    EXPECT_STREQ(b1->getName(), "B one");
    EXPECT_STREQ(b1->storedXid(), "b1");
    EXPECT_TRUE(parts.IsPresent(1));
    EXPECT_EQ(parts.Item(1), b1);
    RefTablePtr* tableB = b1->getRefTable();
    ASSERT_NE(tableB, nullptr);
    EXPECT_STREQ(tableB->getName(), "B");
    EXPECT_EQ(std::string(tableB->getLocation()), docs.dir.file("sub"));  // B's own folder
    EXPECT_EQ(locateRefTable("B", &docs.context), tableB);
    EXPECT_EQ(findById("b1a", &docs.context), b1->getParts().Item(1));

    // The reference is followed on request, from A's folder, into a collection of A.
    EXPECT_EQ(docs.a1->getOther(), nullptr);
    ZEL_ObjectColl found;
    found.SetRefTable(docs.tableA);
    TestThing* b2 = asThing(findBySimpleXLink(docs.a1->getOther_ref(), &found));
    ASSERT_NE(b2, nullptr);
    EXPECT_STREQ(b2->getName(), "B two");
    EXPECT_EQ(found.Count(), 1);
    EXPECT_EQ(docs.a1->getOther(), b2);

    // Loaded objects are found again without reading B again. b1 is a part of A already: the
    // second link to it is refused, and keeps its link.
    docs.removeB();
    ZEL_BaseObj* second = parts.ItemTransparent(2);
    EXPECT_EQ(parts.Item(2), nullptr);
    EXPECT_EQ(second->getXLink().getState(), SimpleXLink::linkRefused);
    EXPECT_EQ(parts.Item(2), second);
    EXPECT_TRUE(parts.IsPresent(2));
    EXPECT_STREQ(parts.Item_URL(2), "sub/B.xml");
    EXPECT_EQ(findBySimpleXLink(docs.a1->getOther_ref(), &found), b2);
    EXPECT_EQ(found.Count(), 1);

    EXPECT_EQ(written(*docs.a1), objectA("sub/"));
}

TEST_P(TwoDocumentsTest, LinksWrittenOnWindowsResolve) {
    TwoDocuments docs(GetParam(), "a", "..\\sub\\");
    ASSERT_NE(docs.a1, nullptr);
    TestThing* b1 = asThing(docs.a1->getParts().Item(1));
    ASSERT_NE(b1, nullptr);
    EXPECT_STREQ(b1->getName(), "B one");
    EXPECT_EQ(std::string(b1->getRefTable()->getLocation()), docs.dir.file("sub"));
    ZEL_ObjectColl found;
    found.SetRefTable(docs.tableA);
    ASSERT_NE(findBySimpleXLink(docs.a1->getOther_ref(), &found), nullptr);
    // Written again, the part's link climbs with "/"; the refused second link and the
    // reference keep the text they were given.
    const std::string text = written(*docs.a1);
    EXPECT_NE(text.find("href = '../sub/B.xml|b1'/>\n    <Test.Thing xml:link = 'simple' href = '..\\sub\\B.xml|b1'"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("href = '..\\sub\\B.xml|b2'"), std::string::npos) << text;
}

// The folder a test works in for its lifetime; the process's own is restored after.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// The object that a reader makes of the first item of a document, read through its path.
std::unique_ptr<TestThing> readFirst(bool sax, const char* path, TestContext& context, RefTablePtr* table) {
    if (sax) {
        Collector owner("top");
        Reader reader(initializeImportSax(path, nullptr, 0, &context, &owner, "top", nullptr, nullptr));
        EXPECT_EQ(importParseOK(reader.get()), -1) << path;
        if (owner.objects().empty()) return nullptr;
        return std::unique_ptr<TestThing>(asThing(owner.objects()[0].release()));
    }
    Reader reader(initializeImport(path, nullptr, 0));
    return std::unique_ptr<TestThing>(asThing(importContentItem(reader.get(), 1, table)));
}

TEST_P(TwoDocumentsTest, ADocumentOpenedByABareNameLiesInTheCurrentFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("sub"));
    dir.write("sub/B.xml", document(kDocumentB));
    dir.write("A.xml", document(objectA("sub/")));
    InFolder here(dir.path());
    TestContext context;
    RefTablePtr* table = PushRefTable("A", "", &context);
    std::unique_ptr<TestThing> a1 = readFirst(GetParam(), "A.xml", context, table);
    ASSERT_NE(a1, nullptr);
    TestThing* b1 = asThing(a1->getParts().Item(1));
    ASSERT_NE(b1, nullptr);
    EXPECT_STREQ(b1->getName(), "B one");
}

// A client's walk over every part: it ends, however the documents link into each other.
size_t partsWalked(TestThing* top) {
    std::vector<TestThing*> todo{top};
    size_t walked = 0;
    while (!todo.empty() && walked < 1000) {
        TestThing* thing = todo.back();
        todo.pop_back();
        ++walked;
        for (int32_t i = 1; i <= thing->getParts().Count(); ++i)
            if (TestThing* part = asThing(thing->getParts().Item(i))) todo.push_back(part);
    }
    return walked;
}

std::string thingWithLink(const char* id, const std::string& href) {
    return std::string("<Test.Thing xmi.id = '") + id + "'><Test.Thing.parts><Test.Thing xml:link = 'simple' href = '" +
           href + "'/></Test.Thing.parts></Test.Thing>\n";
}

TEST_P(TwoDocumentsTest, LinksBetweenDocumentsNeverMakeAnObjectAPartOfItself) {
    TempDir dir;
    TestContext context;
    // A's top links to B's top, which links back to A's top.
    const std::string pathA = dir.write("A.xml", document(thingWithLink("a1", "B.xml|b1")));
    dir.write("B.xml", document(thingWithLink("b1", "A.xml|a1")));
    RefTablePtr* tableA = PushRefTable("A", dir.path().c_str(), &context);
    std::unique_ptr<TestThing> a1 = readFirst(GetParam(), pathA.c_str(), context, tableA);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(partsWalked(a1.get()), 2u);  // a1 and b1, whose link back to a1 is refused

    // Parts of the two documents that link to each other, both documents read first: each
    // placeholder names a part the other document holds.
    const std::string pathC = dir.write(
        "C.xml", document("<Test.Thing xmi.id = 'c0'><Test.Thing.parts>" + thingWithLink("c1", "D.xml|d1") +
                          "</Test.Thing.parts></Test.Thing>\n"));
    const std::string pathD = dir.write(
        "D.xml", document("<Test.Thing xmi.id = 'd0'><Test.Thing.parts>" + thingWithLink("d1", "C.xml|c1") +
                          "</Test.Thing.parts></Test.Thing>\n"));
    RefTablePtr* tableC = PushRefTable("C", dir.path().c_str(), &context);
    std::unique_ptr<TestThing> c0 = readFirst(GetParam(), pathC.c_str(), context, tableC);
    RefTablePtr* tableD = PushRefTable("D", dir.path().c_str(), &context);
    std::unique_ptr<TestThing> d0 = readFirst(GetParam(), pathD.c_str(), context, tableD);
    ASSERT_NE(c0, nullptr);
    ASSERT_NE(d0, nullptr);
    TestThing* c1 = asThing(c0->getParts().Item(1));
    TestThing* d1 = asThing(d0->getParts().Item(1));
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(d1, nullptr);
    // Each is a part of its own document's top already: both links are refused.
    EXPECT_EQ(c1->getParts().Item(1), nullptr);
    EXPECT_EQ(d1->getParts().Item(1), nullptr);
    EXPECT_EQ(c1->getParts().Item(1), c1->getParts().ItemTransparent(1));
    EXPECT_EQ(partsWalked(c0.get()), 3u);
    EXPECT_EQ(partsWalked(d0.get()), 3u);
}

std::string nameOf(ZEL_BaseObj* object) {
    TestThing* thing = asThing(object);
    return !thing ? "<none>" : thing->getName() ? thing->getName() : "<null>";
}

// A document of one thing whose parts are links, one for each href.
std::string linking(const std::vector<std::string>& hrefs) {
    std::string parts;
    for (const std::string& href : hrefs) parts += "<Test.Thing xml:link = 'simple' href = '" + href + "'/>";
    return document("<Test.Thing xmi.id = 'a1'><Test.Thing.parts>" + parts + "</Test.Thing.parts></Test.Thing>\n");
}

// A's top-level object read afresh, in a context of its own, by one of the readers.
class Referrer {
public:
    Referrer(bool sax, const std::string& pathA)
        : table_(PushRefTable("A", xmltext::folderOf(pathA.c_str()).c_str(), &context_)) {
        a1_ = readFirst(sax, pathA.c_str(), context_, table_);
        EXPECT_NE(a1_, nullptr) << pathA;
    }
    // The name of what the position of its parts resolves to.
    std::string part(int32_t position) { return a1_ ? nameOf(a1_->getParts().Item(position)) : "<unread>"; }
    std::unique_ptr<TestThing>& top() { return a1_; }

private:
    TestContext context_;
    RefTablePtr* table_;
    std::unique_ptr<TestThing> a1_;
};

bool sameTimesAndSize(const struct stat& one, const struct stat& other) {
    return one.st_ino == other.st_ino && one.st_size == other.st_size && one.st_mtim.tv_sec == other.st_mtim.tv_sec &&
           one.st_mtim.tv_nsec == other.st_mtim.tv_nsec && one.st_ctim.tv_sec == other.st_ctim.tv_sec &&
           one.st_ctim.tv_nsec == other.st_ctim.tv_nsec;
}

// A file system that keeps whole seconds: a rewrite of the same size within the second leaves
// the file as it looks, and only its bytes tell.
TEST_P(TwoDocumentsTest, ARewriteThatLeavesTheFilesTimesAsTheyWereIsNoticed) {
    TempDir dir;
    const std::string pathA = dir.write("A.xml", linking({"B.xml|b1"}));
    const std::string pathB = dir.file("B.xml");
    FileTimes seconds(FileTimes::InWholeSeconds);
    bool unseen = false;  // the rewrite left B's size and times as they were
    for (int attempt = 0; attempt < 5 && !unseen; ++attempt) {
        dir.write("B.xml", document("<Test.Thing xmi.id = 'b1' name = 'Alpha'/>\n"));
        ASSERT_EQ(Referrer(GetParam(), pathA).part(1), "Alpha");
        struct stat first = {}, rewritten = {};
        ASSERT_EQ(stat(pathB.c_str(), &first), 0);
        ASSERT_EQ(first.st_mtim.tv_nsec, 0);  // times as the file system keeps them
        dir.write("B.xml", document("<Test.Thing xmi.id = 'b1' name = 'Omega'/>\n"));
        ASSERT_EQ(stat(pathB.c_str(), &rewritten), 0);
        unseen = sameTimesAndSize(first, rewritten);
        if (unseen) {
            EXPECT_EQ(Referrer(GetParam(), pathA).part(1), "Omega");
        }  // else the second turned between the writes: try again
    }
    EXPECT_TRUE(unseen) << "every rewrite fell into another second";
}

// The limit bounds what a parse takes: a document refused under a lower limit reads under a
// higher one, although its file is unchanged.
TEST_P(TwoDocumentsTest, ADocumentRefusedUnderALowerNestingLimitIsReadAgainUnderAHigherOne) {
    TempDir dir;
    std::string chain;
    for (int i = 1; i <= 30; ++i) chain += "<Test.Thing xmi.id = 'n" + std::to_string(i) + "'><Test.Thing.parts>";
    for (int i = 1; i <= 30; ++i) chain += "</Test.Thing.parts></Test.Thing>";
    dir.write("B.xml", document(chain + "\n"));
    const std::string pathA = dir.write("A.xml", linking({"B.xml|n1"}));
    struct Limit {
        ~Limit() { setImportNestingLimit(4096); }
    } restored;
    ASSERT_EQ(setImportNestingLimit(10), 4096);
    EXPECT_EQ(Referrer(GetParam(), pathA).part(1), "<none>");
    setImportNestingLimit(4096);
    Referrer again(GetParam(), pathA);
    ASSERT_NE(again.top(), nullptr);
    ZEL_BaseObj* n1 = again.top()->getParts().Item(1);
    ASSERT_NE(n1, nullptr);
    EXPECT_STREQ(n1->storedXid(), "n1");
}

// Documents of 2.7 MB (mostly a comment), each of two things e1 and e2.
std::string largeDocument(const std::string& name) {
    const std::string things = "<Test.Thing xmi.id = 'e1' name = '" + name + "1'/>\n" +
                               "<Test.Thing xmi.id = 'e2' name = '" + name + "2'/>\n";
    const std::string text = document(things);
    return document(things + "<!--" + std::string(2700000 - text.size() - 8, 'x') + "-->\n");
}

// Links that go back and forth among four documents of 2.7 MB read each of them once; among
// more than fit what is kept, no link reads more than the document it leads into.
TEST_P(TwoDocumentsTest, LinksAmongDocumentsThatFitWhatIsKeptReadEachOnce) {
    releaseLinkedDocuments();  // none of earlier tests
    TempDir dir;
    const std::vector<std::string> names = {"W", "X", "Y", "Z", "V"};
    for (const std::string& name : names) {
        const std::string text = largeDocument(name);
        ASSERT_EQ(text.size(), 2700000u);
        dir.write(name + ".xml", text);
    }
    // Four documents back and forth, then five in turn (read afresh, once the first reading is gone).
    std::vector<std::string> hrefs;
    for (const char* element : {"1", "2"})
        for (int n = 0; n < 4; ++n) hrefs.push_back(names[n] + ".xml|e" + element);
    for (const char* element : {"1", "2"})
        for (const std::string& name : names) hrefs.push_back(name + ".xml|e" + element);
    const std::string pathA = dir.write("A.xml", linking(hrefs));
    FileTimes older(FileTimes::AnHourOlder);  // no reading needs its bytes compared
    auto follow = [&](Referrer& by, size_t i) {
        OpenedFiles opened;
        const std::string& href = hrefs[i];
        EXPECT_EQ(by.part(static_cast<int32_t>(i + 1)), href.substr(0, 1) + href.back()) << href;
        const std::string file = dir.file(href.substr(0, href.find('|')));
        std::vector<std::string> seen = opened.seen();
        seen.erase(std::remove(seen.begin(), seen.end(), file), seen.end());
        EXPECT_TRUE(seen.empty()) << href;
        return opened.seen().size();
    };
    {
        Referrer fitting(GetParam(), pathA);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(follow(fitting, i), i < 4 ? 1u : 0u) << hrefs[i];
    }  // its objects go: the elements are free to be read again
    Referrer more(GetParam(), pathA);
    for (size_t i = 8; i < hrefs.size(); ++i) EXPECT_LE(follow(more, i), 1u) << hrefs[i];
}

// The heap in use by the process.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(LINK_TEST_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Once the objects that links brought in are gone, the documents they were read from are let
// go on request, and with them the memory.
TEST_P(TwoDocumentsTest, ReleasingLinkedDocumentsGivesTheirMemoryBack) {
    releaseLinkedDocuments();
    TempDir dir;
    std::string things;
    for (int i = 0; i < 20000; ++i)
        things += "<Test.Thing xmi.id = 't" + std::to_string(i) + "' name = 'Thing " + std::to_string(i) + "'/>\n";
    dir.write("B.xml", document(things));
    std::vector<std::string> hrefs;
    for (int i = 0; i < 100; ++i) hrefs.push_back("B.xml|t" + std::to_string(i * 7));
    const std::string pathA = dir.write("A.xml", linking(hrefs));
    TestContext context;
    RefTablePtr* table = PushRefTable("A", dir.path().c_str(), &context);
    std::unique_ptr<TestThing> a1 = readFirst(GetParam(), pathA.c_str(), context, table);
    ASSERT_NE(a1, nullptr);
    ZEL_ObjectColl found;
    found.SetRefTable(table);

    const size_t before = heapInUse();
    for (int32_t i = 1; i <= 100; ++i)
        ASSERT_EQ(nameOf(a1->getParts().Item(i)), "Thing " + std::to_string((i - 1) * 7));
    ASSERT_EQ(nameOf(findBySimpleXLink("href=B.xml|t19999", &found)), "Thing 19999");
    EXPECT_GT(heapInUse(), before + (10u << 20));  // B is kept
    a1.reset();
    found.Delete(1);
    releaseLinkedDocuments();
    EXPECT_LT(heapInUse(), before + (2u << 20));

    // Read again when a link leads into it.
    Referrer again(GetParam(), pathA);
    EXPECT_EQ(again.part(100), "Thing 693");
    releaseLinkedDocuments();
}

INSTANTIATE_TEST_SUITE_P(ReadBy, TwoDocumentsTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Sax" : "Dom"); });

// A placeholder in a collection of A's table, for the href given.
struct Placeholder {
    ZEL_ObjectColl collection;
    explicit Placeholder(const std::string& href, const std::string& referrer, RefTablePtr* table) {
        collection.SetRefTable(table);
        auto* placeholder = new TestThing;
        placeholder->getXLink().set(href.c_str(), referrer.c_str());
        collection.Add(placeholder);
    }
};

// Document B, and the table of a document A beside it.
class BesideB : public ::testing::Test {
protected:
    TempDir dir;
    const std::string pathB = dir.write("B.xml", document(kDocumentB));
    const std::string referrer = dir.file("A.xml");
    TestContext context;
    RefTablePtr* table = PushRefTable("A", dir.path().c_str(), &context);
};

TEST_F(BesideB, LocatorsFindTheirElements) {
    const std::pair<const char*, const char*> cases[] = {
        {"B.xml|b2", "B two"},
        {"B.xml#b2", "B two"},
        {"B.xml|.//[@xmi.uuid='u-b3']", "B three"},
        {"B.xml|descendant(1, #element, name, B part)", "B part"},  // a part inside an item
        {"./B.xml|b1", "B one"},
    };
    for (const auto& [href, name] : cases) {
        Placeholder p(href, referrer, table);
        TestThing* object = asThing(p.collection.Item(1));
        ASSERT_NE(object, nullptr) << href;
        EXPECT_STREQ(object->getName(), name) << href;
    }
}

// Links into one document, answered from one reading of it, find what a search of the
// items in order, each in document order, finds.
TEST_F(BesideB, LinksIntoOneDocumentFindTheFirstElementInDocumentOrder) {
    dir.write("C.xml", document("<Test.Thing xmi.id = 't1' name = 'first'><Test.Thing.parts>"
                                "<Test.Thing xmi.id = 'twice' name = 'inner twice'/></Test.Thing.parts></Test.Thing>\n"
                                "<Test.Thing xmi.id = 'twice' name = 'outer twice'/>\n"
                                "<Test.Thing xmi.id = 't3' xmi.uuid = 'u3' name = 'third'/>\n"));
    const std::pair<const char*, const char*> cases[] = {
        {"C.xml|t3", "third"},
        {"C.xml|twice", "inner twice"},  // a part of an earlier item comes first
        {"C.xml|.//[@name='outer twice']", "outer twice"},
        {"C.xml|descendant(1, #element, xmi.uuid, u3)", "third"},
        {"C.xml|.//[@xmi.uuid=]", "first"},  // an absent attribute is empty
        {"C.xml|.//[@name=]", nullptr},      // the parts element: no object
        {"C.xml|.//[@name='third ']", nullptr},
        {"C.xml|nothing", nullptr},
    };
    for (const auto& [href, name] : cases) {
        Placeholder p(href, referrer, table);
        TestThing* object = asThing(p.collection.Item(1));
        if (!name) {
            EXPECT_EQ(object, nullptr) << href;
            continue;
        }
        ASSERT_NE(object, nullptr) << href;
        EXPECT_STREQ(object->getName(), name) << href;
    }
}

// A document is answered from an earlier reading only while its file is unchanged.
TEST_F(BesideB, ADocumentWrittenAgainOrRemovedIsNotAnsweredFromAnEarlierReading) {
    Placeholder first("B.xml|b2", referrer, table);
    ASSERT_NE(first.collection.Item(1), nullptr);
    dir.write("B.xml", document("<Test.Thing xmi.id = 'b4' name = 'B four'/>\n<Test.Thing xmi.id = 'b5'/>\n"));
    Placeholder added("B.xml|b4", referrer, table);
    TestThing* b4 = asThing(added.collection.Item(1));
    ASSERT_NE(b4, nullptr);
    EXPECT_STREQ(b4->getName(), "B four");
    Placeholder gone("B.xml|b3", referrer, table);
    EXPECT_EQ(gone.collection.Item(1), nullptr);
    std::remove(pathB.c_str());
    Placeholder removed("B.xml|b5", referrer, table);
    EXPECT_EQ(removed.collection.Item(1), nullptr);
}

// While the file's times could stay as they are through a rewrite, each link compares the
// reading with the file's bytes; once they show any rewrite, none does.
TEST_F(BesideB, AReadingIsComparedWithItsFileOnlyWhileItsTimesCannotShowARewrite) {
    std::string things;
    for (int i = 1; i <= 4; ++i) things += "<Test.Thing xmi.id = 'e" + std::to_string(i) + "'/>\n";
    const std::string pathC = dir.write("C.xml", document(things));
    auto opensOfC = [&](const char* element) {
        OpenedFiles opened;
        Placeholder p(std::string("C.xml|") + element, referrer, table);
        EXPECT_NE(p.collection.Item(1), nullptr) << element;
        const std::vector<std::string> seen = opened.seen();
        return std::count(seen.begin(), seen.end(), pathC);
    };
    {
        FileTimes older(FileTimes::AnHourOlder);
        EXPECT_EQ(opensOfC("e1"), 1);
        EXPECT_EQ(opensOfC("e2"), 0);
    }
    FileTimes seconds(FileTimes::InWholeSeconds);
    EXPECT_EQ(opensOfC("e3"), 1);  // its times look otherwise now: read again
    EXPECT_EQ(opensOfC("e4"), 1);  // compared
}

TEST_F(BesideB, FailuresAnswerNullOnceThenThePlaceholder) {
    for (const char* href : {"Missing.xml|b1", "B.xml|nothing", "B.xml|o1" /* no class for its tag */,
                             "http://localhost/B.xml|b1", "file:B.xml|b1", "C:\\B.xml|b1"}) {
        Placeholder p(href, referrer, table);
        ZEL_BaseObj* placeholder = p.collection.ItemTransparent(1);
        EXPECT_EQ(p.collection.Item(1), nullptr) << href;
        EXPECT_EQ(placeholder->getXLink().getState(), SimpleXLink::linkCleared) << href;
        EXPECT_EQ(p.collection.Item(1), placeholder) << href;
        EXPECT_TRUE(p.collection.IsPresent(1)) << href;
    }
    // Without a reference table there is no context to make the object.
    Placeholder p("B.xml|b1", referrer, nullptr);
    EXPECT_EQ(p.collection.Item(1), nullptr);
}

TEST_F(BesideB, AnObjectAlreadyReadIsTakenFromItsDocumentsTableOnlyWhenNoOwnerHoldsIt) {
    // The client read B first: its objects are entered in B's table.
    RefTablePtr* tableB = PushRefTable("B", dir.path().c_str(), &context);
    Reader reader(initializeImport(pathB.c_str(), nullptr, 0));
    std::unique_ptr<ZEL_BaseObj> b1(importContentItem(reader.get(), 1, tableB));
    ASSERT_NE(b1, nullptr);
    // The top-level b1 is taken by one link; the placeholder stays and stands in for it.
    Placeholder first("B.xml|.//[@name='B one']", referrer, table);
    EXPECT_EQ(first.collection.Item(1), b1.get());
    EXPECT_EQ(first.collection.Item(1), b1.get());
    EXPECT_FALSE(first.collection.IsPresent(1));
    // Another link to b1, or one to its part b1a, would make it a part of a second owner; by
    // their ids, they are found without reading B.
    for (const char* href : {"B.xml|.//[@name='B one']", "B.xml|.//[@name='B part']", "remove B", "B.xml|b1",
                             "B.xml|b1a"}) {
        if (href == std::string("remove B")) {
            std::remove(pathB.c_str());
            continue;
        }
        Placeholder p(href, referrer, table);
        ZEL_BaseObj* placeholder = p.collection.ItemTransparent(1);
        EXPECT_EQ(p.collection.Item(1), nullptr) << href;
        EXPECT_EQ(p.collection.Item(1), placeholder) << href;
        EXPECT_EQ(placeholder->getXLink().getState(), SimpleXLink::linkRefused) << href;
        EXPECT_STREQ(placeholder->getXLink().getHref(), href) << href;
    }
}

TEST_F(BesideB, FindBySimpleXLinkAnswersLoadedObjectsAndRefusesWhatItCannotFollow) {
    ZEL_ObjectColl collection;
    collection.SetRefTable(table);
    auto* known = new TestThing;
    known->setXid("k");
    collection.Add(known);
    EXPECT_EQ(findBySimpleXLink("anid=k", &collection), known);
    EXPECT_EQ(findBySimpleXLink("href=Other.xml|k", &collection), known);  // already loaded
    EXPECT_EQ(findBySimpleXLink(nullptr, &collection), nullptr);
    EXPECT_EQ(findBySimpleXLink("anid=none", &collection), nullptr);
    EXPECT_EQ(findBySimpleXLink("pntr=http://localhost/B.xml", &collection), nullptr);
    EXPECT_EQ(findBySimpleXLink("href=B.xml", &collection), nullptr);  // no locator
    EXPECT_EQ(findBySimpleXLink("href=B.xml|o1", &collection), nullptr);
    EXPECT_EQ(findBySimpleXLink("href=B.xml|b2", nullptr), nullptr);
    ZEL_ObjectColl noTable;
    EXPECT_EQ(findBySimpleXLink("href=B.xml|b2", &noTable), nullptr);
    EXPECT_EQ(collection.Count(), 1);
    TestThing* b2 = asThing(findBySimpleXLink("href=B.xml|b2", &collection));
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->getRefTable(), table);
    EXPECT_EQ(collection.Count(), 2);
}

// Every link to one element answers the one object made from it, whatever locator names it:
// placeholders and references followed on request alike.
TEST_F(BesideB, OneElementIsOneObjectWhateverLocatorNamesIt) {
    ZEL_ObjectColl found;
    found.SetRefTable(table);
    TestThing* b2 = asThing(findBySimpleXLink("href=B.xml|.//[@name='B two']", &found));
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(findBySimpleXLink("href=B.xml|descendant(1, #element, name, B two)", &found), b2);
    // A part of an element not read yet comes in by itself.
    TestThing* b1a = asThing(findBySimpleXLink("href=B.xml|.//[@name='B part']", &found));
    ASSERT_NE(b1a, nullptr);
    EXPECT_EQ(findBySimpleXLink("href=B.xml|b1a", &found), b1a);
    EXPECT_EQ(found.Count(), 2);

    // A placeholder never makes b2 a part of a second owner, nor b1a, by reading b1 around it.
    for (const char* href : {"B.xml|b2", "B.xml|.//[@name='B two']", "B.xml|b1"}) {
        Placeholder p(href, referrer, table);
        EXPECT_EQ(p.collection.Item(1), nullptr) << href;
        EXPECT_EQ(p.collection.ItemTransparent(1)->getXLink().getState(), SimpleXLink::linkRefused) << href;
    }
    // Once b1a is gone, b1 comes in with a part of its own, and a reference to that part
    // answers it.
    found.Delete(2);
    Placeholder p("B.xml|.//[@name='B one']", referrer, table);
    TestThing* b1 = asThing(p.collection.Item(1));
    ASSERT_NE(b1, nullptr);
    ASSERT_EQ(b1->getParts().Count(), 1);
    EXPECT_EQ(findBySimpleXLink("href=B.xml|descendant(1, #element, name, B part)", &found), b1->getParts().Item(1));
    EXPECT_EQ(found.Count(), 1);

    // Elements without ids are known by their place in the document.
    dir.write("C.xml", document("<Test.Thing name = 'outer'><Test.Thing.parts><Test.Thing name = 'inner'/>"
                                "</Test.Thing.parts></Test.Thing>\n<Test.Thing name = 'alone'/>\n"));
    Placeholder outer("C.xml|.//[@name='outer']", referrer, table);
    TestThing* read = asThing(outer.collection.Item(1));
    ASSERT_NE(read, nullptr);
    ZEL_BaseObj* inner = read->getParts().Item(1);
    EXPECT_EQ(findBySimpleXLink("href=C.xml|.//[@name='inner']", &found), inner);
    EXPECT_EQ(findBySimpleXLink("href=C.xml|descendant(1, #element, name, inner)", &found), inner);
    ZEL_BaseObj* alone = findBySimpleXLink("href=C.xml|.//[@name='alone']", &found);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(findBySimpleXLink("href=C.xml|descendant(1, #element, name, alone)", &found), alone);
    EXPECT_EQ(found.Count(), 2);
}

// The one object of an element is known again when its unchanged document is read again
// (here because the nesting limit changed, as when a kept document is let go).
TEST_F(BesideB, AnElementsObjectOutlivesTheReadingItWasMadeFrom) {
    Placeholder first("B.xml|b2", referrer, table);
    ZEL_BaseObj* b2 = first.collection.Item(1);
    ASSERT_NE(b2, nullptr);
    SimpleXLink link;
    link.set("B.xml|b3", referrer.c_str());
    bool found = false;
    LinkTarget before = link.traverse(found);
    ASSERT_TRUE(found);

    const int32_t limit = setImportNestingLimit(getImportNestingLimit() - 1);
    link.set("B.xml|b3", referrer.c_str());
    LinkTarget after = link.traverse(found);
    ASSERT_TRUE(found);
    EXPECT_NE(after.getElement(), before.getElement());  // read again
    Placeholder second("B.xml|descendant(1, #element, name, B two)", referrer, table);
    EXPECT_EQ(second.collection.Item(1), nullptr);  // b2, a part of the first collection
    ZEL_ObjectColl other;
    other.SetRefTable(table);
    EXPECT_EQ(findBySimpleXLink("href=B.xml|.//[@name='B two']", &other), b2);
    setImportNestingLimit(limit);

    // Destroyed, it is made again.
    first.collection.Delete(1);
    Placeholder third("B.xml|.//[@name='B two']", referrer, table);
    TestThing* again = asThing(third.collection.Item(1));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->getName(), "B two");
}

TEST_F(BesideB, TraversedTargetLivesAsLongAsItsAnswer) {
    SimpleXLink link;
    link.set("B.xml|b2", referrer.c_str());
    bool found = false;
    LinkTarget target = link.traverse(found);
    ASSERT_TRUE(found);
    EXPECT_EQ(link.getState(), SimpleXLink::linkResolved);
    EXPECT_EQ(std::string(link.getPath()), dir.file("B.xml"));
    EXPECT_EQ(std::string(target.getPath()), dir.file("B.xml"));
    LinkTarget moved = std::move(target);
    EXPECT_FALSE(target);
    ASSERT_TRUE(moved);
    EXPECT_EQ(xmltext::tagName(moved.getElement()), "Test.Thing");
    EXPECT_EQ(xmltext::transcodeTextA(xmltext::attribute(moved.getElement(), "name")), "B two");

    // The document written again is read again; the element of the earlier reading stays.
    dir.write("B.xml", document("<Test.Thing xmi.id = 'b2' name = 'B two, again'/>\n"));
    SimpleXLink again;
    again.set("B.xml|b2", referrer.c_str());
    LinkTarget second = again.traverse(found);
    ASSERT_TRUE(second);
    EXPECT_EQ(xmltext::transcodeTextA(xmltext::attribute(second.getElement(), "name")), "B two, again");
    EXPECT_EQ(xmltext::transcodeTextA(xmltext::attribute(moved.getElement(), "name")), "B two");

    // A resolved or cleared link is not followed again.
    found = true;
    EXPECT_FALSE(link.traverse(found));
    EXPECT_FALSE(found);
    link.clear();
    EXPECT_FALSE(link.traverse(found));
    EXPECT_EQ(link.getPath(), nullptr);
}

}  // namespace
