// The UML section of the example client: a namespace owning classes, a stereotype with a
// required tagged value and a constraint, a comment and a constraint on a class, and a
// multiplicity beside it; written in both naming forms and read back, each object compared
// with its copy.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "examples/Sections.h"
#include "runtime/RefTablePtr.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

namespace {

template <class T>
T* make(const char* name) {
    return dynamic_cast<T*>(UMLCreate(name));
}

// The objects of one document: a namespace with its parts, and a multiplicity.
struct Model {
    uml::Namespace* space = nullptr;
    uml::Multiplicity* multiplicity = nullptr;
};

uml::Constraint* constraint(const char* name, const char* body) {
    auto* rule = make<uml::Constraint>("UML:Constraint");
    rule->setName(name);
    rule->getBody()->setLanguage("OCL");
    rule->getBody()->setBody(body);
    rule->getBody()->getXid();  // an id of its own, as the reader would give it
    return rule;
}

Model build(RefTablePtr* table) {
    Model model;
    model.space = make<uml::Namespace>("Foundation.Core.Namespace");
    model.space->setRefTable(table);  // parts added from now on are entered in the table
    model.space->getXid();
    model.space->setName("Library");
    ZEL_ObjectColl& parts = model.space->getOwnedElement();  // owns what is added to it

    auto* book = make<uml::Class>("Class");
    book->setName("Book");
    parts.Add(book);
    auto* shelf = make<uml::Class>("UML:Class");
    shelf->setName("Shelf");
    shelf->setIsAbstract(true);
    parts.Add(shelf);

    auto* entity = make<uml::Stereotype>("Stereotype");
    entity->setName("entity");
    entity->setBaseClass("Class");
    entity->setIcon("entity.png");
    parts.Add(entity);
    auto* persistent = make<uml::TaggedValue>("TaggedValue");
    persistent->setTag("persistent");
    persistent->setValue("true");
    entity->getRequiredTag().Add(persistent);
    entity->getStereotypeConstraint().Add(constraint("hasKey", "self.key->notEmpty()"));
    entity->getExtendedElement().AddRefTo(book);
    entity->getExtendedElement().AddRefTo(shelf);

    auto* note = make<uml::Comment>("Comment");
    note->setName("A book stands on one shelf at a time.");
    parts.Add(note);
    note->setAnnotatedElement_and_inverse(book);  // both ends: the comment and the book
    uml::Constraint* rule = constraint("onOneShelf", "self.shelf->size() = 1");
    parts.Add(rule);
    book->setConstraint_and_inverse(rule);

    model.multiplicity = make<uml::Multiplicity>("Multiplicity");
    model.multiplicity->getXid();
    for (int32_t upper : {1, -1}) {
        auto* range = make<uml::MultiplicityRange>("MultiplicityRange");
        range->setLower(upper == 1 ? 0 : 3);
        range->setUpper(upper);
        model.multiplicity->getRange().Add(range);
    }
    return model;
}

std::string written(ZEL_BaseObj& object, int32_t form) {
    std::ostringstream out;
    object.externalize(out, 0, form, nullptr);
    return out.str();
}

// Each top-level element of the document made by name and read by the DOM path; each copy
// must write what its original wrote. Answers how many differ.
int readBack(const std::string& document, const std::vector<std::string>& originals, int32_t form) {
    if (!xmltext::initializeXerces()) return 1;
    xmltext::SafeParsing safe(false, "");
    xercesc::XercesDOMParser parser;
    safe.apply(parser);
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(document.data()), document.size(), "model");
    try {
        parser.parse(input);
    } catch (...) {
        return 1;
    }
    xercesc::DOMDocument* parsed = parser.getDocument();
    if (!parsed || !parsed->getDocumentElement()) return 1;

    RefTablePtr* copies = UMLContext.CreateRefTable("", "");  // the copies' own document
    UMLContext.PushRefTable(copies);
    int lost = 0;
    size_t position = 0;
    for (const xercesc::DOMElement* e = xmltext::firstChildElement(parsed->getDocumentElement()); e;
         e = xmltext::nextSiblingElement(e), ++position) {
        ZEL_BaseObj* copy = UMLCreate(xmltext::tagName(e).c_str());
        if (!copy) {
            ++lost;
            continue;
        }
        copy->setRefTable(copies);
        if (!copy->internalize(e, "") || position >= originals.size() || written(*copy, form) != originals[position])
            ++lost;
        UMLDestroy(copy);
    }
    if (position != originals.size()) ++lost;
    delete UMLContext.PopRefTable();
    return lost;
}

}  // namespace

int showUmlModel() {
    RefTablePtr* table = UMLContext.CreateRefTable("", "");
    UMLContext.PushRefTable(table);
    Model model = build(table);

    int lost = 0;
    for (int32_t form : {0, 1}) {
        std::vector<std::string> texts = {written(*model.space, form), written(*model.multiplicity, form)};
        std::string document = "<XMI.content>\n" + texts[0] + texts[1] + "</XMI.content>\n";
        std::printf("Tavrel: a namespace with classes, a stereotype, a comment and constraints, and a "
                    "multiplicity, in naming form %d:\n",
                    form);
        std::cout << document;
        int differ = readBack(document, texts, form);
        std::printf("Tavrel: read back by the DOM path, %s\n", differ ? "something was lost" : "nothing lost");
        lost += differ;
    }

    UMLDestroy(model.space);
    UMLDestroy(model.multiplicity);
    delete UMLContext.PopRefTable();
    return lost == 0 ? 0 : 1;
}
