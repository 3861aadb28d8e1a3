// The MOF step of the example: a package holding a class hierarchy with attributes, an
// operation with its parameters and the exception it raises, a reference, an association
// with its two ends, data types with their type codes, a type alias, a constant, a
// constraint and a tag with its values, through the MOF library's context.
#include "examples/MofModel.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "examples/ScratchFolder.h"
#include "mof/MofClasses.h"
#include "mof/MofEntry.h"
#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XMIHeader.h"
#include "typecodes/Dallowe.h"

namespace sample {

namespace {

struct Destroy {
    void operator()(ZEL_BaseObj* object) const { MOFDestroy(object); }
};
using Owned = std::unique_ptr<ZEL_BaseObj, Destroy>;

template <class T>
T& make(mof::Namespace& owner, const char* className, const char* name, const char* id) {
    ZEL_BaseObj* object = MOFCreate(className);
    object->setXid(id);
    owner.getContents().Add(object);
    T& typed = dynamic_cast<T&>(*object);
    typed.setName(name);
    return typed;
}

CORBA_Any* anyOf(const char* text) {
    auto* any = new CORBA_Any;
    any->setString(text);
    return any;
}

CORBA_Any* anyOf(int32_t value) {
    auto* any = new CORBA_Any;
    any->setLong(value);
    return any;
}

void setMultiplicity(mof::_MultiplicityType& m, int32_t lower, int32_t upper, bool ordered, bool unique) {
    m.lower = lower;
    m.upper = upper;
    m.is_ordered = ordered;
    m.is_unique = unique;
}

// Geometry: Shape, Circle (a Shape), Label (a bounded string), Caption (another name for
// it) and Flag (a boolean). A shape has a caption, an outline flag and the shapes it
// contains (an association of two ends, reached through a reference), and scales itself by
// a factor, unless the shape would degenerate. Shapes are outlined by default (a constant),
// a caption is never empty (a constraint), a tag gives the package its Java prefix, and
// the package imports units from a document on the web.
Owned buildPackage(RefTablePtr* table) {
    Owned package(MOFCreate("Model:Package"));
    package->setRefTable(table);  // the parts it takes are entered in the table
    package->setXid("Geometry");  // and with its id, the package itself, as a reader enters it
    auto& geometry = dynamic_cast<mof::Package&>(*package);
    geometry.setName("Geometry");
    geometry.setAnnotation("Shapes & their measures");
    make<mof::Class>(geometry, "Class", "Shape", "Shape").setIsAbstract(true);
    auto& circle = make<mof::Class>(geometry, "Class", "Circle", "Circle");
    circle.getSupertypes().AddRefTo("Shape");
    circle.setIsSingleton(true);
    // A type code that both readers take whole: the event-driven reader takes no repository
    // id, and the DOM reader gives a type code without one an id of the document.
    auto* bounded = new CorbaTcString();
    bounded->setTcLength(32);
    make<mof::DataType>(geometry, "DataType", "Label", "Label").getTypeCode().setTC(bounded);
    make<mof::TypeAlias>(geometry, "TypeAlias", "Caption", "Caption").setType_ref("Label");
    make<mof::DataType>(geometry, "DataType", "Flag", "Flag").getTypeCode().setTC(new CorbaTcBoolean());

    auto& shape = dynamic_cast<mof::Class&>(*geometry.getContents().Item(1));
    auto& caption = make<mof::Attribute>(shape, "Attribute", "caption", "Shape.caption");
    caption.setType_ref("Caption");
    caption.setIsChangeable(true);
    setMultiplicity(caption.getMultiplicity(), 1, 1, false, false);
    auto& outlined = make<mof::Attribute>(shape, "Attribute", "outlined", "Shape.outlined");
    outlined.setType_ref("Flag");
    outlined.setIsDerived(true);
    setMultiplicity(outlined.getMultiplicity(), 0, 1, false, false);

    auto& degenerate = make<mof::Exception>(shape, "Exception", "Degenerate", "Shape.Degenerate");
    make<mof::Parameter>(degenerate, "Parameter", "reason", "Shape.Degenerate.reason").setType_ref("Label");
    auto& scale = make<mof::Operation>(shape, "Operation", "scale", "Shape.scale");
    scale.setScope(mof::ScopeKind_instance_level);
    scale.getExceptions().AddRefTo("Shape.Degenerate");
    auto& factor = make<mof::Parameter>(scale, "Parameter", "factor", "Shape.scale.factor");
    factor.setType_ref("Label");
    setMultiplicity(factor.getMultiplicity(), 1, 1, false, false);
    auto& result = make<mof::Parameter>(scale, "Parameter", "result", "Shape.scale.result");
    result.setDirection(mof::DirectionKind_return_dir);
    result.setType_ref("Shape");

    // The two ends name their association, so that each finds the other.
    auto& contains = make<mof::Association>(geometry, "Association", "Contains", "Contains");
    auto& whole = make<mof::AssociationEnd>(contains, "AssociationEnd", "whole", "Contains.whole");
    whole.setContainer_ref("Contains");
    whole.setType_ref("Shape");
    whole.setAggregation(mof::AggregationKind_composite);
    setMultiplicity(whole.getMultiplicity(), 0, 1, false, false);
    auto& part = make<mof::AssociationEnd>(contains, "AssociationEnd", "part", "Contains.part");
    part.setContainer_ref("Contains");
    part.setType_ref("Shape");
    part.setIsNavigable(true);
    setMultiplicity(part.getMultiplicity(), 0, -1, true, true);
    auto& parts = make<mof::Reference>(shape, "Reference", "parts", "Shape.parts");
    parts.setType_ref("Shape");
    parts.setReferencedEnd_ref("Contains.part");
    setMultiplicity(parts.getMultiplicity(), 0, -1, true, true);

    auto& outlinedByDefault = make<mof::Constant>(geometry, "Constant", "OutlinedByDefault", "OutlinedByDefault");
    outlinedByDefault.setType_ref("Flag");
    outlinedByDefault.setValue(anyOf(1));
    auto& notEmpty = make<mof::Constraint>(geometry, "Constraint", "captionNotEmpty", "captionNotEmpty");
    notEmpty.setExpression(anyOf("self.caption.size() > 0"));
    notEmpty.setLanguage("OCL");
    notEmpty.setEvaluationPolicy(mof::Constraint::EvaluationKind_deferred);
    caption.setConstraints_and_inverse(&notEmpty);
    auto& prefix = make<mof::Tag>(geometry, "Tag", "javax.jmi.packagePrefix=org.example", "prefix");
    prefix.setTagId("javax.jmi.packagePrefix");
    prefix.getValues().Add(anyOf("org.example"));
    prefix.getValues().Add(anyOf(2));
    prefix.getElements().AddRefTo("Geometry");
    auto& import = make<mof::Import>(geometry, "Import", "Units", "Units");
    import.setIsClustered(true);
    import.setImportedNamespace_ref("http://example.org/units.xml");
    return package;
}

// The package's part of that id (through the table, as a reader's parts are found).
template <class T>
T* partOf(RefTablePtr* table, const char* id) {
    return dynamic_cast<T*>(static_cast<ZEL_BaseObj*>(table->getObjects().Item(id)));
}

std::string written(ZEL_BaseObj& package, int32_t form, XMIHeader& header) {
    XMIOutputStream* stream = initializeExportEx(nullptr, "mof.dtd", &header, 4);
    if (!stream) return "";
    initializeContent(stream);
    xmiExport(stream, &package, form);
    finalizeContent(stream);
    const char* text = freezeExport(stream);
    std::string out = text ? text : "";
    finalizeExportMemA(stream);
    return out;
}

// The event-driven reader's owner of the document's one top-level object.
class Owner : public ZEL_BaseObj {
public:
    bool storeContainedObject(const XMLCh*, ZEL_BaseObj* object) override {
        objects.emplace_back(object);
        return true;
    }
    std::vector<Owned> objects;
};

// The package read back from the text: with the DOM reader from memory, or with the SAX
// reader from a file. Null when the document did not read.
Owned readBack(const std::string& text, bool sax, ScratchFolder& folder, RefTablePtr* table) {
    if (!sax) {
        XMIParser* reader = initializeImportMemA(text.c_str(), nullptr, 0);
        Owned package(importParseOK(reader) && countImportableContents(reader) == 1
                          ? importContentItem(reader, 1, table)
                          : nullptr);
        finalizeImport(reader);
        return package;
    }
    const std::string path = folder.file("mof-model.xml");
    std::ofstream(path, std::ios::binary) << text;
    Owner owner;
    XMIParser* reader = initializeImportSax(path.c_str(), nullptr, 0, &MOFContext, &owner, "XMI.content", nullptr, nullptr);
    const bool ok = importParseOK(reader) != 0 && owner.objects.size() == 1;
    finalizeImport(reader);
    return ok ? std::move(owner.objects.front()) : nullptr;
}

}  // namespace

int showMofModel(ScratchFolder& folder) {
    XMIHeader header;  // its timestamp fixed, so that a copy written later writes the same text
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", std::localtime(&now));
    header.setItem("xmi.version", "1.0");
    header.setItem("timestamp", stamp);
    header.setItem("exporter", "zel example");
    header.setItem("metamodel", "MOF");
    header.setItem("metamodelversion", "1.3");
    RefTablePtr* table = MOFContext.CreateRefTable("", "");
    MOFContext.PushRefTable(table);
    Owned package = buildPackage(table);
    int failures = 0;
    std::string shortForm;
    for (int32_t form : {0, 1}) {
        const std::string text = written(*package, form, header);
        if (form == 1) shortForm = text;
        for (bool sax : {false, true}) {
            Owned copy = readBack(text, sax, folder, table);
            const bool same = copy && written(*copy, form, header) == text;
            std::printf("  form %d, read %s: %s\n", form, sax ? "SAX" : "DOM", same ? "the same text again" : "FAILED");
            if (!same) ++failures;
        }
    }
    auto& circle = dynamic_cast<mof::Class&>(*dynamic_cast<mof::Package&>(*package).getContents().Item(2));
    ZEL_ReferenceColl* supertypes = circle.allSupertypes();
    std::printf("  Circle's supertypes: %d, the first %s\n", supertypes->Count(),
                supertypes->Count() ? supertypes->ItemRef(1) : "none");
    auto* whole = partOf<mof::AssociationEnd>(table, "Contains.whole");
    mof::AssociationEnd* other = whole ? whole->otherEnd() : nullptr;
    std::printf("  The other end of Contains.whole: %s\n\n%s", other ? other->getName() : "none", shortForm.c_str());
    if (!other || std::string(other->getName()) != "part") ++failures;
    package.reset();
    delete MOFContext.PopRefTable();
    return failures;
}

}  // namespace sample
