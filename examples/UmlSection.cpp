// The UML section of the example client: a model element with a name, a visibility, a part
// and references, written in both naming forms.
#include <cstdio>
#include <iostream>
#include <sstream>

#include "examples/Sections.h"
#include "runtime/RefTablePtr.h"
#include "uml/UmlClasses.h"
#include "uml/management/UmlEntry.h"

int showUmlModel() {
    RefTablePtr* table = UMLContext.CreateRefTable("", "");
    UMLContext.PushRefTable(table);

    ZEL_BaseObj* created = UMLCreate("Foundation.Core.ModelElement");
    auto* model = dynamic_cast<uml::ModelElement*>(created);
    if (!model) return 1;
    model->setRefTable(table);
    model->setName("Library");
    model->setVisibility(uml::VisibilityKind_protected);
    model->setIsSpecification(true);
    auto* part = dynamic_cast<uml::ModelElement*>(UMLCreate("UML:ModelElement"));
    part->setName("Parameter of the library");
    model->getTemplateParameter().Add(part);  // owned by the model from now on
    model->getComment().AddRefTo(part);       // a reference the table can resolve: written as an id
    model->setNamespace_ref("http://example.org/elsewhere");

    std::ostringstream both;
    for (int32_t form : {0, 1}) {
        std::printf("Tavrel: a model element in naming form %d:\n", form);
        std::ostringstream out;
        model->externalize(out, 0, form, nullptr);
        std::cout << out.str();
        both << out.str();
    }
    bool ok = both.str().find("<Foundation.Core.ModelElement.name>Library<") != std::string::npos &&
              both.str().find("name = 'Library' visibility = 'protected'") != std::string::npos;

    UMLDestroy(created);
    delete UMLContext.PopRefTable();
    return ok ? 0 : 1;
}
