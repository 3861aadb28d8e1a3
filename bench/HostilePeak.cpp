// What reading hostile documents costs, by hand: each document is read by each reader in a
// child process of its own, its objects then walked (which follows their links), and the
// child's peak resident memory beyond what it held before the reading is printed, with the
// time per byte beside that of a plain document of about the same size (one the writer
// wrote of a package of classes with typed attributes), read and walked the same way. A
// reading that takes under a quarter of a second runs again, up to ten times, and the
// fastest run counts. The objects the walk met, and the bytes and time of writing what the
// first run read again, are printed beside. The bytes of a document are those of its file
// and of the files it links into, each counted once; a document that links into several
// files reads them afresh at each run.
//
//   build/bench/hostile_peak [--only WORD]... [--limit SECONDS]
//     --only    only the documents whose names hold one of the words
//     --limit   a reading (and its writing) still running after that long is stopped (600)

#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "bench/Measured.h"
#include "examples/DocumentObjects.h"
#include "examples/ModelCensus.h"
#include "examples/Stopwatch.h"
#include "examples/XmiDocuments.h"
#include "runtime/ImportInterface.h"
#include "runtime/ModelCast.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XMIHeader.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

using sample::DocumentObjects;

namespace {

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// The text made for each of 0 .. count - 1.
template <class Make>
std::string numbered(int count, Make make) {
    std::string out;
    for (int i = 0; i < count; ++i) out += make(std::to_string(i));
    return out;
}

std::string frame(const std::string& content, const std::string& doctype = "") {
    return "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n" + doctype + "<XMI xmi.version = '1.1'>\n<XMI.content>\n" +
           content + "</XMI.content>\n</XMI>\n";
}

struct Document {
    const char* what;
    std::string text;
    // Documents beside it, by file name, that it links into.
    std::vector<std::pair<std::string, std::string>> beside = {};
    // Whether every run reads the documents beside it afresh.
    bool manyFiles = false;
};

// A package whose parts are links into target.xml, to the classes the ids name.
std::string linkingPackage(int links, bool oneTarget) {
    return frame("<UML:Package xmi.id = 'p'><UML:Namespace.ownedElement>\n" +
                 numbered(links,
                          [&](const std::string& i) {
                              return "<UML:Class xml:link = 'simple' href = 'target.xml|c" + (oneTarget ? "0" : i) +
                                     "'/>\n";
                          }) +
                 "</UML:Namespace.ownedElement></UML:Package>\n");
}

// The document the links point into: 4,000 classes, about 162 KB.
std::string linkTargets() {
    return frame(numbered(4000, [](const std::string& i) {
        return "<UML:Class xmi.id = 'c" + i + "' name = 'Class" + i + "' isAbstract = 'false'/>\n";
    }));
}

// A class whose attributes hold, in the feature, the value given first and then references to it.
std::string valueAndReferences(const std::string& feature, const std::string& tag, const std::string& content,
                               int references) {
    auto attribute = [&](const std::string& value) {
        return "<UML:Attribute><" + feature + ">" + value + "</" + feature + "></UML:Attribute>\n";
    };
    return frame("<UML:Class xmi.id = 'k'><UML:Classifier.feature>\n" +
                 attribute("<" + tag + " xmi.id = 'v1'>" + content + "</" + tag + ">") +
                 repeated(attribute("<" + tag + " xmi.idref = 'v1'/>"), references) +
                 "</UML:Classifier.feature></UML:Class>\n");
}

// Where the names of a DTD's declarations lie: anywhere, all in one slot of the parser's table
// of names, or all in one slot of the tree's table of their kind (and at most 100 in a slot of
// the table of names).
enum class Sharing { None, NameSlot, DeclarationSlot };

// Names n0, n1, ... that lie so.
std::vector<std::string> names(int count, Sharing sharing) {
    std::vector<std::string> out;
    size_t inNameSlot[257] = {};
    for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
        const std::string name = "n" + std::to_string(i);
        const std::u16string wide = xmltext::toWide(name.c_str());
        const size_t slot = xmltext::nameSlot(wide.c_str());
        if (sharing == Sharing::NameSlot && slot != xmltext::nameSlot(u"n0")) continue;
        if (sharing == Sharing::DeclarationSlot &&
            (xmltext::declarationSlot(wide.c_str()) != 0 || inNameSlot[slot] >= 100))
            continue;
        ++inNameSlot[slot];
        out.push_back(name);
    }
    return out;
}

// A small document whose internal DTD subset holds a declaration for each name.
template <class Declaration>
std::string declaring(const std::vector<std::string>& names, Declaration declaration) {
    std::string doctype = "<!DOCTYPE XMI [\n";
    for (const std::string& name : names) doctype += declaration(name) + "\n";
    return frame("<UML:Class xmi.id = 'c' name = 'C'/>\n", doctype + "]>\n");
}

std::string entityDeclaration(const std::string& name) { return "<!ENTITY " + name + " ''>"; }
std::string notationDeclaration(const std::string& name) { return "<!NOTATION " + name + " SYSTEM 'x'>"; }
std::string attributeListDeclaration(const std::string& name) {
    return "<!ATTLIST " + name + " a CDATA #IMPLIED>";
}

// A package of that many classes c0, c1, ..., about 188 bytes each.
std::string packageOfClasses(int classes) {
    return frame("<UML:Package xmi.id = 'p' name = 'P'><UML:Namespace.ownedElement>\n" +
                 numbered(classes,
                          [](const std::string& i) {
                              return "<UML:Class xmi.id = 'c" + i + "' name = 'Class" + i +
                                     "' visibility = 'public' isSpecification = 'false' isRoot = 'false' isLeaf = "
                                     "'false' isAbstract = 'false' isActive = 'false' namespace = 'p'/>\n";
                          }) +
                 "</UML:Namespace.ownedElement></UML:Package>\n");
}

// A package of 300 class links, the i-th to class ci of the i-th of the documents in turn,
// and those documents, each a package of that many classes.
Document linksInTurn(const char* what, int documents, int classes) {
    std::string links;
    for (int i = 0; i < 300; ++i)
        links += "<UML:Class xml:link = 'simple' href = '" + std::string(1, char('X' + i % documents)) + ".xml|c" +
                 std::to_string(i) + "'/>\n";
    Document d{what, frame("<UML:Package xmi.id = 'top'><UML:Namespace.ownedElement>\n" + links +
                           "</UML:Namespace.ownedElement></UML:Package>\n")};
    const std::string target = packageOfClasses(classes);
    for (int n = 0; n < documents; ++n) d.beside.emplace_back(std::string(1, char('X' + n)) + ".xml", target);
    d.manyFiles = true;
    return d;
}

// Packages p1 .. p{levels}, each of ten links to the one below, over p0 that holds a class;
// a package "top" holds one link to the highest. Every link names its own element, yet
// followed each of them multiplies what lies below it by ten.
std::string fanOfLinks(int levels) {
    auto package = [](const std::string& id, const std::string& parts) {
        return "<UML:Package xmi.id = '" + id + "' name = '" + id + "'><UML:Namespace.ownedElement>\n" + parts +
               "</UML:Namespace.ownedElement></UML:Package>\n";
    };
    auto links = [](int count, const std::string& href) {
        return repeated("  <UML:Package xml:link = 'simple' href = '" + href + "'/>\n", count);
    };
    std::string content = package("p0", "  <UML:Class xmi.id = 'leaf' name = 'Leaf'/>\n");
    for (int level = 1; level <= levels; ++level)
        content += package("p" + std::to_string(level), links(10, "doc.xml|p" + std::to_string(level - 1)));
    return frame(content + package("top", links(1, "doc.xml|p" + std::to_string(levels))));
}

// The same fan over files: L0.xml a package p holding a class, L{n}.xml a package p of ten
// links into L{n-1}.xml|p, and the document one link into the highest.
Document fanOverFiles(const char* what, int levels) {
    auto package = [](const std::string& parts) {
        return frame("<UML:Package xmi.id = 'p' name = 'p'><UML:Namespace.ownedElement>\n" + parts +
                     "</UML:Namespace.ownedElement></UML:Package>\n");
    };
    auto links = [](int count, const std::string& href) {
        return repeated("  <UML:Package xml:link = 'simple' href = '" + href + "'/>\n", count);
    };
    Document d{what, package(links(1, "L" + std::to_string(levels) + ".xml|p"))};
    d.beside.emplace_back("L0.xml", package("  <UML:Class xmi.id = 'leaf' name = 'Leaf'/>\n"));
    for (int level = 1; level <= levels; ++level)
        d.beside.emplace_back("L" + std::to_string(level) + ".xml",
                              package(links(10, "L" + std::to_string(level - 1) + ".xml|p")));
    return d;
}

// A package x of B.xml holding links to itself by its name, reached by one link from the
// document: each link names the element of its own owner.
Document linksByName(const char* what, int links) {
    const std::string self = "  <UML:Package xml:link = 'simple' href = \"B.xml|.//[@name='x']\"/>\n";
    return {what,
            frame("<UML:Package xmi.id = 'top' name = 'top'><UML:Namespace.ownedElement>\n" + self +
                  "</UML:Namespace.ownedElement></UML:Package>\n"),
            {{"B.xml", frame("<UML:Package xmi.id = 'x' name = 'x'><UML:Namespace.ownedElement>\n" +
                             repeated(self, links) + "</UML:Namespace.ownedElement></UML:Package>\n")}}};
}

// Packages p1 .. p{depth} of B.xml, reached by one link from the document: linked, each
// top-level package holds a link to the next; inline, each holds the next itself.
Document chainOfPackages(const char* what, int depth, bool linked) {
    std::string packages;
    for (int i = 1; i <= depth; ++i) {
        const std::string id = std::to_string(i);
        packages += "<UML:Package xmi.id = 'p" + id + "' name = 'p" + id + "'><UML:Namespace.ownedElement>\n";
        if (i == depth) packages += "<UML:Class xmi.id = 'leaf' name = 'Leaf'/>\n";
        else if (linked) packages += "<UML:Package xml:link = 'simple' href = 'B.xml|p" + std::to_string(i + 1) + "'/>\n";
        if (linked || i == depth) packages += "</UML:Namespace.ownedElement></UML:Package>\n";
    }
    if (!linked) packages += repeated("</UML:Namespace.ownedElement></UML:Package>\n", depth - 1);
    return {what,
            frame("<UML:Package xmi.id = 'top' name = 'top'><UML:Namespace.ownedElement>\n"
                  "<UML:Package xml:link = 'simple' href = 'B.xml|p1'/>\n"
                  "</UML:Namespace.ownedElement></UML:Package>\n"),
            {{"B.xml", frame(packages)}}};
}

// Top-level packages p1 .. p{depth} of the document, each holding a link to the next: each is
// taken by the one link to it, and a walk of every top-level object meets the rest of the
// chain below each.
std::string chainWithinOneFile(int depth) {
    std::string packages;
    for (int i = 1; i <= depth; ++i) {
        const std::string id = std::to_string(i);
        packages += "<UML:Package xmi.id = 'p" + id + "' name = 'p" + id + "'><UML:Namespace.ownedElement>\n";
        if (i < depth) packages += "<UML:Package xml:link = 'simple' href = 'doc.xml|p" + std::to_string(i + 1) + "'/>\n";
        packages += "</UML:Namespace.ownedElement></UML:Package>\n";
    }
    return frame(packages);
}

std::vector<Document> documents() {
    const std::string entity(300000, 'x');
    std::string laughs = "<!DOCTYPE XMI [<!ENTITY a 'haha'>";
    for (char c = 'b'; c <= 'j'; ++c)
        laughs += std::string("<!ENTITY ") + c + " '" + repeated(std::string("&") + char(c - 1) + ";", 10) + "'>";
    std::string nested;
    for (int i = 0; i < 9000; ++i) nested += "<UML:Namespace><UML:Namespace.ownedElement>";
    auto namedByEntity = [](size_t entityLength, int classes) {
        return frame(
            numbered(classes, [](const std::string& i) { return "<UML:Class xmi.id = 'c" + i + "' name = '&e;'/>\n"; }),
            "<!DOCTYPE XMI [<!ENTITY e '" + std::string(entityLength, 'n') + "'>]>\n");
    };
    const std::string target = linkTargets();
    return {
        {"entity text in an element",
         frame("<UML:Class><UML:ModelElement.name>" + repeated("&e;", 999) + "</UML:ModelElement.name></UML:Class>",
               "<!DOCTYPE XMI [<!ENTITY e '" + entity + "'>]>")},
        {"entity text in an attribute",
         frame("<UML:Class name = '" + repeated("&e;", 999) + "'/>", "<!DOCTYPE XMI [<!ENTITY e '" + entity + "'>]>")},
        {"billion laughs", frame("<UML:Class name = '&j;'/>", laughs + "]>")},
        {"markup from an entity", frame(repeated("&e;", 999), "<!DOCTYPE XMI [<!ENTITY e \"" +
                                                                  repeated("<UML:Class name = 'a'/>", 1000) + "\">]>")},
        {"9,000 nested namespaces", frame(nested)},
        {"300,000 nested elements", frame(repeated("<a>", 300000))},
        {"80,000 classes", frame(repeated("<UML:Class/>", 80000))},
        {"20,000 elements of 10 empty attributes",
         frame(repeated("<a b='' c='' d='' e='' f='' g='' h='' i='' j='' k=''/>", 20000))},
        // The reproducers.
        {"a 16 KiB entity in the name of 999 classes", namedByEntity(16 << 10, 999)},
        {"a 1 MiB entity in the name of 999 classes", namedByEntity(1 << 20, 999)},
        {"20,000 classes",
         frame(numbered(
             20000, [](const std::string& i) { return "<UML:Class xmi.id = 'c" + i + "' name = 'C" + i + "'/>\n"; }))},
        {"50,000 content items", frame(repeated("<UML:Class/>\n", 50000))},
        {"an element of 10^6 distinct attribute names",
         frame("<UML:Class " + numbered(1000000, [](const std::string& i) { return "a" + i + "='' "; }) + "/>\n")},
        {"300,000 distinct element names",
         frame("<UML:Class>" + numbered(300000, [](const std::string& i) { return "<e" + i + "/>"; }) +
               "</UML:Class>\n")},
        // Names that a DTD declares into the same table of names, and its tables by kind.
        {"20,000 entity names in one slot", declaring(names(20000, Sharing::NameSlot), entityDeclaration)},
        {"40,000 entity names in one slot", declaring(names(40000, Sharing::NameSlot), entityDeclaration)},
        {"20,000 distinct entity names", declaring(names(20000, Sharing::None), entityDeclaration)},
        {"20,000 notation names in one slot", declaring(names(20000, Sharing::NameSlot), notationDeclaration)},
        {"40,000 notation names in one slot", declaring(names(40000, Sharing::NameSlot), notationDeclaration)},
        {"20,000 distinct notation names", declaring(names(20000, Sharing::None), notationDeclaration)},
        {"9,990 entity names in one slot of the table of entities",
         declaring(names(9990, Sharing::DeclarationSlot), entityDeclaration)},
        {"9,990 notation names in one slot of the table of notations",
         declaring(names(9990, Sharing::DeclarationSlot), notationDeclaration)},
        {"9,990 attribute lists in one slot of the table of attribute lists",
         declaring(names(9990, Sharing::DeclarationSlot), attributeListDeclaration)},
        {"9,990 attribute lists of one element",
         declaring(names(9990, Sharing::None),
                   [](const std::string& name) { return "<!ATTLIST e " + name + " CDATA #IMPLIED>"; })},
        {"9,990 attribute lists of one element, with defaults",
         declaring(names(9990, Sharing::None),
                   [](const std::string& name) { return "<!ATTLIST e " + name + " CDATA ''>"; })},
        {"2,000 links into different objects of a 162 KB document",
         linkingPackage(2000, false),
         {{"target.xml", target}}},
        {"4,000 links into different objects of a 162 KB document",
         linkingPackage(4000, false),
         {{"target.xml", target}}},
        {"4,000 links into one object of a 162 KB document", linkingPackage(4000, true), {{"target.xml", target}}},
        {"500 references by xmi.idref to one 4 MiB expression",
         valueAndReferences("UML:Attribute.initialValue", "UML:Expression",
                            "<UML:Expression.body>" + std::string(4 << 20, 'b') + "</UML:Expression.body>", 500)},
        {"500 references by xmi.idref to one 4 MiB multiplicity",
         valueAndReferences("UML:StructuralFeature.multiplicity", "UML:Multiplicity",
                            "<UML:Multiplicity.range>" +
                                repeated("<UML:MultiplicityRange lower = '1' upper = '2'/>", (4 << 20) / 47) +
                                "</UML:Multiplicity.range>",
                            500)},
        // Links that move among documents which together fit what is kept (bytes: every file).
        linksInTurn("300 links alternating into two documents of 10,500 classes (1.9 MiB each)", 2, 10500),
        linksInTurn("300 links alternating into two documents of 14,500 classes (2.6 MiB each)", 2, 14500),
        linksInTurn("300 links in turn into three documents of 14,500 classes (2.6 MiB each)", 3, 14500),
        // Links that would make objects parts of more than one owner.
        {"a fan of ten links per level, eight levels, in one file", fanOfLinks(8)},
        fanOverFiles("a fan of ten links per level, eight levels, over nine files", 8),
        linksByName("a package of three links to itself by its name", 3),
        linksByName("a package of one link to itself by its name", 1),
        chainOfPackages("a chain of 4,000 links", 4000, true),
        chainOfPackages("a chain of 4,000 packages nested inline, reached by one link", 4000, false),
        {"a chain of 4,000 top-level packages in one file, each linking the next", chainWithinOneFile(4000)},
    };
}

long residentKb() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string folderOf(const std::string& path) { return xmltext::folderOf(path.c_str()); }

// A stream that only counts what it is given.
class CountingBuffer : public std::streambuf {
public:
    int64_t count() const { return count_; }

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) ++count_;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count_ += n;
        return n;
    }

private:
    int64_t count_ = 0;
};

// What a writing of the objects read came to.
struct Written {
    int64_t bytes = 0;
    double seconds = 0;
};

// One reading of the document, its objects walked (the objects met counted into met, when
// given) and, when written is given, written again; true when it read without error.
bool readAndWalk(const std::string& path, bool sax, DocumentObjects& objects, int64_t* met = nullptr,
                 Written* written = nullptr) {
    RefTablePtr* table = UMLContext.CreateRefTable("doc", folderOf(path).c_str());
    UMLContext.PushRefTable(table);
    XMIParser* reader = nullptr;
    if (sax) {
        // One owner for every top-level object: the role names no feature, the owner takes all.
        reader = initializeImportSax(path.c_str(), nullptr, 0, &UMLContext, &objects, "XMI.content", nullptr, nullptr);
    } else {
        reader = initializeImport(path.c_str(), nullptr, 0);
        for (int32_t i = 1; i <= countImportableContents(reader); ++i) objects.add(importContentItem(reader, i, table));
    }
    const bool ok = importParseOK(reader) == -1;
    finalizeImport(reader);
    const sample::Census census = sample::takeCensus(objects, false);
    if (met) *met = census.objects;
    if (written) {
        CountingBuffer counted;
        std::ostream out(&counted);
        sample::Stopwatch watch;
        for (ZEL_BaseObj* object : objects.items())
            if (object) object->externalize(out, 0, 1, nullptr);
        written->seconds = watch.seconds();
        written->bytes = counted.count();
    }
    UMLContext.PopRefTable();
    return ok;
}

struct Reading {
    bool ok = false;
    int32_t objects = 0;
    int64_t met = 0;  // objects the walk met
    double seconds = 0;  // the fastest run
    Written written;  // the first run's objects written again
    int64_t beyondKb = 0;
    int64_t peakKb = 0;
};

constexpr double kShortRun = 0.25;
constexpr int kMostRuns = 10;

// Seconds a reading may take before it is stopped.
int limitSeconds = 600;

Reading readInChild(const std::string& path, bool sax, const std::string& warmPath, bool afresh = false) {
    return bench::inChild<Reading>(
        [&] {
            alarm(static_cast<unsigned>(limitSeconds));  // the child ends there, its reading failed
            // Code paged in and what a process makes once made (the parser's messages for a
            // refused document too), from another arena.
            bench::warmUp([&] {
                DocumentObjects warm, refused;
                readAndWalk(warmPath, sax, warm);
                readAndWalk(warmPath + ".refused", sax, refused);
            });
            Reading reading;
            const long before = residentKb();
            double total = 0;
            for (int run = 0; run < kMostRuns && (run == 0 || total < kShortRun); ++run) {
                if (afresh) releaseLinkedDocuments();
                DocumentObjects objects;
                sample::Stopwatch watch;
                int64_t met = 0;
                reading.ok = readAndWalk(path, sax, objects, &met, run == 0 ? &reading.written : nullptr);
                const double seconds = watch.seconds() - (run == 0 ? reading.written.seconds : 0);
                total += seconds;
                if (run == 0 || seconds < reading.seconds) reading.seconds = seconds;
                if (run == 0) {
                    reading.objects = static_cast<int32_t>(objects.size());
                    reading.met = met;
                    reading.beyondKb = bench::peakResidentKb() - before;
                }
            }
            return reading;
        },
        &Reading::peakKb);
}

int64_t fileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<int64_t>(in.tellg()) : -1;
}

template <class T>
T* part(ZEL_ObjectColl& owner, const char* className, const std::string& name) {
    T* object = zel::modelCast<T>(UMLCreate(className));
    owner.Add(object);
    object->setName(name.c_str());
    return object;
}

// A plain model: a package of a data type and that many classes, each with two attributes
// of the type, with a multiplicity and an initial value.
void buildPlainModel(int32_t classes, RefTablePtr* table, DocumentObjects& into) {
    auto* package = zel::modelCast<uml::Package>(UMLCreate("Package"));
    package->setRefTable(table);
    package->setName("Orders");
    into.add(package);
    auto* type = part<uml::DataType>(package->getOwnedElement(), "DataType", "Amount");
    type->setNamespace_ref(package->getXid());
    for (int32_t c = 0; c < classes; ++c) {
        auto* owner = part<uml::Class>(package->getOwnedElement(), "Class", "Order" + std::to_string(c));
        owner->setNamespace_ref(package->getXid());
        for (const char* name : {"total", "discount"}) {
            auto* attribute = part<uml::Attribute>(owner->getFeature(), "Attribute", name);
            attribute->setOwner_ref(owner->getXid());
            attribute->setType_ref(type->getXid());
            attribute->setVisibility(uml::VisibilityKind_private);
            auto* range = zel::modelCast<uml::MultiplicityRange>(UMLCreate("MultiplicityRange"));
            attribute->getMultiplicity()->getRange().Add(range);
            range->setLower(0);
            range->setUpper(1);
            attribute->getInitialValue()->setLanguage("Java");
            attribute->getInitialValue()->setBody("0");
        }
    }
}

// The writer's document of the plain model of that many classes, written by a child.
bool writePlain(const std::string& path, int32_t classes) {
    bool ok = false;
    bench::runInChild(
        [&] {
            RefTablePtr* table = UMLContext.CreateRefTable("", "");
            UMLContext.PushRefTable(table);
            DocumentObjects model;
            buildPlainModel(classes, table, model);
            XMIHeader header;
            sample::fillHeader(header, "Mon Jan  1 00:00:00 2024");
            ok = sample::writeDocumentFile(path.c_str(), model, 1, header);
        },
        &ok, sizeof ok);
    return ok;
}

// Plain documents, by number of classes, each read by each reader when first asked for.
class PlainDocuments {
public:
    explicit PlainDocuments(std::string dir) : dir_(std::move(dir)) {
        const std::string none = dir_ + "/plain-0.xml", hundred = dir_ + "/plain-100.xml";
        writePlain(none, 0);
        writePlain(hundred, 100);
        base_ = static_cast<double>(fileSize(none));
        perClass_ = (fileSize(hundred) - base_) / 100.0;
        std::remove(none.c_str());
        warmPath_ = hundred;
        std::ofstream(warmPath_ + ".refused") << "<XMI><XMI.content><UML:Class name = '&x;'/></XMI.content>";
    }
    ~PlainDocuments() {
        for (const auto& [classes, plain] : read_) std::remove(plain.path.c_str());
        std::remove(warmPath_.c_str());
        std::remove((warmPath_ + ".refused").c_str());
    }

    // A small plain document, for the warm-ups, and beside it (".refused") a document refused.
    const std::string& warmPath() const { return warmPath_; }

    struct Plain {
        std::string path;
        int64_t bytes = 0;
        Reading reading[2];  // DOM, SAX
    };

    // The plain document nearest in size to that many bytes.
    const Plain& near(int64_t bytes) {
        return ofClasses(std::max<int32_t>(0, static_cast<int32_t>(std::lround((bytes - base_) / perClass_))));
    }

    const Plain& ofClasses(int32_t classes) {
        auto found = read_.find(classes);
        if (found != read_.end()) return found->second;
        Plain& plain = read_[classes];
        plain.path = dir_ + "/plain-" + std::to_string(classes) + "c.xml";
        writePlain(plain.path, classes);
        plain.bytes = fileSize(plain.path);
        for (bool sax : {false, true}) plain.reading[sax] = readInChild(plain.path, sax, warmPath_);
        return plain;
    }

private:
    std::string dir_;
    double base_ = 0;
    double perClass_ = 1;
    std::string warmPath_;
    std::map<int32_t, Plain> read_;
};

double perByte(const Reading& reading, int64_t bytes) { return bytes > 0 ? reading.seconds / bytes : 0; }

// Whether the name holds one of the words (every name, without words).
bool chosen(const char* name, const std::vector<std::string>& words) {
    if (words.empty()) return true;
    for (const std::string& word : words)
        if (std::strstr(name, word.c_str())) return true;
    return false;
}

void report(const std::string& dir, const std::vector<std::string>& only) {
    PlainDocuments plains(dir);
    std::printf(
        "| document | bytes | reader | read | objects | objects met | ms | plain bytes | plain ms | "
        "time per byte / plain | peak beyond the baseline (MB) | written bytes | write ms |\n"
        "|---|--:|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (const Document& d : documents()) {
        if (!chosen(d.what, only)) continue;
        const std::string path = dir + "/doc.xml";
        std::ofstream(path, std::ios::binary) << d.text;
        int64_t bytes = static_cast<int64_t>(d.text.size());
        for (const auto& [name, text] : d.beside) {
            std::ofstream(dir + "/" + name, std::ios::binary) << text;
            bytes += static_cast<int64_t>(text.size());
        }
        const PlainDocuments::Plain& plain = plains.near(bytes);
        for (bool sax : {false, true}) {
            const auto started = std::chrono::steady_clock::now();
            Reading reading = readInChild(path, sax, plains.warmPath(), d.manyFiles);
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            const Reading& base = plain.reading[sax];
            if (!reading.ok && reading.peakKb == 0 && elapsed >= limitSeconds) {
                std::printf("| %s | %lld | %s | stopped after %d s | | | | %lld | %.3f | | | | |\n", d.what,
                            static_cast<long long>(bytes), sax ? "SAX" : "DOM", limitSeconds,
                            static_cast<long long>(plain.bytes), base.seconds * 1e3);
                std::fflush(stdout);
                continue;
            }
            std::printf("| %s | %lld | %s | %s | %d | %lld | %.3f | %lld | %.3f | %.1f | %.1f | %lld | %.3f |\n", d.what,
                        static_cast<long long>(bytes), sax ? "SAX" : "DOM", reading.ok ? "read" : "refused",
                        reading.objects, static_cast<long long>(reading.met), reading.seconds * 1e3,
                        static_cast<long long>(plain.bytes), base.seconds * 1e3,
                        perByte(reading, bytes) / perByte(base, plain.bytes), reading.beyondKb / 1024.0,
                        static_cast<long long>(reading.written.bytes), reading.written.seconds * 1e3);
            std::fflush(stdout);
        }
        std::remove(path.c_str());
        for (const auto& [name, text] : d.beside) std::remove((dir + "/" + name).c_str());
    }
    // What the documents of links are held against: read, walked and written in less time, and
    // written into fewer bytes, than this.
    const char* const reference = "the plain model of 100,000 classes";
    if (!chosen(reference, only)) return;
    const PlainDocuments::Plain& plain = plains.ofClasses(100000);
    for (bool sax : {false, true}) {
        const Reading& reading = plain.reading[sax];
        std::printf("| %s | %lld | %s | %s | %d | %lld | %.3f | %lld | %.3f | 1.0 | %.1f | %lld | %.3f |\n", reference,
                    static_cast<long long>(plain.bytes), sax ? "SAX" : "DOM", reading.ok ? "read" : "refused",
                    reading.objects, static_cast<long long>(reading.met), reading.seconds * 1e3,
                    static_cast<long long>(plain.bytes), reading.seconds * 1e3, reading.beyondKb / 1024.0,
                    static_cast<long long>(reading.written.bytes), reading.written.seconds * 1e3);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--limit") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            limitSeconds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: hostile_peak [--only WORD]... [--limit SECONDS]\n");
            return 2;
        }
    }
    xmltext::initializeXerces();
    char pattern[] = "/tmp/hostile-peak-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    report(dir, only);
    rmdir(dir.c_str());
    return 0;
}
