/*
 * Writes an XMI document through a flat C interface, to a file or to memory. A caller opens a
 * stream with one of the initialize functions, writes objects between the content or extension
 * header and trailer, and then ends the document. A file stream ends with finalizeExport; a memory
 * stream is frozen, read and then released with finalizeExportMemA. The functions here keep no
 * state of their own: everything lives in the stream passed along.
 */
#include "runtime/ExportInterface.h"

#include "runtime/BufferCopy.h"
#include "runtime/ZEL_BaseObj.h"

namespace {

// A null stream from a failed opening passes straight through, so the callers need no check of
// their own.
XMIOutputStream* openFrame(XMIOutputStream* stream, const char* dtdName, XMIHeader* header, int32_t flags) {
    if (!stream) return nullptr;
    Write_XML_Header(stream, dtdName, flags);
    Write_XMI_Header(stream, header);
    return stream;
}

void writeTopLevel(XMIOutputStream* stream, ZEL_BaseObj* object, int32_t form) {
    if (!stream || !object) return;
    stream->writeGuarded([object, form](std::ostream& out) { object->externalize(out, 0, form, nullptr); });
}

bool isMemory(XMIOutputStream* stream) { return stream && stream->isMemory(); }

// Writes the trailer and the NUL once; a frozen stream has both already.
void endMemoryText(XMIOutputStream* stream) {
    if (stream->isFrozen()) return;
    Write_XMI_Trailer(stream);
    stream->writeGuarded([](std::ostream& out) {
        // The NUL follows the trailer because freezeExport hands the text out as a C string.
        out.put('\0');
        out.flush();
    });
}

}  // namespace

XMIOutputStream* initializeExport(const char* path, const char* dtdName, const char* exporter,
                                  const char* metamodel, const char* metamodelVersion,
                                  const char* exporterVersion, int32_t flags) {
    // Building the header may throw, and a C caller cannot catch that, so any exception becomes a
    // null answer.
    try {
        XMIHeader header;
        header.setItem("xmi.version", "1.0");
        header.setItem("exporter", exporter);
        header.setItem("exporterversion", exporterVersion);
        header.setItem("metamodel", metamodel);
        header.setItem("metamodelversion", metamodelVersion);
        // The memory flag is cleared because this function opens a file whatever the flags say;
        // the other flags are passed on.
        return openFrame(OpenExternalizeFile(path), dtdName, &header, flags & ~XMI_MEMORY_STREAM);
    } catch (...) {
        return nullptr;
    }
}

XMIOutputStream* initializeExportEx(const char* path, const char* dtdName, XMIHeader* header, int32_t flags) {
    // The path is not used for a memory stream.
    XMIOutputStream* stream = (flags & XMI_MEMORY_STREAM) ? OpenExternalizeMemA() : OpenExternalizeFile(path);
    return openFrame(stream, dtdName, header, flags);
}

void initializeContent(XMIOutputStream* stream) { Write_XMI_ContentHeader(stream); }
void xmiExport(XMIOutputStream* stream, ZEL_BaseObj* object, int32_t form) { writeTopLevel(stream, object, form); }
// Writes just as xmiExport does; only the surrounding initializeExtension and finalizeExtension
// calls make it an extension.
void exportExtension(XMIOutputStream* stream, ZEL_BaseObj* object, int32_t form) {
    writeTopLevel(stream, object, form);
}
void finalizeContent(XMIOutputStream* stream) { Write_XMI_ContentTrailer(stream); }
void initializeExtension(XMIOutputStream* stream, const char* extender) {
    Write_XMI_ExtensionHeader(stream, extender);
}
void finalizeExtension(XMIOutputStream* stream) { Write_XMI_ExtensionTrailer(stream); }

int16_t finalizeExport(XMIOutputStream* stream) {
    // A memory stream is refused without being released; it still needs finalizeExportMemA.
    if (!stream || !stream->isFile()) return 0;
    Write_XMI_Trailer(stream);
    return CloseExternalizeFile(stream);
}

const char* freezeExport(XMIOutputStream* stream) {
    if (!isMemory(stream)) return nullptr;
    endMemoryText(stream);
    return stream->freeze();
}

int16_t VBfreezeExport(XMIOutputStream* stream) {
    if (!isMemory(stream)) return 0;
    endMemoryText(stream);
    return stream->fail() ? 0 : 1;
}

int32_t VBgetFrozen(XMIOutputStream* stream, char* buffer, int32_t size) {
    if (!isMemory(stream)) return 0;
    // Unlike the two freezing functions, this one adds no trailer, so VBfreezeExport or
    // freezeExport has to come first for the text to be complete.
    return zel::copyToBuffer(stream->freeze(), buffer, size);
}

void finalizeExportMemA(XMIOutputStream* stream) { CloseExternalizeMemA(stream); }
