// Writes the fuzzers' seed documents into a folder: every UML class with sample values, as
// the round-trip tests write it, in each naming form, and small documents of the shapes the
// hostile-document tests use (nesting, entities, links, extensions, a DTD). Into a second
// folder it writes the link harness's inputs: documents that link within themselves and into
// two neighbours by every locator form, and shapes of links that multiply.

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/ExportInterface.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XMIHeader.h"
#include "uml/UmlSamples.h"

namespace {

// A class by name, with what fills an object of it with the generated sample values.
struct Sample {
    // The bare class name, used both to create the object and to name its seed files.
    const char* name;
    const char* package;
    void (*fill)(ZEL_BaseObj&, const char*, const char*);
};

// Gives every class the same function signature, so that one table can hold them all. The cast to
// a reference throws std::bad_cast if the object is not a T.
template <class T>
void fill(ZEL_BaseObj& object, const char* first, const char* second) {
    uml::samples::fillSample(dynamic_cast<T&>(object), first, second);
}

// The class name serves twice: as text for creation and file names, and as the type under uml::
// that selects the fill instance. The trailing comma separates the table's entries.
#define SAMPLE(Class, Package) Sample{#Class, Package, &fill<uml::Class>},
const Sample kSamples[] = {UML_CLASSES(SAMPLE)};
#undef SAMPLE

// The whole document of one object, written as a client writes it.
std::string documentOf(ZEL_BaseObj& object, int32_t form) {
    // The header is filled before the stream is opened with it, and destroyed only after the
    // stream is finalized.
    XMIHeader* header = createExportHeader();
    setExportHeader(header, "xmi.version", "1.1");
    setExportHeader(header, "exporter", "seeds");
    setExportHeader(header, "metamodel", "UML");
    setExportHeader(header, "metamodelversion", "1.3");
    XMIOutputStream* stream = initializeExportEx("", "uml.dtd", header, 4);
    initializeContent(stream);
    xmiExport(stream, &object, form);
    finalizeContent(stream);
    // The same object goes out a second time as an extension, so that one seed feeds both the
    // content and the extension loops of the DOM harness.
    initializeExtension(stream, "");
    exportExtension(stream, &object, form);
    finalizeExtension(stream);
    // Held in a string of its own before the stream is finalized, so it can be returned
    // afterwards.
    std::string text = freezeExport(stream);
    finalizeExportMemA(stream);
    destroyExportHeader(header);
    return text;
}

// The doctype stands between the XML declaration and the root element, the only place XML allows
// it. Both arguments bring their own line ends.
std::string frame(const std::string& content, const std::string& doctype = "") {
    return "<?xml version = '1.0' encoding = 'ISO-8859-1'?>\n" + doctype + "<XMI xmi.version = '1.1'>\n<XMI.content>\n" +
           content + "</XMI.content>\n</XMI>\n";
}

// Pairs of file name, without its extension, and content for frame.
const char* const kShapes[][2] = {
    {"nested", "<UML:Namespace xmi.id = 'n1'><UML:Namespace.ownedElement><UML:Namespace xmi.id = 'n2'>"
               "<UML:Namespace.ownedElement><UML:Class xmi.id = 'c1' name = 'C'/></UML:Namespace.ownedElement>"
               "</UML:Namespace></UML:Namespace.ownedElement></UML:Namespace>\n"},
    {"links", "<UML:Namespace xmi.id = 'n1'><UML:Namespace.ownedElement>"
              "<UML:Class xml:link = 'simple' href = 'other.xml|c1'/>"
              "<UML:Class xml:link = 'simple' href = 'doc.xml#.//[@xmi.uuid=u1]'/>"
              "</UML:Namespace.ownedElement></UML:Namespace>\n"},
    {"references", "<UML:Class xmi.id = 'c1' xmi.uuid = 'u1' name = 'C' stereotype = 's1 s2'>"
                   "<UML:ModelElement.namespace><UML:Namespace xmi.idref = 'n1'/></UML:ModelElement.namespace>"
                   "<UML:ModelElement.constraint><UML:Constraint href = 'http://h/x'/></UML:ModelElement.constraint>"
                   "</UML:Class>\n"},
};

// ---- The link harness's inputs ------------------------------------------------------------
// The first character chooses the reader and the model (FuzzLinks.cpp); the neighbours a.xml
// and b.xml follow the document, each after a marker line.
const char* const kMarker = "\n--8<--\n";

// The names one model's documents are written in: a package and its parts, a class and a
// reference of it.
struct Vocabulary {
    const char* model;
    char selector;  // with the DOM reader; the next character, the event-driven one
    const char* package;
    const char* parts;
    const char* type;
    const char* references;
};
const Vocabulary kVocabularies[] = {
    {"UML", '0', "UML:Package", "UML:Namespace.ownedElement", "UML:Class", "UML:ModelElement.constraint"},
    {"MOF", '2', "Model:Package", "Model:Namespace.contents", "Model:Class", "Model:GeneralizableElement.supertypes"},
};

struct Writer {
    const Vocabulary& v;

    std::string link(const char* tag, const std::string& href) const {
        return std::string("<") + tag + " xml:link = 'simple' href = \"" + href + "\"/>\n";
    }
    std::string toPackage(const std::string& href) const { return link(v.package, href); }
    std::string toType(const std::string& href) const { return link(v.type, href); }
    std::string package(const std::string& id, const std::string& parts, const std::string& attributes = "") const {
        return std::string("<") + v.package + " xmi.id = '" + id + "' name = '" + id + "'" + attributes + "><" +
               v.parts + ">\n" + parts + "</" + v.parts + "></" + v.package + ">\n";
    }
    // attributes: what the element holds besides its id; references: links, the reference's.
    std::string type(const std::string& attributes, const std::string& references = "") const {
        const std::string start = std::string("<") + v.type + " " + attributes;
        if (references.empty()) return start + "/>\n";
        return start + "><" + v.references + ">" + references + "</" + v.references + "></" + v.type + ">\n";
    }
    // A package of count links to the package that href names.
    std::string fan(const std::string& id, const std::string& href, int count = 10) const {
        std::string links;
        for (int i = 0; i < count; ++i) links += toPackage(href);
        return package(id, links);
    }
};

// A seed of a document and its neighbours (up to two; empty ones after the last given are left out).
struct LinkSeed {
    const char* name;
    std::function<std::vector<std::string>(const Writer&)> documents;
};

// A link by each locator form into what a.xml holds, as a part and as a reference.
LinkSeed locatorSeed(const char* name, const char* href) {
    return {name, [href](const Writer& w) {
                return std::vector<std::string>{
                    w.package("d", w.toType(href) + w.type("xmi.id = 'r' name = 'R'", w.toType(href))),
                    w.type("xmi.id = 'c1' name = 'C1'") + w.type("xmi.id = 'c2' xmi.uuid = 'u2' name = 'C2'") +
                        w.type("xmi.uuid = 'u3' name = 'C3'") + w.type("xmi.id = 'c4' name = 'C4'") +
                        w.package("p5", w.type("xmi.id = 'c5' name = 'C5'"), " xmi.label = 'Top'")};
            }};
}

std::vector<LinkSeed> linkSeeds() {
    return {
        locatorSeed("id", "a.xml|c1"),
        locatorSeed("hash", "a.xml#c1"),
        locatorSeed("blank", "a.xml| c1"),
        locatorSeed("xmi-id", "a.xml|.//[@xmi.id=c2]"),
        locatorSeed("xmi-uuid", "a.xml#.//[@xmi.uuid='u2']"),
        locatorSeed("uuid-only", "a.xml|.//[@xmi.uuid=u3]"),
        locatorSeed("name", "a.xml|.//[@name='C4']"),
        locatorSeed("descendant", "a.xml|descendant(1,#element,xmi.label,Top)"),
        locatorSeed("nothing-named", "a.xml|.//[@name=none]"),
        // An attribute no element has names the first item: here the link's own owner.
        locatorSeed("absent-attribute", "doc.xml#.//[@label=]"),
        {"missing-file",
         [](const Writer& w) {
             return std::vector<std::string>{
                 w.package("d", w.toType("c.xml|c1") + w.toType("a.xml|c1") + w.type("xmi.id = 'r'", w.toType("b.xml|c1")))};
         }},
        {"links-back",
         [](const Writer& w) {
             return std::vector<std::string>{
                 w.package("d", w.toPackage("a.xml|pa")) + w.type("xmi.id = 'd2' name = 'D2'"),
                 w.package("pa", w.toType("doc.xml|d2") + w.toPackage("doc.xml|d") +
                                     w.type("xmi.id = 'r' name = 'R'", w.toType("doc.xml|d2") + w.toType("b.xml|c1"))),
                 w.type("xmi.id = 'c1' name = 'C1'", w.toType("a.xml|r"))};
         }},
        {"itself",
         [](const Writer& w) {
             return std::vector<std::string>{w.package("d", w.toType("doc.xml|d2") + w.toType("doc.xml#.//[@name=D2]") +
                                                                w.toPackage("doc.xml|d")) +
                                             w.type("xmi.id = 'd2' name = 'D2'", w.toType("doc.xml|d2"))};
         }},
        {"fan",
         [](const Writer& w) {
             std::string doc = w.package("p0", w.type("xmi.id = 'leaf' name = 'Leaf'"));
             for (int i = 1; i <= 8; ++i) doc += w.fan("p" + std::to_string(i), "doc.xml|p" + std::to_string(i - 1));
             return std::vector<std::string>{doc + w.fan("top", "doc.xml|p8", 1)};
         }},
        {"fan-over-files",
         [](const Writer& w) {
             // Eight levels of fans: b1 and b2 in b.xml (b0 the last), a0 to a2 in a.xml, d0 to d2
             // in the document.
             std::vector<std::string> documents(3);
             const char* const names[] = {"b", "a", "d"};
             const char* const files[] = {"b.xml", "a.xml", "doc.xml"};
             std::string below;
             for (int file = 0; file < 3; ++file) {
                 std::string& text = documents[2 - file];
                 for (int i = 0; i < 3; ++i) {
                     const std::string id = names[file] + std::to_string(i);
                     text += below.empty() ? w.package(id, w.type("xmi.id = 'leaf' name = 'Leaf'")) : w.fan(id, below);
                     below = std::string(files[file]) + "|" + id;
                 }
             }
             documents[0] += w.fan("top", below, 1);
             return documents;
         }},
        {"name-path-fan",
         [](const Writer& w) {
             const std::string self = "a.xml|.//[@name='x']";
             return std::vector<std::string>{w.package("d", w.toPackage(self)), w.fan("x", self, 3)};
         }},
        {"name-path-fan-within",
         [](const Writer& w) {
             const std::string self = "doc.xml|descendant(1,#element,name,x)";
             return std::vector<std::string>{w.package("d", w.toPackage(self)) + w.fan("x", self, 3)};
         }},
        {"chain",
         [](const Writer& w) {
             std::string doc;
             for (int i = 1; i < 100; ++i)
                 doc += w.package("n" + std::to_string(i), w.toPackage("doc.xml|n" + std::to_string(i + 1)));
             return std::vector<std::string>{doc + w.package("n100", "")};
         }},
        {"chain-over-files",
         [](const Writer& w) {
             // k1 in the document, then k2 in a.xml, k3 in b.xml, k4 in a.xml, ...
             auto file = [](int i) { return i == 1 ? 0 : 1 + i % 2; };
             const char* const names[] = {"doc.xml", "a.xml", "b.xml"};
             std::vector<std::string> documents(3);
             for (int i = 1; i <= 100; ++i) {
                 const std::string href = names[file(i + 1)] + std::string("|k") + std::to_string(i + 1);
                 documents[file(i)] += w.package("k" + std::to_string(i), i < 100 ? w.toPackage(href) : "");
             }
             return documents;
         }},
    };
}

void writeLinkSeeds(const std::string& folder) {
    for (const Vocabulary& v : kVocabularies) {
        const Writer writer{v};
        for (const LinkSeed& seed : linkSeeds()) {
            std::vector<std::string> documents = seed.documents(writer);
            while (documents.size() > 1 && documents.back().empty()) documents.pop_back();
            std::string text;
            for (size_t i = 0; i < documents.size(); ++i) text += (i ? kMarker : "") + frame(documents[i]);
            for (char reader : {v.selector, char(v.selector + 1)}) {
                const std::string name =
                    std::string(v.model) + "-" + (reader == v.selector ? "dom" : "sax") + "-" + seed.name + ".xml";
                std::ofstream(folder + "/" + name, std::ios::binary) << reader << text;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER LINK_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    auto save = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    };
    RefTablePtr* table = UMLContext.CreateRefTable("", "");
    UMLContext.PushRefTable(table);
    for (const Sample& c : kSamples) {
        ZEL_BaseObj* object = UMLCreate((std::string(c.package) + "." + c.name).c_str());
        object->setRefTable(table);
        object->setXid("o1");
        object->setUuid("u-1");
        c.fill(*object, "t1", "t2");
        for (int32_t form : {0, 1, -1}) save(std::string(c.name) + ".form" + std::to_string(form) + ".xml", documentOf(*object, form));
        UMLDestroy(object);
    }
    for (const auto& [name, content] : kShapes) save(std::string(name) + ".xml", frame(content));
    save("entities.xml", frame("<UML:Class xmi.id = 'c1' name = '&a;&b;'/>\n",
                               "<!DOCTYPE XMI [<!ENTITY a 'x&#x41;'><!ENTITY b '&a;&a;'><!ENTITY e SYSTEM 'e.txt'>]>\n"));
    save("validated.xml", frame("<UML:Class xmi.id = 'c1'/>\n",
                                "<!DOCTYPE XMI [<!ELEMENT XMI ANY><!ATTLIST XMI xmi.version CDATA #IMPLIED>]>\n") +
                              "\t");  // an odd last byte: the harnesses validate
    writeLinkSeeds(argv[2]);
    return 0;
}
