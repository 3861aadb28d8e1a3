// Documents that a hostile sender could write, read by both readers: each is refused with a
// clear record or read to a sound result, opens nothing but the document (and with validation
// its DTD), never blocks, and leaves nothing behind.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/ImportInterface.h"
#include "runtime/LinkResolution.h"
#include "runtime/RefTableFunctions.h"
#include "runtime/References.h"
#include "runtime/RefTablePtr.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"
#include "runtime/ZEL_ObjectColl.h"
#include "runtime/ZEL_ReferenceColl.h"
#include "tests/support/FileTimes.h"
#include "tests/support/OpenedFiles.h"
#include "tests/uml/UmlTestSupport.h"

using namespace umltest;
using testsupport::FileTimes;
using testsupport::OpenedFiles;
using xmitest::TempDir;

namespace {

// The frame of a document around its content, with a DOCTYPE of its own.
std::string frame(const std::string& content, const std::string& doctype = "<!DOCTYPE XMI SYSTEM 'uml.dtd'>") {
    return "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n" + doctype +
           "\n<XMI xmi.version = '1.1'>\n<XMI.content>\n" + content + "</XMI.content>\n</XMI>\n";
}

// Objects of a class nested depth deep through one of its compositions, one start tag per
// line from line 5 on: the n-th begins on line 5 + 2 (n - 1).
std::string nestedChain(const std::string& tag, const std::string& composition, int depth) {
    std::string text = "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<XMI xmi.version = '1.1'>\n<XMI.content>\n";
    text += "\n";
    for (int i = 1; i <= depth; ++i)
        text += "<" + tag + " xmi.id = 'n" + std::to_string(i) + "'>\n<" + tag + "." + composition + ">\n";
    for (int i = depth; i >= 1; --i) text += "</" + tag + "." + composition + "></" + tag + ">\n";
    return text + "</XMI.content>\n</XMI>\n";
}

std::string nestedNamespaces(int depth) { return nestedChain("UML:Namespace", "ownedElement", depth); }

int32_t lineOfNamespace(int n) { return 5 + 2 * (n - 1); }

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// A class whose name is the text (an attribute value of the short form).
std::string namedClass(const std::string& name) { return "<UML:Class xmi.id = 'c1' name = '" + name + "'/>\n"; }

// Classes, one per line, each with the attributes the text makes of its number.
template <class Attributes>
std::string classes(int count, Attributes attributes) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<UML:Class xmi.id = 'c" + std::to_string(i) + "' " + attributes(i) + "/>\n";
    return text;
}

// Classes named by the entity e of that many characters.
std::string classesNamedByEntity(size_t length, int count) {
    return frame(classes(count, [](int) { return "name = '&e;'"; }),
                 "<!DOCTYPE XMI [<!ENTITY e '" + std::string(length, 'n') + "'>]>");
}

// A class of that many distinct attribute names a0, a1, ..., one a line: in a document of
// its own, attribute n stands on line 6 + n.
std::string classOfAttributes(size_t count) {
    std::string text = "<UML:Class\n";
    for (size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + " = ''\n";
    return text + "/>\n";
}

// Elements of distinct names, e0, e1, ..., below one class.
std::string distinctElements(size_t count) {
    std::string text = "<UML:Class>";
    for (size_t i = 0; i < count; ++i) text += "<e" + std::to_string(i) + "/>";
    return text + "</UML:Class>\n";
}

// The names that the frame and a named class use: XMI, xmi.version, XMI.content, UML:Class,
// xmi.id and name.
constexpr size_t kFrameNames = 6;

// Distinct element names that all lie in one slot of the parser's table of names, none of
// them in the slot of a name that the frame or a named class uses.
std::vector<std::string> namesInOneSlot(size_t count) {
    const size_t slot = xmltext::nameSlot(u"n0");
    std::set<size_t> frameSlots;
    for (const char16_t* name : {u"XMI", u"xmi.version", u"XMI.content", u"UML:Class", u"name"})
        frameSlots.insert(xmltext::nameSlot(name));
    EXPECT_FALSE(frameSlots.count(slot));
    std::vector<std::string> names;
    for (int i = 0; names.size() < count; ++i) {
        const std::string name = "n" + std::to_string(i);
        if (xmltext::nameSlot(xmltext::toWide(name.c_str()).c_str()) == slot) names.push_back(name);
    }
    return names;
}

// The names n0, n1, ...
std::vector<std::string> namesOf(size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back("n" + std::to_string(i));
    return names;
}

// Distinct names that all lie in one slot of the tree's tables of what a DTD declares, at most
// 100 of them in one slot of its table of names.
std::vector<std::string> namesInOneDeclarationSlot(size_t count) {
    const size_t slot = xmltext::declarationSlot(u"n0");
    std::map<size_t, size_t> inNameSlot;
    std::vector<std::string> names;
    for (int i = 0; names.size() < count; ++i) {
        const std::u16string name = xmltext::toWide(("n" + std::to_string(i)).c_str());
        if (xmltext::declarationSlot(name.c_str()) == slot && inNameSlot[xmltext::nameSlot(name.c_str())]++ < 100)
            names.push_back(xmltext::toNarrow(name.c_str()));
    }
    return names;
}

// The kinds of declaration of a DTD that a tree keeps in tables by name, each with the
// declaration of a name.
struct DeclarationKind {
    const char* what;  // as the reason names them
    std::string (*declare)(const std::string& name);
};
const DeclarationKind kDeclarationKinds[] = {
    {"entities", [](const std::string& name) { return "<!ENTITY " + name + " 'v'>"; }},
    {"notations", [](const std::string& name) { return "<!NOTATION " + name + " SYSTEM 'x'>"; }},
    {"attribute lists", [](const std::string& name) { return "<!ATTLIST " + name + " a CDATA #IMPLIED>"; }},
};

// A DOCTYPE whose internal subset holds these declarations, one a line: in a frame, the
// n-th stands on line 2 + n.
std::string declaring(const std::vector<std::string>& declarations) {
    std::string doctype = "<!DOCTYPE XMI [";
    for (const std::string& declaration : declarations) doctype += "\n" + declaration;
    return doctype + "\n]>";
}

template <class Declare>
std::vector<std::string> declarationsOf(const std::vector<std::string>& names, Declare declare) {
    std::vector<std::string> declarations;
    for (const std::string& name : names) declarations.push_back(declare(name));
    return declarations;
}

// A class named C holding elements of the names.
std::string elementsNamed(const std::vector<std::string>& names) {
    std::string text = "<UML:Class name = 'C'>";
    for (const std::string& name : names) text += "<" + name + "/>";
    return text + "</UML:Class>\n";
}

// A class whose name is the entity x (an external entity may stand in content only).
std::string classNamedByEntity() {
    return "<UML:Class xmi.id = 'c1'><UML:ModelElement.name>&x;</UML:ModelElement.name></UML:Class>\n";
}

// What one reading of a document came to.
struct Outcome {
    bool ok = false;
    int32_t code = 0;
    int32_t line = 0;
    std::string reason;
    std::vector<Owned> objects;
    std::string written;  // every object written again, which follows its links
    std::vector<std::string> opened;
};

// The reading of a document by one reader, then the writing of what it made.
using ReadDocument = std::function<Outcome(const std::string& path, bool validate)>;

void finish(Outcome& out, XMIParser* reader, bool writeAgain = true) {
    out.ok = importParseOK(reader) == -1;
    const char* src = nullptr;
    const char* reason = nullptr;
    GetParseError(reader, &src, &reason, &out.code, &out.line, nullptr);
    out.reason = reason ? reason : "";
    if (writeAgain)
        for (const Owned& object : out.objects) out.written += written(*object, 1);
}

// The document's table, named and located as a client names it, for the time of a reading.
class DocumentTable {
public:
    explicit DocumentTable(const std::string& path, ZEL_Context& context = UMLContext) : context_(context) {
        std::string name = path.substr(path.find_last_of('/') + 1);
        name = name.substr(0, name.rfind('.'));
        table_ = context_.CreateRefTable(name.c_str(), xmltext::folderOf(path.c_str()).c_str());
        context_.PushRefTable(table_);
    }
    ~DocumentTable() {
        if (context_.GetRefTable() == table_) PopRefTable(&context_);
    }
    RefTablePtr* get() const { return table_; }

private:
    ZEL_Context& context_;
    RefTablePtr* table_;
};

Outcome readByDomIn(const std::string& path, bool validate, ZEL_Context& context, bool writeAgain) {
    Outcome out;
    DocumentTable table(path, context);
    OpenedFiles opened;
    xmitest::Reader reader(initializeImport(path.c_str(), nullptr, validate ? 1 : 0));
    for (int32_t i = 1; i <= countImportableContents(reader.get()); ++i)
        if (ZEL_BaseObj* object = importContentItem(reader.get(), i, table.get())) out.objects.emplace_back(object);
    finish(out, reader.get(), writeAgain);
    out.opened = opened.seen();
    return out;
}

Outcome readBySaxIn(const std::string& path, bool validate, ZEL_Context& context, bool writeAgain) {
    Outcome out;
    DocumentTable table(path, context);
    OpenedFiles opened;
    Owner owner;
    xmitest::Reader reader(
        initializeImportSax(path.c_str(), nullptr, validate ? 1 : 0, &context, &owner, "top", nullptr, nullptr));
    out.objects = std::move(owner.objects);
    finish(out, reader.get(), writeAgain);
    out.opened = opened.seen();
    return out;
}

Outcome readByDom(const std::string& path, bool validate) { return readByDomIn(path, validate, UMLContext, true); }
Outcome readBySax(const std::string& path, bool validate) { return readBySaxIn(path, validate, UMLContext, true); }

const std::vector<std::pair<const char*, ReadDocument>> kReaders = {{"DOM", readByDom}, {"SAX", readBySax}};

// The readers in a context given, so that the tables of one reading are not found by another,
// writing what they read again when asked to.
using ReadInContext = Outcome (*)(const std::string& path, bool validate, ZEL_Context& context, bool writeAgain);
const std::vector<std::pair<const char*, ReadInContext>> kReadersInContext = {{"DOM", readByDomIn},
                                                                               {"SAX", readBySaxIn}};

// The file a path names, however the path is spelled.
std::string canonical(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    std::string named = real ? real : path;
    std::free(real);
    return named;
}

// Every file a reading opened is one of these.
void expectOpenedOnly(const Outcome& out, const std::vector<std::string>& allowed, const std::string& trace) {
    std::set<std::string> files;
    for (const std::string& path : allowed) files.insert(canonical(path));
    for (const std::string& path : out.opened) EXPECT_TRUE(files.count(canonical(path))) << trace << " opened " << path;
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// ---- The hostile documents ---------------------------------------------------------------

struct Hostile {
    std::string what;
    // Writes the document (and whatever it refers to) into the folder; answers its path.
    std::function<std::string(const TempDir&)> make;
    bool validate = false;
    // The outcome: read without error, or refused with this code and a reason holding this.
    bool ok = false;
    int32_t code = 0;
    std::string reason = "";
    // More to check of the outcome, and files the reading may open besides the document.
    std::function<void(const Outcome&, const std::string& trace)> check = nullptr;
    std::vector<std::string> mayOpen = {};
};

std::string write(const TempDir& dir, const std::string& text) { return dir.write("doc.xml", text); }

// The class of the first object read, its name, through the flat functions a client uses.
std::string nameOfFirst(const Outcome& out) {
    if (out.objects.empty()) return "<none>";
    auto* element = dynamic_cast<uml::ModelElement*>(out.objects.front().get());
    return element && element->getName() ? element->getName() : "<null>";
}

const std::string kSecret = "SECRET-CONTENT";

std::vector<Hostile> hostileDocuments() {
    const std::string expansion(300000, 'x');
    return {
        {"10,000 nested namespaces", [](const TempDir& d) { return write(d, nestedNamespaces(10000)); }, false,
         false, 2, "nested too deeply",
         [](const Outcome& out, const std::string& trace) {
             EXPECT_TRUE(out.objects.empty()) << trace;
             EXPECT_EQ(out.reason, "nested too deeply") << trace;
             EXPECT_GE(out.line, lineOfNamespace(4097)) << trace;
         }},
        {"100,000 nested namespaces", [](const TempDir& d) { return write(d, nestedNamespaces(100000)); }, false,
         false, 2, "nested too deeply"},
        // Each empty element before takes nothing off the depth of those after.
        {"20,000 empty elements, then 20,000 nested ones, in a class",
         [](const TempDir& d) {
             return write(d, frame("<UML:Class>" + repeated("<e/>", 20000) + repeated("<n>", 20000) +
                                   repeated("</n>", 20000) + "</UML:Class>\n"));
         },
         false, false, 2, "nested too deeply"},
        {"a part that links to its own owner",
         [](const TempDir& d) {
             return write(d, frame("<UML:Namespace xmi.id = 'n1' name = 'N'>\n<UML:Namespace.ownedElement>\n"
                                   "<UML:Namespace xml:link = 'simple' href = 'doc.xml|n1'/>\n"
                                   "</UML:Namespace.ownedElement>\n</UML:Namespace>\n"));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 1u) << trace;
             // Written once with at most the one copy that the link read, never itself again.
             EXPECT_LE(occurrences(out.written, "name = 'N'"), 2u) << trace << out.written;
         }},
        {"links to files that are no documents and to what blocks",
         [](const TempDir& d) {
             mkfifo(d.file("fifo.xml").c_str(), 0600);
             std::string parts;
             for (const char* href : {"/dev/zero|a", "fifo.xml|b", "/etc/passwd|c", "../../../../../../etc/passwd|d",
                                      "/tmp|e", ".|f"})
                 parts += std::string("<UML:Class xml:link = 'simple' href = '") + href + "'/>\n";
             return write(d, frame("<UML:Namespace xmi.id = 'n1'>\n<UML:Namespace.ownedElement>\n" + parts +
                                   "</UML:Namespace.ownedElement>\n</UML:Namespace>\n"));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 1u) << trace;
             for (const std::string& path : out.opened) {
                 EXPECT_EQ(path.find("fifo"), std::string::npos) << trace;
                 EXPECT_EQ(path.find("/dev/"), std::string::npos) << trace;
             }
         },
         {"/etc/passwd"}},
        {"an external entity in a file",
         [](const TempDir& d) {
             d.write("secret.txt", kSecret);
             return write(d, frame(classNamedByEntity(), "<!DOCTYPE XMI [<!ENTITY x SYSTEM 'secret.txt'>]>"));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(nameOfFirst(out), "") << trace; }},
        {"an external entity in a file, validated",
         [](const TempDir& d) {
             d.write("secret.txt", kSecret);
             d.write("uml.dtd", "<!ELEMENT XMI ANY>");
             return write(d, frame(classNamedByEntity(), "<!DOCTYPE XMI SYSTEM 'uml.dtd' [<!ENTITY x SYSTEM 'secret.txt'>]>"));
         },
         true, false, 1, "", nullptr, {"uml.dtd"}},
        {"an external entity at an http URL",
         [](const TempDir& d) {
             return write(d, frame(classNamedByEntity(), "<!DOCTYPE XMI [<!ENTITY x SYSTEM 'http://127.0.0.1:9/x'>]>"));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(nameOfFirst(out), "") << trace; }},
        {"an external entity at an http URL, validated",
         [](const TempDir& d) {
             d.write("uml.dtd", "<!ELEMENT XMI ANY>");
             return write(d, frame(classNamedByEntity(),
                                   "<!DOCTYPE XMI SYSTEM 'uml.dtd' [<!ENTITY x SYSTEM 'http://127.0.0.1:9/x'>]>"));
         },
         true, false, 1, "", nullptr, {"uml.dtd"}},
        {"an http DTD",
         [](const TempDir& d) { return write(d, frame(namedClass("C"), "<!DOCTYPE XMI SYSTEM 'http://127.0.0.1:9/x.dtd'>")); },
         false, true, 0, ""},
        {"an http DTD, validated",
         [](const TempDir& d) { return write(d, frame(namedClass("C"), "<!DOCTYPE XMI SYSTEM 'http://127.0.0.1:9/x.dtd'>")); },
         true, false, 1, ""},
        {"a DTD that is not a bare file name, validated",
         [](const TempDir& d) {
             d.write("uml.dtd", "<!ELEMENT XMI ANY>");
             return write(d, frame(namedClass("C"), "<!DOCTYPE XMI SYSTEM '" + d.file("uml.dtd") + "'>"));
         },
         true, false, 1, ""},
        {"billion laughs",
         [](const TempDir& d) {
             std::string doctype = "<!DOCTYPE XMI [<!ENTITY a 'haha'>";
             for (char c = 'b'; c <= 'j'; ++c)
                 doctype += std::string("<!ENTITY ") + c + " '" + repeated(std::string("&") + char(c - 1) + ";", 10) + "'>";
             return write(d, frame(namedClass("&j;"), doctype + "]>"));
         },
         false, false, 2, ""},
        {"300 KB of entity expanded 999 times in an element",
         [expansion](const TempDir& d) {
             return write(d, frame("<UML:Class xmi.id = 'c1'><UML:ModelElement.name>" + repeated("&e;", 999) +
                                       "</UML:ModelElement.name></UML:Class>\n",
                                   "<!DOCTYPE XMI [<!ENTITY e '" + expansion + "'>]>"));
         },
         false, false, 2, "entity expansion exceeds"},
        {"300 KB of entity expanded 999 times in an attribute",
         [expansion](const TempDir& d) {
             return write(d, frame(namedClass(repeated("&e;", 999)), "<!DOCTYPE XMI [<!ENTITY e '" + expansion + "'>]>"));
         },
         false, false, 2, "memory"},
        // References in the attribute values of many elements count as they would in content.
        {"a 16 KiB entity named in the name of 999 classes",
         [](const TempDir& d) { return write(d, classesNamedByEntity(16 << 10, 999)); }, false, false, 2,
         "entity expansion exceeds"},
        {"a 1 MiB entity named in the name of 999 classes",
         [](const TempDir& d) { return write(d, classesNamedByEntity(1 << 20, 999)); }, false, false, 2,
         "entity expansion exceeds",
         [](const Outcome& out, const std::string& trace) {
             EXPECT_LE(out.objects.size(), 4u) << trace;  // handed over before the cap was reached
         }},
        {"a 200-character entity named in the name of 999 classes, within the cap",
         [](const TempDir& d) { return write(d, classesNamedByEntity(200, 999)); }, false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 999u) << trace;
             EXPECT_EQ(nameOfFirst(out), std::string(200, 'n')) << trace;
         }},
        {"a 16 KiB attribute default of 999 classes",
         [](const TempDir& d) {
             const std::string value(16 << 10, 'd');
             return write(d, frame(classes(999, [](int) { return ""; }),
                                   "<!DOCTYPE XMI [<!ATTLIST UML:Class name CDATA '" + value + "'>]>"));
         },
         false, false, 2, "entity expansion exceeds"},
        {"literal values after references in content",
         [](const TempDir& d) {
             // 3.5 M characters from the entity, within the cap; the 1 M characters of values
             // written out would take them past it, were they counted.
             std::string content;
             for (int i = 0; i < 100; ++i)
                 content += "<UML:Class><UML:ModelElement.name>&e;</UML:ModelElement.name></UML:Class>\n" +
                            namedClass(std::string(10000, 'v'));
             return write(d, frame(content, "<!DOCTYPE XMI [<!ENTITY e '" + std::string(35000, 'e') + "'>]>"));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 200u) << trace;
             EXPECT_EQ(nameOfFirst(out), std::string(35000, 'e')) << trace;
         }},
        {"markup expanded from an entity",
         [](const TempDir& d) {
             std::string many = repeated("<UML:Class name = 'a'/>", 4000);
             return write(d, frame(repeated("&e;", 900), "<!DOCTYPE XMI [<!ENTITY e \"" + many + "\">]>"));
         },
         false, false, 2, "entity expansion exceeds"},
        {"a 10 MB attribute", [](const TempDir& d) { return write(d, frame(namedClass(std::string(10 << 20, 'n')))); },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             EXPECT_EQ(nameOfFirst(out).size(), size_t(10) << 20) << trace;
         }},
        {"50,000 content items", [](const TempDir& d) { return write(d, frame(repeated("<UML:Class/>\n", 50000))); },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(out.objects.size(), 50000u) << trace; }},
        {"an element of 10^6 distinct attribute names",
         [](const TempDir& d) { return write(d, frame(classOfAttributes(1000000))); }, false, false, 2,
         "an element has more than 1000 attributes",
         [](const Outcome& out, const std::string& trace) {
             // Refused at the first attribute past the bound, not at the end of the tag.
             const int32_t first = 6 + int32_t(xmltext::kMostAttributes);
             EXPECT_GE(out.line, first) << trace;
             EXPECT_LE(out.line, first + 1) << trace;
         }},
        {"an element of as many attributes as an element may have",
         [](const TempDir& d) { return write(d, frame(classOfAttributes(xmltext::kMostAttributes))); }, false, true,
         0, "", [](const Outcome& out, const std::string& trace) { EXPECT_EQ(out.objects.size(), 1u) << trace; }},
        {"an element of one attribute more",
         [](const TempDir& d) { return write(d, frame(classOfAttributes(xmltext::kMostAttributes + 1))); }, false,
         false, 2, "an element has more than 1000 attributes"},
        {"300,000 distinct element names", [](const TempDir& d) { return write(d, frame(distinctElements(300000))); },
         false, false, 2, "more than 10000 names of elements, attributes, entities and notations"},
        {"as many distinct names as a document may use",
         [](const TempDir& d) {
             return write(d, frame(namedClass("C") + distinctElements(xmltext::kMostNames - kFrameNames)));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(out.objects.size(), 2u) << trace; }},
        {"one distinct name more",
         [](const TempDir& d) {
             return write(d, frame(namedClass("C") + distinctElements(xmltext::kMostNames - kFrameNames + 1)));
         },
         false, false, 2, "more than 10000 names of elements, attributes, entities and notations"},
        {"20,000 distinct attribute names of as many elements",
         [](const TempDir& d) {
             std::string content = "<UML:Class>";
             for (int i = 0; i < 20000; ++i) content += "<e a" + std::to_string(i) + " = ''/>";
             return write(d, frame(content + "</UML:Class>\n"));
         },
         false, false, 2, "more than 10000 names of elements, attributes, entities and notations"},
        {"as many names in one slot of the parser's table as may share it",
         [](const TempDir& d) {
             return write(d, frame(elementsNamed(namesInOneSlot(xmltext::kMostNamesPerSlot))));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(nameOfFirst(out), "C") << trace; }},
        {"one name more in that slot",
         [](const TempDir& d) {
             return write(d, frame(elementsNamed(namesInOneSlot(xmltext::kMostNamesPerSlot + 1))));
         },
         false, false, 2, "that share a slot of the parser's table of names"},
        {"as many entity and notation names in one slot of the parser's table as may share it",
         [](const TempDir& d) {
             const std::vector<std::string> names = namesInOneSlot(xmltext::kMostNamesPerSlot);
             std::vector<std::string> declarations;
             for (size_t i = 0; i < names.size(); ++i)
                 declarations.push_back(kDeclarationKinds[i % 2].declare(names[i]));
             return write(d, frame(namedClass("C"), declaring(declarations)));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(nameOfFirst(out), "C") << trace; }},
        {"20,000 entity names in one slot of the parser's table",
         [](const TempDir& d) {
             return write(d, frame(namedClass("C"),
                                   declaring(declarationsOf(namesInOneSlot(20000), kDeclarationKinds[0].declare))));
         },
         false, false, 2,
         "the document uses more than 128 names of elements, attributes, entities and notations that share a slot "
         "of the parser's table of names",
         [](const Outcome& out, const std::string& trace) {
             EXPECT_EQ(out.line, 2 + int32_t(xmltext::kMostNamesPerSlot) + 1) << trace;  // at the first past it
         }},
        {"20,000 notation names in one slot of the parser's table",
         [](const TempDir& d) {
             return write(d, frame(namedClass("C"),
                                   declaring(declarationsOf(namesInOneSlot(20000), kDeclarationKinds[1].declare))));
         },
         false, false, 2, "that share a slot of the parser's table of names"},
        {"10,000 distinct entity names",
         [](const TempDir& d) {
             return write(d, frame(namedClass("C"),
                                   declaring(declarationsOf(namesOf(10000), kDeclarationKinds[0].declare))));
         },
         false, false, 2, "the document uses more than 10000 names of elements, attributes, entities and notations"},
        {"an element of more attributes in its attribute lists than an element may have",
         [](const TempDir& d) {
             std::vector<std::string> declarations;
             for (size_t i = 0; i <= xmltext::kMostAttributes; ++i)
                 declarations.push_back("<!ATTLIST e a" + std::to_string(i) + " CDATA #IMPLIED>");
             return write(d, frame(namedClass("C"), declaring(declarations)));
         },
         false, false, 2, "an element has more than 1000 attributes",
         [](const Outcome& out, const std::string& trace) {
             EXPECT_EQ(out.line, 2 + int32_t(xmltext::kMostAttributes) + 1) << trace;
         }},
        {"a validated document whose DTD declares entities, notations and attribute lists",
         [](const TempDir& d) {
             d.write("uml.dtd",
                     "<!ENTITY % any 'ANY'>\n<!ELEMENT XMI %any;>\n<!ATTLIST XMI xmi.version CDATA #IMPLIED>\n"
                     "<!ELEMENT XMI.content %any;>\n<!ELEMENT UML:Class %any;>\n"
                     "<!ATTLIST UML:Class xmi.id ID #IMPLIED name CDATA 'Unnamed'>\n"
                     "<!ATTLIST UML:Class visibility (public | private) 'public'>\n"
                     "<!NOTATION gif SYSTEM 'image/gif'>\n<!ENTITY company 'Acme'>\n");
             return write(d, frame("<UML:Class xmi.id = 'c1' name = '&company; &inside;'/>\n"
                                   "<UML:Class xmi.id = 'c2'/>\n",
                                   "<!DOCTYPE XMI SYSTEM 'uml.dtd' [<!ENTITY inside 'Ltd'>]>"));
         },
         true, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 2u) << trace;
             EXPECT_EQ(nameOfFirst(out), "Acme Ltd") << trace;
             EXPECT_NE(out.written.find("name = 'Unnamed'"), std::string::npos) << trace << out.written;
         },
         {"uml.dtd"}},
        {"a truncated document",
         [](const TempDir& d) {
             std::string text = frame(namedClass("C"));
             return write(d, text.substr(0, text.size() / 2));
         },
         false, false, 2, ""},
        {"a wrong declared encoding",
         [](const TempDir& d) {
             return write(d, "<?xml version = '1.0' encoding = 'NO-SUCH-ENCODING'?>\n<XMI><XMI.content/></XMI>\n");
         },
         false, false, 2, ""},
        {"a 16-bit encoding declared over narrow text",
         [](const TempDir& d) {
             return write(d, "<?xml version = '1.0' encoding = 'UTF-16'?>\n<XMI><XMI.content>" + namedClass("C") +
                                 "</XMI.content></XMI>\n");
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) { EXPECT_EQ(nameOfFirst(out), "C") << trace; }},
        {"invalid UTF-8",
         [](const TempDir& d) {
             return write(d, "<?xml version = '1.0' encoding = 'UTF-8'?>\n<XMI><XMI.content>" + namedClass("\xff\xfe") +
                                 "</XMI.content></XMI>\n");
         },
         false, false, 2, ""},
        {"an empty file", [](const TempDir& d) { return write(d, ""); }, false, false, 2, ""},
        {"a directory", [](const TempDir& d) { return d.path(); }, false, false, 2, "Is a directory",
         [](const Outcome& out, const std::string& trace) { EXPECT_TRUE(out.opened.empty()) << trace; }},
        {"a missing path", [](const TempDir& d) { return d.file("missing.xml"); }, false, false, 2,
         "No such file or directory"},
        {"a FIFO",
         [](const TempDir& d) {
             mkfifo(d.file("fifo.xml").c_str(), 0600);
             return d.file("fifo.xml");
         },
         false, false, 2, "Not a regular file",
         [](const Outcome& out, const std::string& trace) { EXPECT_TRUE(out.opened.empty()) << trace; }},
        {"a device", [](const TempDir&) { return std::string("/dev/zero"); }, false, false, 2, "Not a regular file"},
        {"XMI without content",
         [](const TempDir& d) { return write(d, "<XMI xmi.version = '1.1'><XMI.header/></XMI>"); }, false, false, 1,
         "Initial parse failed"},
        {"a foreign root without content", [](const TempDir& d) { return write(d, "<Other/>"); }, false, false, 1,
         "XMI element not found"},
    };
}

// ---- Documents that cost far more than their size: links into one document, copies ------

constexpr int32_t kLinks = 4000;

std::string number(int32_t i) { return std::to_string(i); }

// The document that links lead into: classes "c1" ... named "C1" ..., one a line.
std::string linkedClasses() {
    std::string classes;
    for (int32_t i = 1; i <= kLinks; ++i)
        classes += "<UML:Class xmi.id = 'c" + number(i) + "' name = 'C" + number(i) + "'/>\n";
    return frame(classes);
}

// B.xml with the classes, and the document of one object whose feature holds kLinks links,
// the i-th to the i-th class.
std::string writeLinks(const TempDir& d, const std::string& tag, const std::string& feature) {
    d.write("B.xml", linkedClasses());
    std::string links;
    for (int32_t i = 1; i <= kLinks; ++i)
        links += "<UML:Class xml:link = 'simple' href = 'B.xml|c" + number(i) + "'/>\n";
    return write(d, frame("<" + tag + " xmi.id = 'o1'>\n<" + feature + ">\n" + links + "</" + feature + ">\n</" + tag +
                          ">\n"));
}

std::string nameOf(ZEL_BaseObj* object) {
    auto* element = dynamic_cast<uml::ModelElement*>(object);
    return !element ? "<none>" : element->getName() ? element->getName() : "<null>";
}

// The first few of the links 1 to kLinks that do not give the class of their own number, each
// with what it gives; "" when every one does.
std::string misled(const std::function<ZEL_BaseObj*(int32_t)>& follow) {
    std::string wrong;
    for (int32_t i = 1, shown = 0; i <= kLinks && shown < 5; ++i) {
        const std::string name = nameOf(follow(i));
        if (name != "C" + number(i)) wrong += " " + number(i) + ":" + name, ++shown;
    }
    return wrong;
}

// How often the paths opened name a file of that name.
size_t readsOf(const std::vector<std::string>& opened, const std::string& name) {
    const std::string last = "/" + name;
    return std::count_if(opened.begin(), opened.end(), [&](const std::string& path) {
        return path.size() >= last.size() && path.compare(path.size() - last.size(), last.size(), last) == 0;
    });
}

std::string bodyOf(ZEL_BaseObj* feature) {
    auto* attribute = dynamic_cast<uml::Attribute*>(feature);
    const char* body = attribute ? attribute->getInitialValue()->getBody() : "<none>";
    return body ? body : "";
}

std::vector<Hostile> costlyDocuments() {
    return {
        {"4,000 parts, each a link to another object of one document",
         [](const TempDir& d) { return writeLinks(d, "UML:Namespace", "UML:Namespace.ownedElement"); },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 1u) << trace;
             ZEL_ObjectColl& parts = dynamic_cast<uml::Namespace&>(*out.objects.front()).getOwnedElement();
             ASSERT_EQ(parts.Count(), kLinks) << trace;
             EXPECT_EQ(misled([&](int32_t i) { return parts.Item(i); }), "") << trace;
             EXPECT_EQ(readsOf(out.opened, "B.xml"), 1u) << trace;  // resolved when written
         },
         {"B.xml"}},
        {"4,000 references, each to another object of one document, followed on request",
         [](const TempDir& d) { return writeLinks(d, "UML:Dependency", "UML:Dependency.supplier"); },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 1u) << trace;
             ZEL_ReferenceColl& suppliers = dynamic_cast<uml::Dependency&>(*out.objects.front()).getSupplier();
             ASSERT_EQ(suppliers.Count(), kLinks) << trace;
             DocumentTable working("working.xml");  // lookups search the tables while one is pushed
             ZEL_ObjectColl found;
             found.SetRefTable(out.objects.front()->getRefTable());
             OpenedFiles opened;
             EXPECT_EQ(misled([&](int32_t i) { return findBySimpleXLink(suppliers.ItemRef(i), &found); }), "")
                 << trace;
             EXPECT_EQ(readsOf(opened.seen(), "B.xml"), 1u) << trace;
             EXPECT_EQ(found.Count(), kLinks) << trace;
             // Now loaded, each reference resolves, as a getter resolves it, to the object its link made.
             int32_t others = 0;
             for (int32_t i = 1; i <= kLinks; ++i)
                 others += GetNormalizedReference(suppliers.ItemRef(i), &UMLContext) != found.Item(i);
             EXPECT_EQ(others, 0) << trace;
         },
         {"B.xml"}},
        {"500 references to a value of 4 MiB",
         [](const TempDir& d) {
             auto attribute = [](const std::string& expression) {
                 return "<UML:Attribute><UML:Attribute.initialValue><UML:Expression " + expression +
                        "/></UML:Attribute.initialValue></UML:Attribute>\n";
             };
             std::string features = attribute("xmi.id = 'x1' body = '" + std::string(4 << 20, 'v') + "'");
             for (int i = 0; i < 500; ++i) features += attribute("xmi.idref = 'x1'");
             features += attribute("xmi.id = 'x2' body = 'small'") + attribute("xmi.idref = 'x2'");
             return write(d, frame("<UML:Class xmi.id = 'k1'><UML:Classifier.feature>\n" + features +
                                   "</UML:Classifier.feature></UML:Class>\n"));
         },
         false, true, 0, "",
         [](const Outcome& out, const std::string& trace) {
             ASSERT_EQ(out.objects.size(), 1u) << trace;
             ZEL_ObjectColl& features = dynamic_cast<uml::Classifier&>(*out.objects.front()).getFeature();
             ASSERT_EQ(features.Count(), 503) << trace;
             EXPECT_EQ(bodyOf(features.Item(1)).size(), size_t(4) << 20) << trace;
             for (int32_t i = 2; i <= 501; ++i) ASSERT_EQ(bodyOf(features.Item(i)), "") << trace << " " << i;
             EXPECT_EQ(bodyOf(features.Item(503)), "small") << trace;  // copies within the budget go on
         }},
    };
}

// Declarations of each kind of which a tree keeps a table: as many in one of its slots as may
// share it, and one more.
std::vector<Hostile> declarationDocuments() {
    std::vector<Hostile> documents;
    for (const DeclarationKind& kind : kDeclarationKinds) {
        auto make = [&kind](size_t count) {
            return [&kind, count](const TempDir& d) {
                return write(d, frame(namedClass("C"),
                                      declaring(declarationsOf(namesInOneDeclarationSlot(count), kind.declare))));
            };
        };
        const std::string what = kind.what;
        documents.push_back({"as many " + what + " in one slot of the tree's table of them as may share it",
                             make(xmltext::kMostNamesPerSlot), false, true, 0, "",
                             [](const Outcome& out, const std::string& trace) {
                                 EXPECT_EQ(nameOfFirst(out), "C") << trace;
                             }});
        documents.push_back({"one more of those " + what, make(xmltext::kMostNamesPerSlot + 1), false, false, 2,
                             "the document declares more than 128 " + what +
                                 " whose names share a slot of the parser's table of " + what,
                             [](const Outcome& out, const std::string& trace) {
                                 EXPECT_EQ(out.line, 2 + int32_t(xmltext::kMostNamesPerSlot) + 1) << trace;
                             }});
    }
    return documents;
}

TEST(HostileDocuments, EachIsRefusedOrReadSoundlyByBothReaders) {
    alarm(300);  // a read that blocks fails the test instead of hanging it
    // Files that look long unchanged: a linked document is read once, never compared with its
    // file again however soon after it was written the links follow.
    FileTimes older(FileTimes::AnHourOlder);
    std::vector<Hostile> documents = hostileDocuments();
    for (Hostile& h : declarationDocuments()) documents.push_back(std::move(h));
    for (Hostile& h : costlyDocuments()) documents.push_back(std::move(h));
    for (const Hostile& h : documents) {
        for (const auto& [readerName, read] : kReaders) {
            const std::string trace = std::string(h.what) + " (" + readerName + ")";
            TempDir dir;
            const std::string path = h.make(dir);
            Outcome out = read(path, h.validate);
            EXPECT_EQ(out.ok, h.ok) << trace << ": " << out.reason;
            if (!h.ok) {
                EXPECT_EQ(out.code, h.code) << trace << ": " << out.reason;
                EXPECT_NE(out.reason.find(h.reason), std::string::npos) << trace << ": " << out.reason;
            }
            std::vector<std::string> allowed{path};
            for (const std::string& name : h.mayOpen) allowed.push_back(name[0] == '/' ? name : dir.file(name));
            expectOpenedOnly(out, allowed, trace);
            if (h.ok) {  // the watch sees the reading open the document itself
                EXPECT_NE(std::find(out.opened.begin(), out.opened.end(), path), out.opened.end()) << trace;
            }
            EXPECT_EQ(out.written.find(kSecret), std::string::npos) << trace;
            if (h.check) h.check(out, trace);
        }
    }
    alarm(0);
}

// ---- Links that would make an object a part of more than one owner ----------------------

// A package of that id (and name) holding the parts.
std::string package(const std::string& id, const std::string& parts) {
    return "<UML:Package xmi.id = '" + id + "' name = '" + id + "'><UML:Namespace.ownedElement>\n" + parts +
           "</UML:Namespace.ownedElement></UML:Package>\n";
}

std::string packageLinks(int count, const std::string& href) {
    return repeated("<UML:Package xml:link = 'simple' href = \"" + href + "\"/>\n", count);
}

std::string classLink(const std::string& href) { return "<UML:Class xml:link = 'simple' href = \"" + href + "\"/>\n"; }

// The objects a walk meets below the objects read: each of them and every part of a
// namespace, links followed (at most 100,000).
size_t objectsMet(const std::vector<Owned>& objects) {
    std::vector<ZEL_BaseObj*> todo;
    for (const Owned& object : objects) todo.push_back(object.get());
    size_t met = 0;
    while (!todo.empty() && met < 100000) {
        ZEL_BaseObj* object = todo.back();
        todo.pop_back();
        ++met;
        if (auto* ns = dynamic_cast<uml::Namespace*>(object))
            for (int32_t i = 1; i <= ns->getOwnedElement().Count(); ++i)
                if (ZEL_BaseObj* part = ns->getOwnedElement().Item(i)) todo.push_back(part);
    }
    return met;
}

// What the writer writes of a package of that id (and name) whose parts the text gives,
// of a class of that id and name, and of a link, at that indentation.
std::string writtenPackage(const std::string& id, const std::string& parts, size_t indent = 0) {
    const std::string at(indent, ' ');
    return at + "<UML:Package xmi.id = '" + id + "' \n" + at + "  name = '" + id +
           "' visibility = 'public' isSpecification = 'false' \n" + at +
           "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' >\n" + at + "  <UML:Namespace.ownedElement>\n" +
           parts + at + "  </UML:Namespace.ownedElement>\n" + at + "</UML:Package>\n";
}

std::string writtenLeaf(size_t indent) {
    const std::string at(indent, ' ');
    return at + "<UML:Class xmi.id = 'leaf' \n" + at + "  name = 'Leaf' visibility = 'public' isSpecification = 'false' \n" +
           at + "  isRoot = 'false' isLeaf = 'false' isAbstract = 'false' \n" + at + "  isActive = 'false' />\n";
}

std::string writtenLink(const std::string& tag, const std::string& href, size_t indent = 4) {
    return std::string(indent, ' ') + "<UML:" + tag + " xml:link = 'simple' href = '" + href + "'/>\n";
}

// The ids made for objects whose elements have none, as "X..n": they count across readings.
std::string withoutMadeIds(std::string text) {
    for (size_t at = text.find("X.."); at != std::string::npos; at = text.find("X..", at + 3)) {
        size_t end = at + 3;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        text.replace(at + 3, end - at - 3, "n");
    }
    return text;
}

struct LinkShape {
    const char* what;
    // The document (doc.xml) and the files beside it.
    std::string document;
    std::vector<std::pair<std::string, std::string>> beside;
    // The objects a walk meets, written first then walked, and what they are written as.
    size_t met;
    std::string written;
};

std::vector<LinkShape> linkShapes() {
    const std::string leaf = "<UML:Class xmi.id = 'leaf' name = 'Leaf'/>\n";
    const std::string byName = "B.xml|.//[@name='x']";
    const std::string outerAndInner = frame(
        "<UML:Package name = 'outer'><UML:Namespace.ownedElement>"
        "<UML:Class name = 'Inner'/></UML:Namespace.ownedElement></UML:Package>\n");
    return {
        // Two levels of two links each: followed, each would hold the level below twice. The
        // first link to each top-level package takes it, and stays a link when written (the
        // package is written once, at the top); the walk meets p0 as a top-level object and
        // below each package above it.
        {"a fan within one file",
         frame(package("p0", leaf) + package("p1", packageLinks(2, "doc.xml|p0")) +
               package("p2", packageLinks(2, "doc.xml|p1")) + package("top", packageLinks(1, "doc.xml|p2"))),
         {},
         19,
         writtenPackage("p0", writtenLeaf(4)) + writtenPackage("p1", repeated(writtenLink("Package", "doc.xml|p0"), 2)) +
             writtenPackage("p2", repeated(writtenLink("Package", "doc.xml|p1"), 2)) +
             writtenPackage("top", writtenLink("Package", "doc.xml|p2"))},
        // The top, three packages and the class, and the two refused links.
        {"a fan over files",
         frame(package("top", packageLinks(1, "L2.xml|p"))),
         {{"L0.xml", frame(package("p", leaf))},
          {"L1.xml", frame(package("p", packageLinks(2, "L0.xml|p")))},
          {"L2.xml", frame(package("p", packageLinks(2, "L1.xml|p")))}},
         5,
         writtenPackage("top", writtenLink("Package", "L2.xml|p"))},
        // x once, each of its links to itself refused.
        {"a package of three links to itself by its name",
         frame(package("top", packageLinks(1, byName))),
         {{"B.xml", frame(package("x", packageLinks(3, byName)))}},
         2,
         writtenPackage("top", writtenLink("Package", "B.xml|x"))},
        {"a package of one link to itself by its name",
         frame(package("top", packageLinks(1, byName))),
         {{"B.xml", frame(package("x", packageLinks(1, byName)))}},
         2,
         writtenPackage("top", writtenLink("Package", "B.xml|x"))},
        // The first link to each element brings it in; every other one is refused and kept.
        {"links to one element by every locator, and to an element without an id",
         frame(package("top", classLink("B.xml|c") + classLink("B.xml|.//[@xmi.id='c']") +
                                  classLink("B.xml|.//[@name='C']") + classLink("B.xml|descendant(1,#element,name,C)") +
                                  classLink("B.xml|.//[@xmi.uuid='u-c']") + classLink("B.xml#c") +
                                  classLink("B.xml|.//[@name='Anon']") +
                                  classLink("B.xml|descendant(1, #element, name, Anon)"))),
         {{"B.xml", frame("<UML:Class xmi.id = 'c' xmi.uuid = 'u-c' name = 'C'/>\n<UML:Class name = 'Anon'/>\n")}},
         9,
         writtenPackage("top", writtenLink("Class", "B.xml|c") + writtenLink("Class", "B.xml|.//[@xmi.id=&apos;c&apos;]") +
                                   writtenLink("Class", "B.xml|.//[@name=&apos;C&apos;]") +
                                   writtenLink("Class", "B.xml|descendant(1,#element,name,C)") +
                                   writtenLink("Class", "B.xml|.//[@xmi.uuid=&apos;u-c&apos;]") +
                                   writtenLink("Class", "B.xml#c") + writtenLink("Class", "B.xml|X..n") +
                                   writtenLink("Class", "B.xml|descendant(1, #element, name, Anon)"))},
        // Inner comes in as a part of outer: the link to it is refused.
        {"a link to a package, then to a class inside it",
         frame(package("top", packageLinks(1, "B.xml|.//[@name='outer']") + classLink("B.xml|.//[@name='Inner']"))),
         {{"B.xml", outerAndInner}},
         4,
         writtenPackage("top", writtenLink("Package", "B.xml|X..n") +
                                   writtenLink("Class", "B.xml|.//[@name=&apos;Inner&apos;]"))},
        // Read again, outer would hold Inner, already a part of top, a second time.
        {"a link to a class, then to the package around it",
         frame(package("top", classLink("B.xml|.//[@name='Inner']") + packageLinks(1, "B.xml|.//[@name='outer']"))),
         {{"B.xml", outerAndInner}},
         3,
         writtenPackage("top", writtenLink("Class", "B.xml|X..n") +
                                   writtenLink("Package", "B.xml|.//[@name=&apos;outer&apos;]"))},
    };
}

TEST(LinkShapes, EachElementIsOnePartOfOneOwnerThroughBothReaders) {
    for (const LinkShape& shape : linkShapes()) {
        for (const auto& [readerName, read] : kReadersInContext) {
            const std::string trace = std::string(shape.what) + " (" + readerName + ")";
            TempDir dir;
            for (const auto& [name, text] : shape.beside) dir.write(name, text);
            UML_Context context;
            Outcome out = read(write(dir, shape.document), false, context, true);
            EXPECT_TRUE(out.ok) << trace << ": " << out.reason;
            EXPECT_EQ(objectsMet(out.objects), shape.met) << trace;
            EXPECT_EQ(withoutMadeIds(out.written), shape.written) << trace;
        }
    }
}

// The length of a chain of objects each of which holds the next as its one part.
template <class T>
int32_t chainDepth(ZEL_BaseObj* top, ZEL_ObjectColl& (T::*parts)()) {
    int32_t depth = 0;
    for (auto* object = dynamic_cast<T*>(top); object; ++depth) {
        ZEL_ObjectColl& next = (object->*parts)();
        object = next.Count() == 1 ? dynamic_cast<T*>(next.Item(1)) : nullptr;
    }
    return depth;
}

int32_t chainDepth(ZEL_BaseObj* top) { return chainDepth(top, &uml::Namespace::getOwnedElement); }

// Namespaces {prefix}1 .. {prefix}{depth}, each the one part of the one before.
std::string namespaceChain(const std::string& prefix, int depth) {
    std::string text;
    for (int i = 1; i <= depth; ++i)
        text += "<UML:Namespace xmi.id = '" + prefix + std::to_string(i) + "'><UML:Namespace.ownedElement>";
    return text + repeated("</UML:Namespace.ownedElement></UML:Namespace>", depth) + "\n";
}

ZEL_ObjectColl& partsOf(ZEL_BaseObj* object) { return dynamic_cast<uml::Namespace&>(*object).getOwnedElement(); }

// What a link brings in nests below the placeholder's owner, wherever that owner stands
// now: the level of an owner is known again once something above it moved.
TEST(NestingLimit, ReachesThroughLinksToWhereTheirOwnersStandNow) {
    TempDir dir;
    // Chains of four namespaces; a package s of links to three of them, namespaces d1 > d2 > d3
    // where d3 holds a link to the top-level package t, which links to the fourth.
    dir.write("B.xml", frame(namespaceChain("a", 4) + namespaceChain("b", 4) + namespaceChain("c", 4) +
                             namespaceChain("e", 4)));
    const std::string path = write(dir, frame(
        package("s", packageLinks(1, "B.xml|a1") + packageLinks(1, "B.xml|b1") + packageLinks(1, "B.xml|c1")) +
        "<UML:Namespace xmi.id = 'd1'><UML:Namespace.ownedElement><UML:Namespace xmi.id = 'd2'>"
        "<UML:Namespace.ownedElement><UML:Namespace xmi.id = 'd3'><UML:Namespace.ownedElement>" +
        packageLinks(1, "doc.xml|t") +
        "</UML:Namespace.ownedElement></UML:Namespace></UML:Namespace.ownedElement></UML:Namespace>"
        "</UML:Namespace.ownedElement></UML:Namespace>\n" +
        package("t", packageLinks(1, "B.xml|e1"))));
    const int32_t limit = setImportNestingLimit(6);
    for (const auto& [readerName, read] : kReadersInContext) {
        SCOPED_TRACE(readerName);
        UML_Context context;
        Outcome out = read(path, false, context, false);
        ASSERT_TRUE(out.ok) << out.reason;
        ASSERT_EQ(out.objects.size(), 3u);
        ZEL_BaseObj* s = out.objects[0].get();
        ZEL_BaseObj* d3 = partsOf(partsOf(out.objects[1].get()).Item(1)).Item(1);
        // s at the top: a1 .. a4 stand at levels 2 to 5.
        EXPECT_EQ(chainDepth(partsOf(s).Item(1)), 4);
        // s moved below d3 (level 4): b1 .. b4 would stand at 5 to 8.
        partsOf(d3).Add(out.objects[0].release());
        EXPECT_EQ(partsOf(s).Item(2), nullptr);
        EXPECT_EQ(partsOf(s).ItemTransparent(2)->getXLink().getState(), SimpleXLink::linkRefused);
        // Back at the top, c1 .. c4 stand at 2 to 5 again.
        out.objects[0].reset(partsOf(d3).Remove(2));
        EXPECT_EQ(chainDepth(partsOf(s).Item(3)), 4);
        // t, taken by the link of d3, stands at level 4 as the placeholder does: e1 .. e4 would
        // stand at 5 to 8.
        ASSERT_EQ(partsOf(d3).Item(1), out.objects[2].get());
        EXPECT_EQ(partsOf(out.objects[2].get()).Item(1), nullptr);
    }
    setImportNestingLimit(limit);
}

// Top-level packages each taken by the link of the one before stand one level below it: a
// chain of them is cut at the nesting limit, and written once, each package with its link.
TEST(NestingLimit, CutsAChainOfTopLevelObjectsEachTakenByTheLinkBefore) {
    TempDir dir;
    std::string packages;
    for (int i = 1; i <= 5; ++i)
        packages += package("p" + std::to_string(i), packageLinks(1, "doc.xml|p" + std::to_string(i + 1)));
    const std::string path = write(dir, frame(packages));
    const int32_t limit = setImportNestingLimit(3);
    for (const auto& [readerName, read] : kReadersInContext) {
        SCOPED_TRACE(readerName);
        UML_Context context;
        Outcome out = read(path, false, context, false);
        ASSERT_TRUE(out.ok) << out.reason;
        ASSERT_EQ(out.objects.size(), 5u);
        // p2 below p1 at level 2, p3 at 3; p4 would stand at 4.
        EXPECT_EQ(chainDepth(out.objects[0].get()), 3);
        EXPECT_EQ(partsOf(out.objects[2].get()).ItemTransparent(1)->getXLink().getState(), SimpleXLink::linkRefused);
        std::string text;
        for (const Owned& object : out.objects) text += written(*object, 1);
        std::string expected;
        for (int i = 1; i <= 4; ++i)
            expected += writtenPackage("p" + std::to_string(i), writtenLink("Package", "doc.xml|p" + std::to_string(i + 1)));
        EXPECT_EQ(text, expected + writtenPackage("p5", ""));  // p6 is nowhere: that link is cleared
    }
    setImportNestingLimit(limit);
}

TEST(NestingLimit, ChainsUpToTheLimitAreReadWrittenAndDestroyedDeeperOnesRefused) {
    ASSERT_EQ(getImportNestingLimit(), 4096);
    TempDir dir;
    for (const auto& [readerName, read] : kReaders) {
        SCOPED_TRACE(readerName);
        Outcome deepest = read(dir.write("deepest.xml", nestedNamespaces(4096)), false);
        EXPECT_TRUE(deepest.ok) << deepest.reason;
        ASSERT_EQ(deepest.objects.size(), 1u);
        EXPECT_EQ(chainDepth(deepest.objects.front().get()), 4096);
        EXPECT_EQ(occurrences(deepest.written, "<UML:Namespace "), 4096u);
        // Written again, it reads again.
        const std::string again = dir.write("again.xml", "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n<XMI>\n<XMI.content>\n" +
                                                             deepest.written + "</XMI.content>\n</XMI>\n");
        deepest.objects.clear();
        Outcome reread = read(again, false);
        EXPECT_TRUE(reread.ok) << reread.reason;
        ASSERT_EQ(reread.objects.size(), 1u);
        EXPECT_EQ(chainDepth(reread.objects.front().get()), 4096);

        for (int depth : {4097, 100000}) {
            Outcome refused = read(dir.write("deeper.xml", nestedNamespaces(depth)), false);
            EXPECT_FALSE(refused.ok) << depth;
            EXPECT_EQ(refused.code, 2) << depth;
            EXPECT_EQ(refused.reason, "nested too deeply") << depth;
            EXPECT_TRUE(refused.objects.empty()) << depth;
            if (depth == 4097) {
                EXPECT_EQ(refused.line, lineOfNamespace(4097));  // where the first one too deep begins
            }
        }
    }
}

TEST(NestingLimit, AThousandNestedCompositeStatesReadAndWrite) {
    TempDir dir;
    for (const auto& [readerName, read] : kReaders) {
        SCOPED_TRACE(readerName);
        Outcome states = read(dir.write("states.xml", nestedChain("UML:CompositeState", "subvertex", 1000)), false);
        EXPECT_TRUE(states.ok) << states.reason;
        ASSERT_EQ(states.objects.size(), 1u);
        EXPECT_EQ(chainDepth(states.objects.front().get(), &uml::CompositeState::getSubvertex), 1000);
        EXPECT_EQ(occurrences(states.written, "<UML:CompositeState "), 1000u);
    }
}

// The most blanks that begin a line of the text.
size_t deepestIndentation(const std::string& text) {
    size_t most = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t blanks = text.find_first_not_of(' ', at);
        if (blanks == std::string::npos) break;
        most = std::max(most, blanks - at);
        const size_t end = text.find('\n', blanks);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return most;
}

// Past the deepest indentation a line is indented no further, so that a chain as deep as a
// reading takes, read from half a megabyte, is written in proportion to it: within ten times
// its size, but for action sequences in long names, each of which writes its three
// expressions in full (fourteen times the document before any indentation).
TEST(NestingLimit, TheDeepestChainsAreWrittenInProportionToTheirDocument) {
    struct Case {
        const char* tag;
        const char* composition;
        ZEL_ObjectColl& (*parts)(ZEL_BaseObj&);
        double longForm, shortForm;  // at most this many times the document's size
    };
    const Case cases[] = {
        {"UML:CompositeState", "subvertex",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::CompositeState>(o).getSubvertex(); }, 10, 10},
        {"UML:ActionSequence", "action",
         [](ZEL_BaseObj& o) -> ZEL_ObjectColl& { return as<uml::ActionSequence>(o).getAction(); }, 25, 10},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string document = nestedChain(c.tag, c.composition, 4096);
        const std::string path = dir.write("chain.xml", document);
        for (const auto& [readerName, read] : kReaders) {
            SCOPED_TRACE(std::string(c.tag) + " (" + readerName + ")");
            Outcome out = read(path, false);
            ASSERT_TRUE(out.ok) << out.reason;
            ASSERT_EQ(out.objects.size(), 1u);
            ZEL_BaseObj* deepest = out.objects.front().get();
            for (int i = 1; i < 4096; ++i) {
                ASSERT_EQ(c.parts(*deepest).Count(), 1) << i;
                deepest = c.parts(*deepest).Item(1);
            }
            for (int32_t form : {0, 1}) {
                SCOPED_TRACE(form);
                const std::string text = written(*out.objects.front(), form);
                EXPECT_LE(text.size(), (form == 0 ? c.longForm : c.shortForm) * document.size());
                EXPECT_EQ(deepestIndentation(text), 36u);
                EXPECT_EQ(occurrences(text, "xmi.id = 'n4096'"), 1u);
            }
        }
    }
}

TEST(NestingLimit, IsASettingOfTheRuntime) {
    TempDir dir;
    const std::string ten = dir.write("ten.xml", nestedNamespaces(10));
    const std::string eleven = dir.write("eleven.xml", nestedNamespaces(11));
    EXPECT_EQ(setImportNestingLimit(10), 4096);
    for (const auto& [readerName, read] : kReaders) {
        SCOPED_TRACE(readerName);
        EXPECT_TRUE(read(ten, false).ok);
        Outcome refused = read(eleven, false);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.line, lineOfNamespace(11));
    }
    EXPECT_EQ(setImportNestingLimit(0), 10);  // refused: the limit stays
    EXPECT_EQ(setImportNestingLimit(-5), 10);
    EXPECT_EQ(getImportNestingLimit(), 10);
    EXPECT_EQ(setImportNestingLimit(4096), 10);
}

TEST(NestingLimit, AModelBuiltDeeperThanAnyReadingIsStillDestroyed) {
    // Destroying it must not take a stack as deep as the model.
    Owned top(UMLCreate("Namespace"));
    auto* ns = dynamic_cast<uml::Namespace*>(top.get());
    for (int i = 0; i < 200000; ++i) {
        auto* part = dynamic_cast<uml::Namespace*>(UMLCreate("Namespace"));
        ns->getOwnedElement().Add(part);
        ns = part;
    }
    EXPECT_EQ(chainDepth(top.get()), 200001);
    top.reset();
}

}  // namespace
