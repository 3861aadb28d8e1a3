/*
 * Exercises the import functions on small XMI documents: outcome and error reporting, items by
 * position in the content and in the extensions, and searches by attribute. The tests import from
 * text in memory, with one read from a file, and identify the elements they get back by their name
 * attribute. A reader holds the parsed document, so elements are looked at while their reader
 * lives. The extender name is shared by the whole process and carries over to later imports, so
 * the order of imports matters where extensions are counted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "runtime/ImportInterface.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/XmiFixtures.h"

using namespace xmitest;
using xercesc::DOMElement;

namespace {

// A null extender leaves the name set by an earlier import in force; pass "" to clear it. Callers
// hand in temporary strings and go on using the reader after those are gone.
Reader importText(const std::string& text, const char* extender = nullptr) {
    return Reader(initializeImportMemA(text.c_str(), extender, 0));
}

// A missing element gives a text that no fixture uses as a name, so a failed lookup shows up as a
// readable mismatch.
std::string nameOf(const DOMElement* element) {
    return element ? xmltext::toNarrow(xmltext::attribute(element, "name")) : "<none>";
}

// Three items: the comment and the text between them do not count, nor does Inner, which is nested
// in the third and is reached only by searching.
const std::string kItems = "<Item name='1'/>\n<!-- a comment is no item -->\ntext\n<Item name='2'/>\n"
                           "<Other name='3'><Inner name='3.1' xmi.id='deep'/></Other>\n";

// A null extender leaves the attribute out altogether, which gives a block without a name.
std::string extensions(const char* extender, const std::string& items) {
    std::string open = extender ? std::string("<XMI.extensions xmi.extender = '") + extender + "'>\n"
                                : std::string("<XMI.extensions>\n");
    return open + items + "</XMI.extensions>\n";
}

TEST(ImportOutcome, ParseOkAndErrorInfo) {
    Reader good = importText(document(kItems));
    // Success is -1, not 1; 0 stands for both a failed import and a null reader.
    EXPECT_EQ(importParseOK(good.get()), -1);
    Reader foreign = importText("<Other><XMI.content/></Other>");
    EXPECT_EQ(importParseOK(foreign.get()), 0);
    EXPECT_EQ(importParseOK(nullptr), 0);

    char src[32];
    char reason[32];
    // The fill character shows which bytes a call left alone.
    std::memset(src, '#', sizeof src);
    std::memset(reason, '#', sizeof reason);
    // Sizes go in as capacity and come back as the length written. With 4 given for the reason,
    // its text is cut to "XMI " although the buffer has room for 32. The -9 values prove that the
    // zeros expected below were really written.
    int32_t srcSize = sizeof src, reasonSize = 4, code = -9, line = -9, linepos = -9;
    getImportErrorInfo(foreign.get(), src, &srcSize, reason, &reasonSize, &code, &line, &linepos);
    EXPECT_EQ(std::string(src, srcSize), "Unknown");
    EXPECT_EQ(src[srcSize], '#');  // no terminator added
    EXPECT_EQ(reasonSize, 4);
    EXPECT_EQ(std::string(reason, 4), "XMI ");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(linepos, 0);

    // A reader without error gives empty texts and zeros; null buffers give size 0.
    srcSize = reasonSize = 10;
    getImportErrorInfo(good.get(), nullptr, &srcSize, reason, &reasonSize, &code, &line, &linepos);
    EXPECT_EQ(srcSize, 0);
    EXPECT_EQ(reasonSize, 0);
    EXPECT_EQ(code, 0);

    // Not well formed, as XMI ends while XMI.content is still open. This gives source "XMI" and
    // code 2, whereas the well-formed document with a foreign root gave "Unknown" and code 1.
    Reader broken = importText("<XMI><XMI.content></XMI>");
    srcSize = reasonSize = 32;
    getImportErrorInfo(broken.get(), src, &srcSize, reason, &reasonSize, &code, &line, &linepos);
    EXPECT_EQ(std::string(src, srcSize), "XMI");
    EXPECT_GT(reasonSize, 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(line, 1);

    // Null sizes and out pointers are skipped, never written.
    getImportErrorInfo(broken.get(), src, nullptr, reason, nullptr, nullptr, nullptr, nullptr);
    // srcSize still holds 3 and code 2 from the broken reader, so the zeros must come from this
    // call.
    getImportErrorInfo(nullptr, nullptr, &srcSize, nullptr, &reasonSize, &code, &line, &linepos);
    EXPECT_EQ(srcSize, 0);
    EXPECT_EQ(code, 0);
}

TEST(ImportOutcome, ExporterBufferRules) {
    Reader reader = importText(document(""));  // exporter "Tool"
    EXPECT_STREQ(getImportHeaderItem(getImportHeader(reader.get()), "exporter"), "Tool");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // "Tool" is cut to "Too" and the fourth byte stays '#': a text that fills the given size gets
    // no terminator.
    int32_t size = 3;
    getExporter(reader.get(), buffer, &size);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(std::string(buffer, 4), "Too#");
    size = 8;
    getExporter(reader.get(), buffer, &size);
    EXPECT_EQ(size, 4);
    size = 8;
    getExporter(reader.get(), nullptr, &size);
    EXPECT_EQ(size, 0);

    buffer[0] = '#';
    size = 8;
    // Without a reader the text is empty: the size becomes 0, yet a terminator is still written if
    // the buffer has room for it.
    getExporter(nullptr, buffer, &size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(buffer[0], '\0');
    buffer[0] = '#';
    size = 0;
    getExporter(nullptr, buffer, &size);  // a buffer of no size is not written
    EXPECT_EQ(buffer[0], '#');
    getExporter(reader.get(), buffer, nullptr);
    EXPECT_EQ(getImportHeader(nullptr), nullptr);
}

TEST(ImportItems, ContentPositionsFromOne) {
    Reader reader = importText(document(kItems));
    XMIParser* r = reader.get();
    EXPECT_EQ(countImportableContents(r), 3);
    EXPECT_EQ(nameOf(GetContentItem(r, 1)), "1");
    EXPECT_EQ(nameOf(GetContentItem(r, 2)), "2");
    EXPECT_EQ(nameOf(GetContentItem(r, 3)), "3");
    // The remembered position is not part of the plain function interface, so the test reaches for
    // the DOM reader itself.
    auto* dom = dynamic_cast<XMIParserDOM*>(r);
    ASSERT_NE(dom, nullptr);
    EXPECT_EQ(dom->getLastInx(), 3);
    EXPECT_EQ(nameOf(GetContentItem(r, 4)), "<none>");
    EXPECT_EQ(dom->getLastInx(), 3);  // unchanged by a miss
    EXPECT_EQ(nameOf(GetContentItem(r, 2)), "2");  // backwards: from the start again
    EXPECT_EQ(nameOf(GetContentItem(r, 3)), "3");
    // Positions of 1 or less are the first item, remembered as 1.
    EXPECT_EQ(nameOf(GetContentItem(r, -5)), "1");
    EXPECT_EQ(dom->getLastInx(), 1);
    // Asking for the remembered position again, as 0 or as 1, must not move on; only the request
    // for 2 does.
    EXPECT_EQ(nameOf(GetContentItem(r, 0)), "1");
    EXPECT_EQ(nameOf(GetContentItem(r, 1)), "1");
    EXPECT_EQ(nameOf(GetContentItem(r, 2)), "2");

    Reader empty = importText(document(""));
    EXPECT_EQ(countImportableContents(empty.get()), 0);
    EXPECT_EQ(GetContentItem(empty.get(), 1), nullptr);
    EXPECT_EQ(countImportableContents(nullptr), 0);
    EXPECT_EQ(GetContentItem(nullptr, 1), nullptr);
}

TEST(ImportItems, ExtensionPositionsFromZeroAndTheExtender) {
    const std::string text = document("", extensions("Korvane.Dav.1", kItems));
    Reader reader = importText(text, "Korvane.Dav.1");
    XMIParser* r = reader.get();
    EXPECT_EQ(countImportableExtensions(r), 3);
    EXPECT_EQ(nameOf(GetExtensionItem(r, 0)), "1");
    EXPECT_EQ(nameOf(GetExtensionItem(r, 1)), "2");
    EXPECT_EQ(nameOf(GetExtensionItem(r, 2)), "3");
    // Three items take positions 0 to 2, so 3 is the first miss, and a negative position counts as
    // 0.
    EXPECT_EQ(GetExtensionItem(r, 3), nullptr);
    EXPECT_EQ(nameOf(GetExtensionItem(r, -1)), "1");
    EXPECT_EQ(nameOf(GetExtensionItem(r, 1)), "2");

    // Another name, or the same name in another case: nothing.
    EXPECT_EQ(countImportableExtensions(importText(text, "korvane.dav.1").get()), 0);
    EXPECT_EQ(GetExtensionItem(importText(text, "Other").get(), 0), nullptr);
    // No block at all, or an empty one.
    EXPECT_EQ(countImportableExtensions(importText(document(kItems), "Korvane.Dav.1").get()), 0);
    EXPECT_EQ(countImportableExtensions(importText(document("", extensions("x", "")), "x").get()), 0);
    // Only the last block counts.
    const std::string two = document("", extensions("x", "<A name='a'/>") + extensions("y", "<B name='b'/>"));
    // Extender x has a block here, but the block of y follows it, so x finds nothing.
    EXPECT_EQ(countImportableExtensions(importText(two, "x").get()), 0);
    // The temporary reader lives until the end of the full expression, so the name is read while
    // the document still exists. Keeping the element for a later statement would outlive it.
    EXPECT_EQ(nameOf(GetExtensionItem(importText(two, "y").get(), 0)), "b");
    EXPECT_EQ(countImportableExtensions(nullptr), 0);
}

// A block without an extender matches only an import whose own name is empty.
const std::string kUnnamed = document("", extensions(nullptr, "<A name='a'/>"));

TEST(ImportItemsDeathTest, BeforeAnyNamedImportTheNameIsEmpty) {
    // The name is process-wide: look at it in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process reports through its exit code, 0 only if the unnamed block was found. The
    // reader is released by hand because std::exit does not destroy local objects.
    EXPECT_EXIT(
        {
            Reader first = importText(kUnnamed);
            int32_t count = countImportableExtensions(first.get());
            first.reset();
            std::exit(count == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ImportItems, ExtenderNameRules) {
    const std::string& unnamed = kUnnamed;
    const std::string name63(63, 'n');
    const std::string name64(64, 'n');
    const std::string named = document("", extensions(name63.c_str(), "<A name='a'/>"));
    // 63 characters is the longest name accepted; one more gives no reader at all, rather than a
    // reader with an error.
    EXPECT_EQ(initializeImportMemA(named.c_str(), name64.c_str(), 0), nullptr);
    EXPECT_EQ(initializeImport("/nonexistent.xml", name64.c_str(), 0), nullptr);
    Reader taken = importText(named, name63.c_str());
    ASSERT_TRUE(taken);
    EXPECT_EQ(countImportableExtensions(taken.get()), 1);

    // A start without a name keeps the previous one.
    Reader kept = importText(named);
    EXPECT_EQ(countImportableExtensions(kept.get()), 1);

    // Each reader keeps the name its import began with.
    Reader other = importText(unnamed, "Other");
    // The import for "Other" has changed the process-wide name by now, yet the earlier reader
    // still matches its own block.
    EXPECT_EQ(countImportableExtensions(taken.get()), 1);
    EXPECT_EQ(countImportableExtensions(other.get()), 0);
    EXPECT_STREQ(taken->getExtenderName(), name63.c_str());
    // An empty name counts as given, unlike null: it replaces "Other", so the unnamed block
    // matches again.
    Reader reset = importText(unnamed, "");
    EXPECT_EQ(countImportableExtensions(reset.get()), 1);
}

TEST(ImportItems, FileImportAndNullArguments) {
    TempDir dir;
    std::string path = dir.write("Sales.2001.xml", document(kItems));
    Reader reader(initializeImport(path.c_str(), nullptr, 0));
    ASSERT_EQ(importParseOK(reader.get()), -1);
    EXPECT_EQ(countImportableContents(reader.get()), 3);
    EXPECT_STREQ(reader->getURL(), path.c_str());

    EXPECT_EQ(initializeImport(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(initializeImportMemA(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(StartDOMParse(nullptr, 0), nullptr);
    finalizeImport(nullptr);
    // Starting from non-empty values proves that the call sets them. It hands out pointers instead
    // of filling buffers, and a null reader gives empty texts, not null pointers.
    const char* src = "x";
    const char* reason = "x";
    int32_t code = 7;
    GetParseError(nullptr, &src, &reason, &code, nullptr, nullptr);
    EXPECT_STREQ(src, "");
    EXPECT_STREQ(reason, "");
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(GetImportExporter(nullptr), "");
}

TEST(ImportSearch, SearchItemsAndGetLocatedItem) {
    Reader reader = importText(document(kItems));
    const DOMElement* other = GetContentItem(reader.get(), 3);
    bool found = false;
    // The search goes down into the item's descendants: Inner lies inside the third item.
    EXPECT_EQ(nameOf(SearchItems(other, "xmi.id", "deep", &found)), "3.1");
    EXPECT_TRUE(found);
    EXPECT_EQ(nameOf(SearchItems(other, "name", "3", &found)), "3");  // the element itself first
    EXPECT_EQ(SearchItems(other, "xmi.id", "nowhere", &found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(nameOf(SearchItems(GetContentItem(reader.get(), 1), "xmi.id", "", &found)), "1");  // absent = ""
    EXPECT_TRUE(found);
    EXPECT_EQ(SearchItems(GetContentItem(reader.get(), 1), "xmi.id", "deep", &found), nullptr);  // not a sibling

    // A null attribute name or a null value finds nothing, and the flag left true by an earlier
    // search is reset.
    EXPECT_EQ(GetLocatedItem(other, nullptr, "x", &found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(GetLocatedItem(other, "name", nullptr, &found), nullptr);
    // An empty attribute name means the start element itself, whatever value is asked for.
    EXPECT_EQ(GetLocatedItem(other, "", "whatever", &found), other);
    EXPECT_TRUE(found);
    EXPECT_EQ(nameOf(GetLocatedItem(other, "xmi.id", "deep", &found)), "3.1");
    EXPECT_EQ(SearchItems(nullptr, "a", "b", &found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(nameOf(GetLocatedItem(other, "xmi.id", "deep", nullptr)), "3.1");
}

TEST(ImportSearch, DeepDocumentsAreSearchedWithoutRecursion) {
    // Elements may nest about four times as deep as objects.
    const int32_t limit = setImportNestingLimit(8000);
    std::string nested;
    // With the limit at 8000 objects, about 32000 nested elements are allowed, so 20000 still
    // parse. A search that called itself for each level would need as many stack frames.
    const int depth = 20000;
    for (int i = 0; i < depth; ++i) nested += "<N>";
    nested += "<Leaf xmi.id='leaf'/>";
    for (int i = 0; i < depth; ++i) nested += "</N>";
    Reader reader = importText(document(nested));
    ASSERT_EQ(importParseOK(reader.get()), -1);
    bool found = false;
    const DOMElement* leaf = SearchItems(GetContentItem(reader.get(), 1), "xmi.id", "leaf", &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(xmltext::hasTag(leaf, "Leaf"));
    // The limit outlasts this reader, so the value returned when it was raised is put back for the
    // tests that follow.
    setImportNestingLimit(limit);
}

}  // namespace
