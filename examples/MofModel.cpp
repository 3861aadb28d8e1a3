// The MOF step of the example: a package holding a class hierarchy, a data type with its
// type code and a type alias, through the MOF library's context.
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

// Geometry: Shape, Circle (a Shape), Label (a bounded string) and Caption (another name for it).
Owned buildPackage(RefTablePtr* table) {
    Owned package(MOFCreate("Model:Package"));
    package->setRefTable(table);  // the parts it takes are entered in the table
    package->setXid("Geometry");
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
    return package;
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
    std::printf("  Circle's supertypes: %d, the first %s\n\n%s", supertypes->Count(),
                supertypes->Count() ? supertypes->ItemRef(1) : "none", shortForm.c_str());
    package.reset();
    delete MOFContext.PopRefTable();
    return failures;
}

}  // namespace sample
