/*
 * Writes XMI documents through the export functions and compares the result, mostly character by
 * character, with the expected text. The calls follow a fixed order: a stream is opened with a DTD
 * name and an optional header record, then come the content block and any extension blocks, and
 * then the end. A file stream ends with finalizeExport, which reports success as 1; a memory
 * stream is first frozen to get its text and then released by a separate call. Later tests leave
 * the document format aside and check that the memory behind a stream keeps its bytes as it grows,
 * and that null handles or handles of the wrong kind are ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/ExportInterface.h"
#include "tests/runtime/XmiFixtures.h"

using namespace xmitest;

namespace {

// Binary mode keeps the line ends as they are on disk, which the search for '\r' relies on. A file
// that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ties the record to a scope, so it is released even when an ASSERT leaves the test early. set()
// returns the owner to allow chains, and the order in a chain matters because later items come
// first.
struct HeaderOwner {
    XMIHeader* header = createExportHeader();
    ~HeaderOwner() { destroyExportHeader(header); }
    HeaderOwner& set(const char* name, const char* value) {
        setExportHeader(header, name, value);
        return *this;
    }
};

// The whole memory document of an empty content block, NUL excluded.
std::string memoryDocument(XMIHeader* header, int32_t flags = 0, const char* dtd = "uml.dtd") {
    // The memory flag is added whatever the caller passes, so a test can give just the flags it is
    // about.
    XMIOutputStream* stream = initializeExportEx(nullptr, dtd, header, flags | XMI_MEMORY_STREAM);
    EXPECT_NE(stream, nullptr);
    initializeContent(stream);
    finalizeContent(stream);
    // The text is copied into a string here because it belongs to the stream, which the next line
    // ends.
    std::string text = freezeExport(stream);
    finalizeExportMemA(stream);
    return text;
}

// The text with the value of its timestamp attribute replaced by "T".
std::string withoutTimestamp(std::string text) {
    // Cuts from behind the opening quote to the next apostrophe, so "timestamp = 'Mon' >" becomes
    // "timestamp = 'T' >". This finds the true end because the writer escapes apostrophes inside
    // the value. Text without the attribute is returned unchanged.
    const std::string key = "timestamp = '";
    size_t begin = text.find(key);
    if (begin == std::string::npos) return text;
    begin += key.size();
    return text.replace(begin, text.find('\'', begin) - begin, "T");
}

// Whether the text has ctime's form without its line end: "Wed Jun  3 21:49:08 1993".
bool isCtimeText(const std::string& text) {
    // A pattern of 24 characters: 'A' and 'a' accept any letter, '9' a digit, '_' a digit or a
    // blank, and the rest stand for themselves. The '_' is there because ctime pads a one-digit
    // day with a blank, as in " 3".
    const std::string shape = "Aaa Aaa _9 99:99:99 9999";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = text[i];
        // The casts matter because the character functions are undefined for negative values,
        // which a plain char may have.
        bool fits = shape[i] == 'A' || shape[i] == 'a' ? std::isalpha(static_cast<unsigned char>(c)) != 0
                    : shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                    : shape[i] == '_' ? c == ' ' || std::isdigit(static_cast<unsigned char>(c))
                                      : c == shape[i];
        if (!fits) return false;
    }
    return true;
}

// The lines between the DOCTYPE line and "<XMI.content>".
std::string headerPart(const std::string& document) {
    // The blank in the search text keeps it from matching "<XMI.header>". Both marks have to be in
    // the document: without the first one, substr would throw.
    size_t begin = document.find("<XMI ");
    size_t end = document.find("<XMI.content>");
    return document.substr(begin, end - begin);
}

TEST(XMIHeaderRecord, ItemsAreKeptNewestFirstAndNeverReplaced) {
    HeaderOwner h;
    // The last call stores an item with an empty name and an empty value; it is looked up further
    // down.
    h.set("exporter", "first").set("other", "x").set("exporter", "second").set(nullptr, nullptr);
    EXPECT_STREQ(getExportHeader(h.header, "exporter"), "second");
    // Positions run from 1 for the newest to the count for the oldest. With two exporters, 1 is
    // "second" and 2 is "first", while 0 and 3 are out of range and give null.
    EXPECT_STREQ(Get_XMI_HeaderItemEx(h.header, "exporter", 1), "second");
    EXPECT_STREQ(Get_XMI_HeaderItemEx(h.header, "exporter", 2), "first");
    EXPECT_EQ(Get_XMI_HeaderItemEx(h.header, "exporter", 3), nullptr);
    EXPECT_EQ(Get_XMI_HeaderItemEx(h.header, "exporter", 0), nullptr);
    EXPECT_EQ(Get_XMI_HeaderItemCount(h.header, "exporter"), 2);
    EXPECT_EQ(Get_XMI_HeaderItemCount(h.header, "Exporter"), 0);  // case-sensitive
    EXPECT_STREQ(getExportHeader(h.header, ""), "");              // a null name is stored as ""
    EXPECT_EQ(getExportHeader(h.header, "missing"), nullptr);

    // A text handed out stays valid while more items are set.
    const char* kept = getExportHeader(h.header, "other");
    // Each call adds another item, and a hundred of them would force a growing array to move its
    // elements. The record must therefore keep its texts where later additions do not shift them.
    for (int i = 0; i < 100; ++i) h.set("filler", "a value long enough to need the heap");
    EXPECT_STREQ(kept, "x");
}

TEST(XMIHeaderRecord, NullRecordIsAnsweredWithNothing) {
    EXPECT_EQ(Get_XMI_HeaderItem(nullptr, "exporter"), nullptr);
    EXPECT_EQ(Get_XMI_HeaderItemEx(nullptr, "exporter", 1), nullptr);
    EXPECT_EQ(Get_XMI_HeaderItemCount(nullptr, "exporter"), 0);
    EXPECT_EQ(getImportHeaderItem(nullptr, "exporter"), nullptr);
    // There is no result to check in these two calls; the test passes if they return.
    Set_XMI_HeaderItem(nullptr, "a", "b");
    destroyExportHeader(nullptr);
}

TEST(ExportFrame, FullHeaderRecordAndExtensions) {
    HeaderOwner h;
    // The timestamp is set because the writer would otherwise put in the current time, and the
    // exact comparison below would fail on each run.
    h.set("xmi.version", "1.1").set("timestamp", "Mon Jan  1 00:00:00 2001").set("verified", "false");
    h.set("owner", "o").set("contact", "c").set("longdescription", "ld").set("shortdescription", "sd");
    h.set("exporter", "E").set("exporterversion", "2").set("exporterid", "eid").set("notice", "n");
    h.set("model", "m").set("modelversion", "1").set("modelhref", "m.xml");
    // No href is set for the metamodel, and none for the import further down, so their lines must
    // leave the attribute out instead of writing it empty.
    h.set("metamodel", "UML").set("metamodelversion", "1.3");
    h.set("metametamodel", "MOF").set("metametamodelversion", "1.3").set("metametamodelhref", "mof.xml");
    h.set("import", "i").set("importversion", "9");
    XMIOutputStream* stream = initializeExportEx(nullptr, "uml.dtd", h.header, XMI_MEMORY_STREAM);
    ASSERT_NE(stream, nullptr);
    initializeContent(stream);
    finalizeContent(stream);
    initializeExtension(stream, "Korvane.Dav.1");
    finalizeExtension(stream);
    // A null extender still opens the block, but without the attribute.
    initializeExtension(stream, nullptr);
    finalizeExtension(stream);
    // Freezing also writes the closing XMI tag, which no earlier call has done.
    const char* text = freezeExport(stream);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text),
              std::string(kDeclaration) +
                  "<!DOCTYPE XMI SYSTEM 'uml.dtd' >\n"
                  "<XMI xmi.version = '1.1' timestamp = 'Mon Jan  1 00:00:00 2001' verified = 'false' >\n"
                  " <XMI.header>\n"
                  "  <XMI.documentation>\n"
                  "   <XMI.owner>o</XMI.owner>\n"
                  "   <XMI.contact>c</XMI.contact>\n"
                  "   <XMI.longDescription>ld</XMI.longDescription>\n"
                  "   <XMI.shortDescription>sd</XMI.shortDescription>\n"
                  "   <XMI.exporter>E</XMI.exporter>\n"
                  "   <XMI.exporterVersion>2</XMI.exporterVersion>\n"
                  "   <XMI.exporterID>eid</XMI.exporterID>\n"
                  "   <XMI.notice>n</XMI.notice>\n"
                  "  </XMI.documentation>\n"
                  "  <XMI.model xmi.name = 'm' xmi.version = '1' href = 'm.xml'/>\n"
                  "  <XMI.metamodel xmi.name = 'UML' xmi.version = '1.3'/>\n"
                  "  <XMI.metametamodel xmi.name = 'MOF' xmi.version = '1.3' href = 'mof.xml'/>\n"
                  "  <XMI.import xmi.name = 'i' xmi.version = '9'/>\n"
                  " </XMI.header>\n"
                  "<XMI.content>\n"
                  "</XMI.content>\n"
                  "<XMI.extensions xmi.extender = 'Korvane.Dav.1'>\n"
                  "</XMI.extensions>\n"
                  "<XMI.extensions>\n"
                  "</XMI.extensions>\n"
                  "</XMI>\n");
    EXPECT_EQ(text[std::strlen(text)], '\0');
    finalizeExportMemA(stream);
}

TEST(ExportFrame, WithoutRecordTheRootHasNoHeader) {
    // No record differs from an empty one: here even the timestamp is missing, while an empty
    // record still gets a timestamp and a documentation block. The blank in "<XMI >" is always
    // written and belongs to the format.
    EXPECT_EQ(memoryDocument(nullptr), std::string(kDeclaration) +
                                           "<!DOCTYPE XMI SYSTEM 'uml.dtd' >\n"
                                           "<XMI >\n"
                                           "<XMI.content>\n"
                                           "</XMI.content>\n"
                                           "</XMI>\n");
}

TEST(ExportFrame, FlagsChangeOnlyTheFirstTwoLines) {
    struct Case {
        // The value 1 puts the DOCTYPE line into a comment and 2 changes the declared encoding; 3
        // does both. With 2, just the declaration changes: the text is still single bytes, which
        // is why it can be compared as a narrow string.
        int32_t flags;
        const char* lines;
    } cases[] = {
        {0, "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<!DOCTYPE XMI SYSTEM 'uml.dtd' >\n"},
        {1, "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<!-- <!DOCTYPE XMI SYSTEM 'uml.dtd' > -->\n"},
        {2, "<?xml version = '1.0' encoding = 'UTF-16'?>\n<!DOCTYPE XMI SYSTEM 'uml.dtd' >\n"},
        {3, "<?xml version = '1.0' encoding = 'UTF-16'?>\n<!-- <!DOCTYPE XMI SYSTEM 'uml.dtd' > -->\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memoryDocument(nullptr, c.flags),
                  std::string(c.lines) + "<XMI >\n<XMI.content>\n</XMI.content>\n</XMI>\n")
            << "flags " << c.flags;
}

TEST(ExportFrame, HeaderRules) {
    const std::string stamp = "timestamp = 'T' ";
    // Nearly every case sets this fixed timestamp, since the default would be the current time.
    const std::string emptyDocumentation =
        " <XMI.header>\n  <XMI.documentation>\n  </XMI.documentation>\n </XMI.header>\n";
    // Returns the text up to and including the open documentation element, so the block passed in
    // has to close that element and the header itself.
    auto rootAndBlock = [&](const std::string& attributes, const std::string& block) {
        return "<XMI " + attributes + ">\n <XMI.header>\n  <XMI.documentation>\n" + block;
    };
    struct Case {
        const char* what;
        // Holds bare pointers, so any string behind them, such as the one of seventy characters,
        // must outlive the cases.
        std::vector<std::pair<const char*, const char*>> items;
        std::string expected;
    };
    const std::string seventy(70, 'x');
    // The expected order of the root attributes is fixed by the writer, not by the order of
    // setting: version, namespaces, timestamp, verified. Namespaces are matched with hrefs by
    // position, newest first, so B goes with b and A with a, and a single missing href drops the
    // whole set. In attributes an apostrophe becomes &apos;, but in element text, as in "O'Neil",
    // it stays, and just the markup characters are replaced.
    const Case cases[] = {
        {"empty documentation block", {{"timestamp", "T"}}, "<XMI " + stamp + ">\n" + emptyDocumentation},
        {"namespaces pair up, the last set first",
         {{"timestamp", "T"}, {"xmlns", "A"}, {"href", "a"}, {"xmlns", "B"}, {"href", "b"}},
         "<XMI xmlns:B='b' xmlns:A='a' " + stamp + ">\n" + emptyDocumentation},
        {"fewer hrefs than namespaces: none",
         {{"timestamp", "T"}, {"xmlns", "A"}, {"xmlns", "B"}, {"href", "a"}},
         "<XMI " + stamp + ">\n" + emptyDocumentation},
        {"a timestamp is cut to 63 characters",
         {{"timestamp", seventy.c_str()}},
         "<XMI timestamp = '" + seventy.substr(0, 63) + "' >\n" + emptyDocumentation},
        {"a model without a version gives no line",
         {{"timestamp", "T"}, {"model", "m"}, {"modelhref", "h"}},
         "<XMI " + stamp + ">\n" + emptyDocumentation},
        {"a model without an href",
         {{"timestamp", "T"}, {"model", "m"}, {"modelversion", "1"}},
         rootAndBlock(stamp, "  </XMI.documentation>\n  <XMI.model xmi.name = 'm' xmi.version = '1'/>\n"
                             " </XMI.header>\n")},
        {"the later exporter is written",
         {{"timestamp", "T"}, {"exporter", "old"}, {"exporter", "new"}},
         rootAndBlock(stamp, "   <XMI.exporter>new</XMI.exporter>\n  </XMI.documentation>\n </XMI.header>\n")},
        // Mended: the reader rejects an unescaped apostrophe in an attribute, and "<" in text.
        {"values are escaped for their quote",
         {{"timestamp", "it's"}, {"xmi.version", "1'0"}, {"verified", "a<b"}, {"xmlns", "U"},
          {"href", "x'y"}, {"owner", "O'Neil <o@x>"}, {"metamodel", "M'M"}, {"metamodelversion", "1&2"},
          {"metamodelhref", "h'h"}},
         rootAndBlock("xmi.version = '1&apos;0' xmlns:U='x&apos;y' timestamp = 'it&apos;s' verified = 'a&lt;b' ",
                      "   <XMI.owner>O'Neil &lt;o@x&gt;</XMI.owner>\n  </XMI.documentation>\n"
                      "  <XMI.metamodel xmi.name = 'M&apos;M' xmi.version = '1&amp;2' href = 'h&apos;h'/>\n"
                      " </XMI.header>\n")},
    };
    for (const Case& c : cases) {
        HeaderOwner h;
        // Items are set in the order listed, which decides which exporter and which namespace
        // counts as the newest.
        for (const auto& item : c.items) h.set(item.first, item.second);
        EXPECT_EQ(headerPart(memoryDocument(h.header)), c.expected) << c.what;
    }
}

TEST(ExportFrame, TimestampDefaultsToTheLocalTimeInCtimeForm) {
    HeaderOwner h;
    std::string root = headerPart(memoryDocument(h.header));
    const std::string key = "<XMI timestamp = '";
    ASSERT_EQ(root.compare(0, key.size(), key), 0) << root;
    // The search starts behind the opening quote, so it finds the closing one, and the difference
    // of the two positions is the length of the stamp.
    std::string stamp = root.substr(key.size(), root.find('\'', key.size()) - key.size());
    EXPECT_TRUE(isCtimeText(stamp)) << stamp;
    // These four characters directly after the stamp show that an empty record gives no further
    // root attribute.
    EXPECT_EQ(root.substr(key.size() + stamp.size(), 4), "' >\n");
}

TEST(ExportFrame, DtdNameAndExtenderAreQuotedSafely) {
    // An apostrophe cannot be escaped in a system literal: the literal takes double quotes.
    std::string document = memoryDocument(nullptr, 0, "it's.dtd");
    EXPECT_NE(document.find("<!DOCTYPE XMI SYSTEM \"it's.dtd\" >\n"), std::string::npos) << document;
    // Nor a character reference: a UTF-8 name is written in the declared Latin-1, "?" beyond it.
    document = memoryDocument(nullptr, 0, "mod\xc3\xa8le-\xce\xb1.dtd");
    // The UTF-8 pair C3 A8 becomes the single byte E8, while the Greek letter has no place in
    // ISO-8859-1 and turns into one "?", not one for each of its two bytes.
    EXPECT_NE(document.find("<!DOCTYPE XMI SYSTEM 'mod\xe8le-?.dtd' >\n"), std::string::npos) << document;

    XMIOutputStream* stream = OpenExternalizeMemA();
    Write_XMI_ExtensionHeader(stream, "a'b");
    // Freezing appends the closing XMI tag even though no root element was ever written to this
    // bare stream; it does not check what came before.
    EXPECT_STREQ(freezeExport(stream), "<XMI.extensions xmi.extender = 'a&apos;b'>\n</XMI>\n");
    finalizeExportMemA(stream);
}

TEST(ExportFile, InitializeExportWritesTheFixedHeader) {
    TempDir dir;
    // The last three texts before the flags are the metamodel name, the metamodel version and the
    // exporter version, in that order. The null name is written as an empty xmi.name, because the
    // version alone is enough to give the metamodel line.
    std::string path = dir.file("a.xml");
    XMIOutputStream* stream = initializeExport(path.c_str(), "uml.dtd", "Tool", nullptr, "1.3", "2.0",
                                               XMI_MEMORY_STREAM);  // 4 is ignored here
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->isFile());
    initializeContent(stream);
    finalizeContent(stream);
    EXPECT_EQ(finalizeExport(stream), 1);
    // Read after finalizeExport, which writes the closing tag and completes the file. The time of
    // the run is masked so that the rest can be compared exactly.
    std::string text = withoutTimestamp(readFile(path));
    EXPECT_EQ(text, std::string(kDeclaration) +
                        "<!DOCTYPE XMI SYSTEM 'uml.dtd' >\n"
                        "<XMI xmi.version = '1.0' timestamp = 'T' >\n"
                        " <XMI.header>\n"
                        "  <XMI.documentation>\n"
                        "   <XMI.exporter>Tool</XMI.exporter>\n"
                        "   <XMI.exporterVersion>2.0</XMI.exporterVersion>\n"
                        "  </XMI.documentation>\n"
                        "  <XMI.metamodel xmi.name = '' xmi.version = '1.3'/>\n"
                        " </XMI.header>\n"
                        "<XMI.content>\n"
                        "</XMI.content>\n"
                        "</XMI>\n");
}

TEST(ExportFile, FileExportEqualsMemoryExport) {
    TempDir dir;
    std::string path = dir.file("same.xml");
    HeaderOwner h;
    h.set("timestamp", "T").set("exporter", "E").set("metamodel", "UML").set("metamodelversion", "1.3");
    // Both streams get the same calls, so a difference in the results can only come from the kind
    // of stream.
    auto write = [&](XMIOutputStream* stream) {
        initializeContent(stream);
        *stream << "<Thing/>";
        stream->put('\n');
        finalizeContent(stream);
        initializeExtension(stream, "x");
        finalizeExtension(stream);
    };
    XMIOutputStream* file = initializeExportEx(path.c_str(), "uml.dtd", h.header, XMI_DOCTYPE_IN_COMMENT);
    ASSERT_NE(file, nullptr);
    write(file);
    ASSERT_EQ(finalizeExport(file), 1);
    // The path of the finished file is passed again. With the memory flag it must be left alone:
    // if it were opened for writing, the comparison with the file below would fail.
    XMIOutputStream* memory = initializeExportEx(path.c_str(), "uml.dtd", h.header,
                                                 XMI_DOCTYPE_IN_COMMENT | XMI_MEMORY_STREAM);
    write(memory);
    std::string text = freezeExport(memory);
    finalizeExportMemA(memory);
    EXPECT_EQ(readFile(path), text);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(ExportFile, WriteErrorsAreReported) {
    // A device that refuses every write: the failure shows at the end, not silently.
    XMIOutputStream* full = initializeExport("/dev/full", "uml.dtd", "E", "M", "1", "1", 0);
    ASSERT_NE(full, nullptr);
    initializeContent(full);
    finalizeContent(full);
    EXPECT_EQ(finalizeExport(full), 0);

    // A folder that does not exist already fails at the opening, so both functions return null and
    // there is no stream to end.
    EXPECT_EQ(initializeExport("/nonexistent-folder/a.xml", "uml.dtd", "E", "M", "1", "1", 0), nullptr);
    EXPECT_EQ(initializeExportEx("/nonexistent-folder/a.xml", "uml.dtd", nullptr, 0), nullptr);
    EXPECT_EQ(OpenExternalizeFile(nullptr), nullptr);
}

TEST(ExportMemory, FrozenTextAndBufferRules) {
    XMIOutputStream* stream = initializeExportEx(nullptr, "u.dtd", nullptr, XMI_MEMORY_STREAM);
    EXPECT_EQ(VBfreezeExport(stream), 1);
    const std::string expected = std::string(kDeclaration) + "<!DOCTYPE XMI SYSTEM 'u.dtd' >\n<XMI >\n</XMI>\n";
    const int32_t length = static_cast<int32_t>(expected.size());

    // A null buffer just asks for the length, and the size given with it has no effect. A caller
    // can use this to learn how much room to provide.
    EXPECT_EQ(VBgetFrozen(stream, nullptr, 100), length);
    char small[8];
    std::memset(small, '#', sizeof small);
    // Five characters are copied and the full length is still returned, so a result larger than
    // the buffer tells the caller that the text was cut. The '#' marks in the last three places
    // show that nothing is written past the given size.
    EXPECT_EQ(VBgetFrozen(stream, small, 5), length);
    EXPECT_EQ(std::string(small, 8), expected.substr(0, 5) + "###");  // no terminator added

    // Four bytes more than needed: all four must be turned from '#' into NUL, which also ends the
    // string read on the next lines.
    std::vector<char> large(length + 4, '#');
    EXPECT_EQ(VBgetFrozen(stream, large.data(), length + 4), length);
    EXPECT_EQ(std::string(large.data()), expected);
    EXPECT_EQ(large[length + 3], '\0');  // the rest is filled with NULs

    // With a size of 0 not even a terminator may be written.
    char untouched = '#';
    EXPECT_EQ(VBgetFrozen(stream, &untouched, 0), length);
    EXPECT_EQ(untouched, '#');

    // Freezing again hands out the same text; a write after freezing fails the stream.
    EXPECT_EQ(std::string(freezeExport(stream)), expected);
    *stream << "late";
    stream->flush();
    // Once the stream has failed, its earlier text is no longer handed out either: the answers are
    // null and 0.
    EXPECT_EQ(freezeExport(stream), nullptr);
    EXPECT_EQ(VBgetFrozen(stream, nullptr, 0), 0);
    finalizeExportMemA(stream);
}

TEST(ExportMemory, LongTextInPiecesOfEverySizeIsKeptWhole) {
    XMIOutputStream* stream = OpenExternalizeMemA();
    ASSERT_NE(stream, nullptr);
    std::string expected;
    // Past a few MB the text moves from the heap into pages of its own and grows there.
    const size_t sizes[] = {1, 7, 4094, 4095, 4096, 1, 100000, 3, 1 << 20, 5, 3 << 20, 2, 5 << 20, 9, 9 << 20, 1};
    char letter = 'a';
    for (size_t size : sizes) {
        const std::string piece(size, letter);
        letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
        stream->write(piece.data(), static_cast<std::streamsize>(piece.size()));
        stream->put('|');
        expected += piece + '|';
    }
    // The text so far is complete and ends where the writing stopped.
    const int32_t length = static_cast<int32_t>(expected.size());
    // This call ends the text as it stands, without a closing XMI tag. freezeExport then finds the
    // stream already frozen and returns the same text, so no tag is expected there either. Called
    // first, it would have added one.
    EXPECT_EQ(VBgetFrozen(stream, nullptr, 0), length);
    const char* text = freezeExport(stream);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::strlen(text), expected.size());
    EXPECT_EQ(std::string(text), expected);
    CloseExternalizeMemA(stream);
}

// A text's memory changes kind as it grows (the heap, pages of its own that move, huge
// pages): every way of reaching each kind keeps every byte in its place. Each byte tells
// where it belongs, so that a page lost or moved out of order shows.
TEST(ExportMemory, TextKeepsEveryByteThroughEveryGrowthOfItsMemory) {
    struct Growth {
        const char* how;
        std::vector<size_t> pieces;  // written in turn, the last repeated up to the total
        size_t total;
    };
    const Growth growths[] = {
        {"line by line from the heap through every move", {97}, size_t{5} << 20},
        {"byte by byte past the first moves", {1}, size_t{300} << 10},
        {"a first write straight into huge pages", {size_t{3} << 20, 61}, size_t{7} << 20},
        {"a first write into pages of its own, then lines", {size_t{70} << 10, 13}, size_t{1} << 20},
        {"pieces longer than the pages made ready ahead", {size_t{70} << 10, size_t{150} << 10}, size_t{3} << 20},
    };
    for (const Growth& growth : growths) {
        SCOPED_TRACE(growth.how);
        XMIOutputStream* stream = OpenExternalizeMemA();
        ASSERT_NE(stream, nullptr);
        std::string expected;
        // Reserves the full size so that the expected text is not copied again and again while it
        // grows.
        expected.reserve(growth.total);
        std::string piece;
        // The index stops at the last piece, and the remaining room limits the size, so the total
        // is met exactly. For pieces of 3 MB and then 61 bytes up to 7 MB, the final write has
        // just 5 bytes.
        for (size_t i = 0; expected.size() < growth.total; ++i) {
            const size_t size = std::min(growth.pieces[std::min(i, growth.pieces.size() - 1)], growth.total - expected.size());
            piece.clear();
            // The character depends on the position k and on the number of its 4096-byte page:
            // byte 0 is 'A' and byte 4096 is 'l'. Page starts repeat only after 58 pages, so
            // swapped neighbours are noticed. The values run from 'A' to 'z' and never give a NUL,
            // which strlen below needs.
            for (size_t k = expected.size(), end = k + size; k < end; ++k)
                piece += static_cast<char>('A' + (k / 4096 * 7 + k) % 58);
            // Single bytes go through put() so that this way of writing is tested through the
            // growth as well.
            if (size == 1) stream->put(piece[0]);
            else stream->write(piece.data(), static_cast<std::streamsize>(size));
            expected += piece;
        }
        // Called on the stream itself, this adds no closing XMI tag, so the length must equal what
        // was written.
        const char* text = stream->freeze();
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(std::strlen(text), expected.size());
        // Wrapped in a true-or-false check so that a failure does not print megabytes of text.
        EXPECT_TRUE(std::memcmp(text, expected.data(), expected.size()) == 0);
        CloseExternalizeMemA(stream);
    }
}

// Short writes are copied without a call, by moves that overlap: every byte of a piece of
// any length up to well past them lands in its place.
TEST(ExportMemory, ShortPiecesOfEveryLengthKeepEveryByte) {
    XMIOutputStream* stream = OpenExternalizeMemA();
    ASSERT_NE(stream, nullptr);
    std::string source;
    // The characters run from '!' to 'z' and repeat after 90 places. None of them is '|', so the
    // separators cannot be mistaken for data.
    for (int i = 0; i < 160; ++i) source += static_cast<char>('!' + (i * 37) % 90);
    std::string expected;
    for (size_t length = 0; length <= 140; ++length) {
        // Shifts the start of each piece by 0 to 12 bytes, so that lengths meet different source
        // positions. The furthest read ends at 150, for length 140 and offset 10, within the 160
        // characters.
        const size_t offset = length % 13;
        stream->write(source.data() + offset, static_cast<std::streamsize>(length));
        stream->put('|');
        expected += source.substr(offset, length) + '|';
    }
    const char* text = stream->freeze();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), expected);
    CloseExternalizeMemA(stream);
}

TEST(ExportMemory, EmptyStreamHasNoText) {
    XMIOutputStream* stream = OpenExternalizeMemA();
    // Length 0 also confirms that this call adds no closing tag of its own.
    EXPECT_EQ(VBgetFrozen(stream, nullptr, 0), 0);
    CloseExternalizeMemA(stream);
}

TEST(ExportHandles, NullAndWrongKindDoNothing) {
    TempDir dir;
    std::string path = dir.file("kind.xml");
    XMIOutputStream* file = initializeExportEx(path.c_str(), "u.dtd", nullptr, 0);
    XMIOutputStream* memory = initializeExportEx(nullptr, "u.dtd", nullptr, XMI_MEMORY_STREAM);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(memory, nullptr);

    // The 0 means that nothing was done. The memory stream must survive this and the next call,
    // which is proven further down when its full text is still handed out.
    EXPECT_EQ(finalizeExport(memory), 0);  // still open: the memory functions end it
    CloseExternalizeFile(memory);
    EXPECT_EQ(freezeExport(file), nullptr);
    EXPECT_EQ(VBfreezeExport(file), 0);
    EXPECT_EQ(VBgetFrozen(file, nullptr, 0), 0);
    // Neither call may close the file stream; finalizeExport later returns 1 for it and the file
    // is complete.
    finalizeExportMemA(file);
    CloseExternalizeMemA(file);

    // With no content block written, the closing tag follows the root directly, and the same text
    // must come from the file below.
    EXPECT_EQ(std::string(freezeExport(memory)), std::string(kDeclaration) +
                                                     "<!DOCTYPE XMI SYSTEM 'u.dtd' >\n<XMI >\n</XMI>\n");
    finalizeExportMemA(memory);
    EXPECT_EQ(finalizeExport(file), 1);
    EXPECT_EQ(readFile(path), std::string(kDeclaration) + "<!DOCTYPE XMI SYSTEM 'u.dtd' >\n<XMI >\n</XMI>\n");

    // From here on every function gets a null stream. Those without a result just have to return,
    // and the others answer 0 or null.
    initializeContent(nullptr);
    finalizeContent(nullptr);
    initializeExtension(nullptr, "x");
    finalizeExtension(nullptr);
    Write_XML_Header(nullptr, "u.dtd", 0);
    Write_XMI_Header(nullptr, nullptr);
    Write_XMI_Trailer(nullptr);
    EXPECT_EQ(finalizeExport(nullptr), 0);
    EXPECT_EQ(freezeExport(nullptr), nullptr);
    EXPECT_EQ(VBfreezeExport(nullptr), 0);
    EXPECT_EQ(VBgetFrozen(nullptr, nullptr, 0), 0);
    finalizeExportMemA(nullptr);
    CloseExternalizeFile(nullptr);
}

}  // namespace
