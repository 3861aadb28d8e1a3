/*
 * Feeds XMI documents to the reader from memory and from files and checks what it leaves behind:
 * an error record, a header record and a list of content items. The helpers start a parse and turn
 * the error object or a header item into plain strings, so the tests can compare text instead of
 * pointers. Throughout, an error code of 0 stands for a good parse, 1 for a problem that can be
 * survived and 2 for a fatal one. One test class replaces the parsing step to raise exceptions,
 * and another listens on a local port to prove that a parse opens no connection.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/xmltext/XmlText.h"
#include "tests/runtime/XmiFixtures.h"

using namespace xmitest;
using xercesc::DOMElement;

namespace {

// Only a pointer is passed on, without a length, so the document ends at its first NUL. That is
// why all the encoding tests use byte-oriented text here and the UTF-16 test goes through
// loadMemW.
Reader fromMemory(const std::string& text, bool validate = false) {
    return Reader(StartXMIParseMemA(text.c_str(), validate ? 1 : 0));
}

// The path goes to the reader exactly as given, which the tests on missing files and on folders
// depend on.
Reader fromFile(const std::string& path, bool validate = false) {
    return Reader(StartDOMParse(path.c_str(), validate ? 1 : 0));
}

// Owns copies of the strings, so a record stays usable when the reader it came from is gone and
// can be assigned again for the next reader.
struct Record {
    int32_t code;
    std::string srcText;
    std::string reason;
    int32_t line;
    int32_t linepos;
};

// The reader must not be null, and it has to supply an error object even after a good parse, where
// the code is 0. Null texts become "<null>" because building a std::string from a null pointer is
// undefined.
Record recordOf(XMIParser* reader) {
    const XMIParseError* e = reader->getErrorObject();
    return Record{e->get_errorCode(), e->get_srcText() ? e->get_srcText() : "<null>",
                  e->get_reason() ? e->get_reason() : "<null>", e->get_line(), e->get_linepos()};
}


std::string item(XMIParser* reader, const char* name) {
    const char* value = reader->getHeader()->getItem(name);
    return value ? value : "<none>";
}

// These texts are all well-formed XML, so the failure comes from the missing XMI structure and the
// code is 1, not 2. The content element is looked for before the root's name counts: a foreign
// root without content gives the same reason as a bare XMI, and only one that has content is told
// that the XMI element was not found.
TEST(DomReaderFrame, FrameErrorsAndTheirRecords) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    } cases[] = {
        {"XMI without content", "<XMI xmi.version='1.1'><XMI.header/></XMI>", "Initial parse failed"},
        {"XMI without children", "<XMI xmi.version='1.1'/>", "Initial parse failed"},
        {"a foreign root without content", "<Other xmi.version='1.1'/>", "Initial parse failed"},
        {"a foreign root with content", "<Other xmi.version='1.1'><XMI.content/></Other>", "XMI element not found"},
    };
    for (const Case& c : cases) {
        Reader reader = fromMemory(c.text);
        ASSERT_TRUE(reader) << c.what;
        EXPECT_TRUE(reader->get_inError()) << c.what;
        Record r = recordOf(reader.get());
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.reason, c.reason) << c.what;
        // No source name or position goes with a structural error, so the record holds the fixed
        // text "Unknown" and zeros.
        EXPECT_EQ(r.srcText, "Unknown") << c.what;
        EXPECT_EQ(r.line, 0) << c.what;
        EXPECT_EQ(r.linepos, 0) << c.what;
        EXPECT_EQ(item(reader.get(), "xmi.version"), "1.1") << c.what;  // the header is still filled
        EXPECT_EQ(CountImportContents(reader.get()), 0) << c.what;
        // Content items are counted from 1, so this asks for the first one.
        EXPECT_EQ(GetContentItem(reader.get(), 1), nullptr) << c.what;
    }
}

TEST(DomReaderFrame, ParserProblemsKeepTheFirstAndTheWorstSeverity) {
    // Two validation errors (recoverable), then a fatal mismatch of tags.
    const std::string text =
        "<?xml version='1.0'?>\n"
        "<!DOCTYPE XMI [<!ELEMENT XMI (XMI.content)> <!ELEMENT XMI.content EMPTY>]>\n"
        "<XMI>\n"
        "  <bad1/><bad2/>\n"
        "<XMI.content/></XMY>\n";
    // Validation has to be on here, since undeclared elements are no problem without it and the
    // first record would then come from the mismatched end tag.
    Reader reader = fromMemory(text, true);
    ASSERT_TRUE(reader->get_inError());
    Record r = recordOf(reader.get());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.srcText, "XMI");  // memory input
    EXPECT_EQ(r.line, 4);
    EXPECT_GT(r.linepos, 0);
    EXPECT_NE(r.reason.find("bad1"), std::string::npos) << r.reason;
    // A memory document has no location, so its URL stays empty even though srcText has the fixed
    // text "XMI".
    EXPECT_EQ(reader->getURL(), std::string());

    // XMI.content is declared EMPTY but holds an element. The tags still match, so nothing raises
    // the severity above 1.
    Reader invalid = fromMemory(
        "<!DOCTYPE XMI [<!ELEMENT XMI (XMI.content)> <!ELEMENT XMI.content EMPTY>]>\n<XMI><XMI.content><x/>"
        "</XMI.content></XMI>",
        true);
    ASSERT_TRUE(invalid->get_inError());
    EXPECT_EQ(recordOf(invalid.get()).code, 1);  // a validation failure is an error, not fatal

    Reader valid = fromMemory(
        "<!DOCTYPE XMI [<!ELEMENT XMI (XMI.content)> <!ELEMENT XMI.content EMPTY>]>\n<XMI><XMI.content/></XMI>",
        true);
    EXPECT_FALSE(valid->get_inError());
    EXPECT_EQ(recordOf(valid.get()).code, 0);
}

TEST(DomReaderFrame, FileProblemsNameTheFile) {
    TempDir dir;
    std::string path = dir.write("broken.xml", "<XMI>\n<XMI.content>\n</XMI>\n");
    Reader broken = fromFile(path);
    ASSERT_TRUE(broken->get_inError());
    Record r = recordOf(broken.get());
    EXPECT_EQ(r.code, 2);
    // Just the file name is searched for, which leaves the form of the path in front of it open. A
    // missing file, in contrast, must be recorded under exactly the path that was passed in.
    EXPECT_NE(r.srcText.find("broken.xml"), std::string::npos) << r.srcText;
    EXPECT_EQ(r.line, 3);

    Reader missing = fromFile(dir.file("missing.xml"));
    ASSERT_TRUE(missing->get_inError());
    r = recordOf(missing.get());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.srcText, dir.file("missing.xml"));
    EXPECT_FALSE(r.reason.empty());
}

// A reader whose parser throws: every kind of exception is caught and recorded.
class ThrowingReader : public XMIParser {
public:
    // Kinds 0 to 2 pick a library exception; any other value throws a plain int.
    explicit ThrowingReader(int kind) : kind_(kind) {}

private:
    // The result is taken from the error flag, so load() reports failure only if guardParse has
    // turned the exception into a recorded error.
    bool doParse() override {
        // The throw has to happen inside the function given to guardParse, because that call is
        // what catches it. Thrown beside it, the exception would leave doParse.
        guardParse([this] {
            switch (kind_) {
                case 0: throw xercesc::SAXException("sax failure");
                case 1: throw xercesc::DOMException(xercesc::DOMException::NOT_FOUND_ERR);
                case 2: throw xercesc::OutOfMemoryException();
                // An int has no message and no common base class with the others, so only a
                // catch-all handler can take it, and the reason must then come from the reader
                // itself.
                default: throw 42;
            }
        });
        return !get_inError();
    }
    int kind_;
};

TEST(DomReaderFrame, ParserExceptionsLeaveACompleteRecord) {
    xercesc::XMLPlatformUtils::Initialize();  // the exceptions need the parser's memory manager
    for (int kind = 0; kind < 4; ++kind) {
        ThrowingReader reader(kind);
        EXPECT_FALSE(reader.load("some/doc.xml")) << kind;
        EXPECT_TRUE(reader.get_inError()) << kind;
        Record r = recordOf(&reader);
        EXPECT_EQ(r.code, 2) << kind;
        EXPECT_EQ(r.srcText, "some/doc.xml") << kind;
        // Needed beside the emptiness check: recordOf turns a null reason into the text "<null>",
        // which is not empty and would pass the next line.
        EXPECT_NE(r.reason, "<null>") << kind;
        EXPECT_FALSE(r.reason.empty()) << kind;
        // Not a DOM reader: the item functions answer nothing.
        EXPECT_EQ(CountImportContents(&reader), 0);
        EXPECT_EQ(GetExtensionItem(&reader, 0), nullptr);
    }
    // The message of this exception is chosen above, so here the reason can be compared word for
    // word.
    ThrowingReader sax(0);
    sax.load("x");
    EXPECT_EQ(recordOf(&sax).reason, "sax failure");
}

TEST(DomReaderHeader, ItemsFromTheRootAndTheHeader) {
    // Several rules are packed into this document. Outer blanks are dropped, so ' 1.0 ' reads as
    // "1.0", and entities are resolved, so " E &amp; co " reads as "E & co". An attribute or
    // element the reader does not know, such as "other", leaves no item. The second metamodel does
    // not overwrite the first.
    Reader reader = fromMemory(
        "<XMI xmi.version = ' 1.0 ' timestamp = 'T' verified = 'false' other = 'x'>\n"
        " <XMI.header>\n"
        "  <XMI.documentation>\n"
        "   <XMI.owner>o</XMI.owner>\n"
        "   <XMI.contact>c</XMI.contact>\n"
        "   <XMI.longDescription>ld</XMI.longDescription>\n"
        "   <XMI.shortDescription>sd</XMI.shortDescription>\n"
        "   <XMI.exporter> E &amp; co </XMI.exporter>\n"
        "   <XMI.exporterVersion>2</XMI.exporterVersion>\n"
        "   <XMI.exporterID>eid</XMI.exporterID>\n"
        "   <XMI.notice>n</XMI.notice>\n"
        "   <XMI.unknown>u</XMI.unknown>\n"
        "  </XMI.documentation>\n"
        "  <XMI.model xmi.name = 'm' xmi.version = '1' href = 'm.xml'/>\n"
        "  <XMI.metamodel xmi.name = 'UML' xmi.version = '1.3'/>\n"
        "  <XMI.metametamodel xmi.name = 'MOF'/>\n"
        "  <XMI.import xmi.name = 'i' xmi.version = '9' href = 'i.xml'/>\n"
        "  <XMI.metamodel xmi.name = 'UML2' xmi.version = '2'/>\n"
        " </XMI.header>\n"
        "<XMI.content/>\n"
        "</XMI>\n");
    ASSERT_FALSE(reader->get_inError());
    XMIParser* r = reader.get();
    struct Expect {
        const char* name;
        const char* value;
    } expected[] = {
        {"xmi.version", "1.0"}, {"timestamp", "T"}, {"verified", "false"}, {"other", "<none>"},
        {"owner", "o"}, {"contact", "c"}, {"longdescription", "ld"}, {"shortdescription", "sd"},
        {"exporter", "E & co"}, {"exporterversion", "2"}, {"exporterid", "eid"}, {"notice", "n"},
        {"documentation", ""},  // the white space between the item elements
        {"model", "m"}, {"modelversion", "1"}, {"modelhref", "m.xml"},
        {"metamodel", "UML2"}, {"metamodelversion", "2"}, {"metamodelhref", ""},
        {"metametamodel", "MOF"}, {"metametamodelversion", ""}, {"metametamodelhref", ""},
        {"import", "i"}, {"importversion", "9"}, {"importhref", "i.xml"},
    };
    for (const Expect& e : expected) EXPECT_EQ(item(r, e.name), e.value) << e.name;
    EXPECT_EQ(r->getHeader()->getItemCount("metamodel"), 2);  // named twice: both kept
    // Numbering starts at 1 with the newest, so 2 is the metamodel that came first in the
    // document.
    EXPECT_STREQ(r->getHeader()->getItemEx("metamodel", 2), "UML");
    EXPECT_STREQ(GetImportExporter(r), "E & co");
}

// Root items are stored even when the attribute is missing, so their count is 1 and their value
// "". Header items exist only if their element does, so their count is 0. Code that must tell
// missing from empty therefore has to ask for the count of a header item.
TEST(DomReaderHeader, WithoutHeaderOnlyTheRootItems) {
    Reader reader = fromMemory("<XMI><XMI.content/></XMI>");
    ASSERT_FALSE(reader->get_inError());
    XMIHeader* header = reader->getHeader();
    for (const char* name : {"xmi.version", "timestamp", "verified"}) {
        EXPECT_EQ(header->getItemCount(name), 1) << name;
        EXPECT_STREQ(header->getItem(name), "") << name;
    }
    for (const char* name : {"exporter", "documentation", "model", "metamodel"})
        EXPECT_EQ(header->getItemCount(name), 0) << name;
    // Unlike getItem, this call answers a missing exporter with an empty string.
    EXPECT_STREQ(GetImportExporter(reader.get()), "");

    // The text around the child element is joined and trimmed at its outer ends only: " free text
    // " and " more" give "free text  more" with both inner blanks, and the owner's "o" stays out.
    Reader text = fromMemory("<XMI><XMI.header><XMI.documentation> free text <XMI.owner>o</XMI.owner> more"
                             "</XMI.documentation></XMI.header><XMI.content/></XMI>");
    EXPECT_EQ(item(text.get(), "documentation"), "free text  more");
}

TEST(DomReaderHeader, WrittenHeaderReadsBack) {
    // Values with quotes and markup: the writer escapes them, so the reader takes them back.
    XMIHeader* header = createExportHeader();
    const char* items[][2] = {
        {"timestamp", "it's late"}, {"verified", "a<b"}, {"owner", "O'Neil & <co>"},
        {"exporter", "Tool 'X'"}, {"exporterversion", "1.0"}, {"model", "m'1"}, {"modelversion", "v'2"},
        {"modelhref", "a'b.xml"}, {"metamodel", "UML"}, {"metamodelversion", "1.3"},
    };
    for (auto& i : items) setExportHeader(header, i[0], i[1]);
    // The DOCTYPE names a DTD that does not exist. The parse below does not validate, so it can do
    // without it, but the quoting of that name must still be well-formed.
    XMIOutputStream* stream = initializeExportEx(nullptr, "it's.dtd", header, XMI_MEMORY_STREAM);
    initializeContent(stream);
    finalizeContent(stream);
    initializeExtension(stream, "ext'1");
    finalizeExtension(stream);
    // Freezing closes the root element and yields the text, so it comes after the last block is
    // written. The parse in turn must come before the stream, which holds that text, is ended on
    // the next line.
    Reader reader = fromMemory(freezeExport(stream));
    finalizeExportMemA(stream);
    ASSERT_FALSE(reader->get_inError()) << recordOf(reader.get()).reason;
    for (auto& i : items) EXPECT_EQ(item(reader.get(), i[0]), i[1]) << i[0];
    destroyExportHeader(header);
}

TEST(DomReaderInput, EncodingsFromMemoryAndFile) {
    // The single byte E9 is an e with acute accent in ISO-8859-1 but is malformed as UTF-8 at this
    // place, so each result shows which encoding was applied.
    const std::string body = "<XMI><XMI.content><Item name='caf\xe9'/></XMI.content></XMI>";
    const std::string declared16 = "<?xml version = '1.0' encoding = 'UTF-16'?>\n" + body;
    Reader narrow = fromMemory(declared16);  // narrow bytes under a UTF-16 declaration
    ASSERT_FALSE(narrow->get_inError()) << recordOf(narrow.get()).reason;
    // The byte E9 was read as ISO-8859-1 in spite of the declaration, and toNarrow returns it as
    // the two UTF-8 bytes C3 A9.
    EXPECT_EQ(xmltext::toNarrow(xmltext::attribute(GetContentItem(narrow.get(), 1), "name")), "caf\xc3\xa9");

    // Without a declaration a memory document is UTF-8, as XML says; a declaration is honoured.
    const struct {
        std::string text;
        const char* name;
    } narrowCases[] = {
        {"<XMI><XMI.content><Item name='caf\xc3\xa9 \xce\xb1'/></XMI.content></XMI>", "caf\xc3\xa9 \xce\xb1"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?>\n" + body, "caf\xc3\xa9"},
        {"<?xml version='1.0' encoding='UTF-8'?>\n<XMI><XMI.content><Item name='\xe4\xb8\xad'/></XMI.content></XMI>",
         "\xe4\xb8\xad"},
    };
    // Names are compared as UTF-8 whatever the document used: E9 under an ISO-8859-1 declaration
    // comes back as C3 A9, while texts already in UTF-8 come back byte for byte.
    for (const auto& c : narrowCases) {
        Reader reader = fromMemory(c.text);
        ASSERT_FALSE(reader->get_inError()) << recordOf(reader.get()).reason << c.text;
        EXPECT_EQ(xmltext::toNarrow(xmltext::attribute(GetContentItem(reader.get(), 1), "name")), c.name) << c.text;
    }

    TempDir dir;
    Reader file = fromFile(dir.write("u16.xml", declared16));
    ASSERT_FALSE(file->get_inError()) << recordOf(file.get()).reason;
    EXPECT_EQ(CountImportContents(file.get()), 1);

    XMIParserDOM wide;
    // The declared encoding has no Greek alpha. Getting U+03B1 back shows that wide text is taken
    // as UTF-16 and its declaration is not followed.
    std::u16string text = u"<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n"
                          u"<XMI><XMI.content><Item name='\u03b1'/></XMI.content></XMI>";
    ASSERT_TRUE(wide.loadMemW(text.c_str())) << recordOf(&wide).reason;
    EXPECT_EQ(std::u16string(xmltext::attribute(wide.contentItem(1), "name")), u"\u03b1");
}

TEST(DomReaderInput, MissingDtdReadsWithoutValidation) {
    TempDir dir;
    std::string path = dir.write("m.xml", document("<Item/>\n"));
    Reader plain = fromFile(path);
    EXPECT_FALSE(plain->get_inError()) << recordOf(plain.get()).reason;
    EXPECT_EQ(CountImportContents(plain.get()), 1);

    // A DTD that cannot be read is fatal, code 2, whereas a document that merely breaks the rules
    // of its DTD gets 1.
    Reader validated = fromFile(path, true);
    EXPECT_TRUE(validated->get_inError());  // the DTD it needs is not there
    EXPECT_EQ(recordOf(validated.get()).code, 2);
}

TEST(DomReaderInput, ValidationUsesTheDtdBesideTheDocument) {
    TempDir dir;
    dir.write("small.dtd", "<!ELEMENT XMI (XMI.content)>\n<!ELEMENT XMI.content (Item*)>\n<!ELEMENT Item EMPTY>\n");
    const std::string frame = "<?xml version='1.0'?>\n<!DOCTYPE XMI SYSTEM 'small.dtd'>\n";
    Reader valid = fromFile(dir.write("ok.xml", frame + "<XMI><XMI.content><Item/></XMI.content></XMI>"), true);
    EXPECT_FALSE(valid->get_inError()) << recordOf(valid.get()).reason;
    Reader invalid = fromFile(dir.write("bad.xml", frame + "<XMI><XMI.content><Other/></XMI.content></XMI>"), true);
    ASSERT_TRUE(invalid->get_inError());
    EXPECT_EQ(recordOf(invalid.get()).code, 1);
    EXPECT_EQ(recordOf(invalid.get()).line, 3);
}

// A local server that counts the connections it is offered.
class Listener {
public:
    // The port in the zeroed address is 0, which lets the system choose a free one; getsockname
    // then reads back the chosen port for url(). Binding must come before both listen and
    // getsockname.
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Without this, accept would wait for a client, and contacted() would hang in just the
        // case the test hopes for.
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~Listener() { close(fd_); }
    std::string url(const char* name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + name; }
    // Takes one waiting connection off the queue per call. The system completes connections up to
    // the backlog on its own, so one made during a parse is still found here afterwards, though
    // nothing was accepting at the time.
    bool contacted() const {
        int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return false;
        close(client);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(DomReaderInput, NothingIsOpenedButTheDocument) {
    TempDir dir;
    std::string secret = dir.write("secret.txt", "SECRET");
    Listener server;
    // The references cover an external DTD and an external entity, each once over HTTP and once as
    // a local file that does exist, so a failed open cannot pass for a refused one.
    const std::string documents[] = {
        "<!DOCTYPE XMI SYSTEM '" + server.url("x.dtd") + "'>\n<XMI><XMI.content><Item/></XMI.content></XMI>",
        "<!DOCTYPE XMI [<!ENTITY s SYSTEM '" + secret + "'>]>\n<XMI><XMI.content><Item>&s;</Item></XMI.content></XMI>",
        "<!DOCTYPE XMI [<!ENTITY s SYSTEM '" + server.url("e") +
            "'>]>\n<XMI><XMI.content><Item>&s;</Item></XMI.content></XMI>",
        "<!DOCTYPE XMI SYSTEM '" + secret + "'>\n<XMI><XMI.content><Item/></XMI.content></XMI>",
    };
    for (const std::string& text : documents) {
        for (bool validate : {false, true}) {
            for (bool file : {false, true}) {
                Reader reader = file ? fromFile(dir.write("doc.xml", text), validate) : fromMemory(text, validate);
                // Some combinations may end in error, which is acceptable. If a parse succeeds,
                // the item's text must be empty, meaning that the entity was not replaced by the
                // content of the file.
                if (!reader->get_inError()) {
                    const DOMElement* first = GetContentItem(reader.get(), 1);
                    EXPECT_EQ(xmltext::getNodeText(first), u"") << text;
                }
                EXPECT_FALSE(server.contacted()) << text;
            }
        }
        // Without validation the document still reads.
        EXPECT_FALSE(fromMemory(text)->get_inError()) << text;
    }
    // A refused DTD leaves a validated document undeclared: in error, not silently accepted.
    EXPECT_TRUE(fromMemory(documents[0], true)->get_inError());
}

// The first two paths have a drive letter and name no file here, so the rule is checked for failed
// loads as well as for a good one.
TEST(DomReaderInput, TheCurrentDirectoryIsNeverChanged) {
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    TempDir dir;
    for (const std::string& path : {std::string("C:\\data\\m.xml"), std::string("C:m.xml"),
                                    dir.write("m.xml", document(""))}) {
        Reader reader = fromFile(path);
        char after[4096];
        ASSERT_NE(getcwd(after, sizeof after), nullptr);
        EXPECT_STREQ(after, before) << path;
    }
    // The folder is split off at the backslash on this platform too, even though the load fails.
    // The temporary reader lives to the end of the statement, so the returned text can still be
    // compared.
    EXPECT_STREQ(fromFile("C:\\data\\m.xml")->getFolder(), "C:\\data");
    EXPECT_STREQ(fromFile(dir.file("m.xml"))->getFolder(), dir.path().c_str());
    EXPECT_STREQ(fromMemory(document(""))->getFolder(), "");
}

}  // namespace
