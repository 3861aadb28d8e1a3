/*
 * Writes a collection of objects as one XMI document, to a file or into memory, and reads such a
 * document back. Both writers open a stream with the same DTD name and share one routine that puts
 * the objects between the start and the end of the content. The two DOM reads differ only in how
 * they start the reader; after that one shared loop fetches the items. The SAX read has no such
 * loop, because its objects reach the collection during the parse. Whichever way is taken, the
 * outcome is asked of the reader before the reader is finalized.
 */
#include "examples/XmiDocuments.h"

#include "examples/DocumentObjects.h"
#include "runtime/ExportInterface.h"
#include "runtime/ImportInterface.h"
#include "uml/management/UmlEntry.h"

namespace sample {

namespace {

const char* const dtdName = "uml.dtd";

void writeContent(XMIOutputStream* stream, const DocumentObjects& objects, int32_t form, const Progress& progress) {
    initializeContent(stream);
    size_t done = 0;
    for (ZEL_BaseObj* object : objects.items()) {
        xmiExport(stream, object, form);
        // The count is raised first, so the first call reports 1 and the last one the number of
        // objects.
        if (progress) progress(++done);
    }
    finalizeContent(stream);
}

ReadResult outcome(XMIParser* reader) {
    ReadResult result;
    result.ok = importParseOK(reader) != 0;
    if (!result.ok) {
        char reason[512];
        // The size goes in as the room in the buffer, 511 of its 512 bytes, and is used afterwards
        // as the length of the reason. The source name is not wanted, hence its null buffer and
        // size 0.
        int32_t reasonSize = sizeof reason - 1;
        int32_t sourceSize = 0;
        int32_t code = 0, line = 0, column = 0;
        getImportErrorInfo(reader, nullptr, &sourceSize, reason, &reasonSize, &code, &line, &column);
        result.error = reader ? "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                                    std::string(reason, static_cast<size_t>(reasonSize))
                              : "the reader could not be started";
    }
    return result;
}

ReadResult importItems(XMIParser* reader, RefTablePtr* table, DocumentObjects& into, const Progress& progress) {
    ReadResult result = outcome(reader);
    if (result.ok) {
        int32_t count = countImportableContents(reader);
        // Positions start at 1 and include count. A document without items skips the loop and
        // stays ok.
        for (int32_t position = 1; position <= count; ++position) {
            ZEL_BaseObj* object = importContentItem(reader, position, table);
            if (!object) {
                // Items added before the failure stay in the collection: if item 3 of 5 fails, two
                // have been added and the error names item 3.
                result.ok = false;
                result.error = "content item " + std::to_string(position) + " could not be read";
                break;
            }
            into.add(object);
            if (progress) progress(static_cast<size_t>(position));
        }
    }
    finalizeImport(reader);
    return result;
}

}  // namespace

void fillHeader(XMIHeader& header, const char* timestamp) {
    header.setItem("xmi.version", "1.0");
    header.setItem("timestamp", timestamp);
    header.setItem("exporter", "zel example");
    header.setItem("exporterversion", "1.0");
    header.setItem("shortdescription", "A generated order-handling model");
    header.setItem("metamodel", "UML");
    header.setItem("metamodelversion", "1.3");
}

bool writeDocumentFile(const char* path, const DocumentObjects& objects, int32_t form, XMIHeader& header,
                       const Progress& progress) {
    XMIOutputStream* stream = initializeExportEx(path, dtdName, &header, 0);
    if (!stream) return false;
    writeContent(stream, objects, form, progress);
    // The answer depends on closing the stream, not on the writing before it, so this call must
    // come last.
    return finalizeExport(stream) == 1;
}

MemoryDocument::MemoryDocument(const DocumentObjects& objects, int32_t form, XMIHeader& header,
                               const Progress& progress)
    : stream_(initializeExportEx(nullptr, dtdName, &header, 4)) {
    // Without a stream text_ keeps its null, which is how a caller learns of the failure.
    if (!stream_) return;
    writeContent(stream_, objects, form, progress);
    text_ = freezeExport(stream_);
}

MemoryDocument::~MemoryDocument() { finalizeExportMemA(stream_); }

ReadResult readDocumentFile(const char* path, RefTablePtr* table, DocumentObjects& into, const Progress& progress) {
    return importItems(initializeImport(path, nullptr, 0), table, into, progress);
}

ReadResult readDocumentText(const char* text, RefTablePtr* table, DocumentObjects& into, const Progress& progress) {
    return importItems(initializeImportMemA(text, nullptr, 0), table, into, progress);
}

ReadResult readDocumentFileSax(const char* path, DocumentObjects& into) {
    // One owner for every top-level object: the role names no feature, the owner takes all.
    XMIParser* reader = initializeImportSax(path, nullptr, 0, &UMLContext, &into, "XMI.content", nullptr, nullptr);
    ReadResult result = outcome(reader);
    // Nothing is taken back out of the collection when the parse failed; the caller decides what
    // to do with it.
    finalizeImport(reader);
    return result;
}

}  // namespace sample
