#pragma once

// The header elements of a document and the header items they carry, as the writer writes
// and the DOM reader reads them. Internal to the library.

struct XMIDocumentationTag {
    const char* item;
    const char* tag;
};

// The items of "XMI.documentation", in the order they are written.
inline constexpr XMIDocumentationTag kXMIDocumentationTags[] = {
    {"owner", "XMI.owner"},
    {"contact", "XMI.contact"},
    {"longdescription", "XMI.longDescription"},
    {"shortdescription", "XMI.shortDescription"},
    {"exporter", "XMI.exporter"},
    {"exporterversion", "XMI.exporterVersion"},
    {"exporterid", "XMI.exporterID"},
    {"notice", "XMI.notice"},
};

struct XMIModelTag {
    const char* tag;
    const char* name;     // from "xmi.name"
    const char* version;  // from "xmi.version"
    const char* href;     // from "href"
};

// The model lines of "XMI.header", in the order they are written.
inline constexpr XMIModelTag kXMIModelTags[] = {
    {"XMI.model", "model", "modelversion", "modelhref"},
    {"XMI.metamodel", "metamodel", "metamodelversion", "metamodelhref"},
    {"XMI.metametamodel", "metametamodel", "metametamodelversion", "metametamodelhref"},
    {"XMI.import", "import", "importversion", "importhref"},
};
