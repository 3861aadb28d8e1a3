// Writes the fuzzers' seed documents into a folder: every UML class with sample values, as
// the round-trip tests write it, in each naming form, and small documents of the shapes the
// hostile-document tests use (nesting, entities, links, extensions, a DTD).

#include <cstdio>
#include <fstream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Binary mode keeps line feeds as they are on every platform; the temporary stream closes the
    // file at the end of the statement.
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
        // Three files for each class, such as Class.form0.xml, Class.form1.xml and
        // Class.form-1.xml, in the same forms that writeAndDestroy uses. The object is destroyed
        // before the next one takes the same ids.
        for (int32_t form : {0, 1, -1}) save(std::string(c.name) + ".form" + std::to_string(form) + ".xml", documentOf(*object, form));
        UMLDestroy(object);
    }
    for (const auto& [name, content] : kShapes) save(std::string(name) + ".xml", frame(content));
    // Nested expansion: a gives "xA" and b gives "xAxA", so the name reads "xAxAxA". The external
    // entity e is declared but not referenced.
    save("entities.xml", frame("<UML:Class xmi.id = 'c1' name = '&a;&b;'/>\n",
                               "<!DOCTYPE XMI [<!ENTITY a 'x&#x41;'><!ENTITY b '&a;&a;'><!ENTITY e SYSTEM 'e.txt'>]>\n"));
    // The harnesses validate when the lowest bit of the last byte is set: the tab is 9, which is
    // odd, while the line feed that ends frame's text is 10, which is even. White space after the
    // root element keeps the document well-formed.
    save("validated.xml", frame("<UML:Class xmi.id = 'c1'/>\n",
                                "<!DOCTYPE XMI [<!ELEMENT XMI ANY><!ATTLIST XMI xmi.version CDATA #IMPLIED>]>\n") +
                              "\t");  // an odd last byte: the harnesses validate
    return 0;
}
