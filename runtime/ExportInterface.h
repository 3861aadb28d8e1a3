#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"
#include "runtime/XMIFrame.h"
#include "runtime/XMIHeader.h"
#include "runtime/XMIOutputStream.h"

// The flat export interface. Every function does nothing and answers null or 0 for a null
// stream, and for a stream of the other kind (a memory stream given to finalizeExport, a file
// stream given to the memory functions). Write errors are kept in the stream and reported
// by the ending functions: finalizeExport and VBfreezeExport answer 0, freezeExport null and
// VBgetFrozen 0 for a stream that failed.
#ifdef __cplusplus
extern "C" {
#endif
// A file with a header of "xmi.version" 1.0, exporter, exporter version, metamodel and
// metamodel version; null when the file cannot be opened.
QUELLAN_API XMIOutputStream* initializeExport(const char* path, const char* dtdName, const char* exporter,
                                              const char* metamodel, const char* metamodelVersion,
                                              const char* exporterVersion, int32_t flags);
// A memory stream when flags hold 4, else a file; the header record stays the caller's.
QUELLAN_API XMIOutputStream* initializeExportEx(const char* path, const char* dtdName, XMIHeader* header,
                                                int32_t flags);
QUELLAN_API void initializeContent(XMIOutputStream* stream);
// The object writes itself at indentation level 0 in the naming form, without a table
// (nothing for a null object). The naming form: 0 long names ("Foundation.Core.Class") with
// every value as an element; a positive value short names ("UML:Class") with the simple values
// as attributes of the object's element; a negative one short names with every value as an
// element. Exported as "export", a C++ keyword. The type-code library exports a function of
// that name too (dalloweExport): a program binds both declarations to the one that the loader
// finds first, this one when the program links this library before the type-code library (or
// that one only through this). Otherwise take this one from dlsym(handle, "export") on this
// library's handle.
QUELLAN_API void xmiExport(XMIOutputStream* stream, ZEL_BaseObj* object, int32_t form) __asm__("export");
QUELLAN_API void exportExtension(XMIOutputStream* stream, ZEL_BaseObj* object, int32_t form);
QUELLAN_API void finalizeContent(XMIOutputStream* stream);
QUELLAN_API void initializeExtension(XMIOutputStream* stream, const char* extender);
QUELLAN_API void finalizeExtension(XMIOutputStream* stream);

// File stream: writes "</XMI>", closes and releases it; 1 when the whole document reached
// the file, 0 when anything failed (the stream is released all the same).
QUELLAN_API int16_t finalizeExport(XMIOutputStream* stream);
// Memory stream: writes "</XMI>" and a NUL and answers the text (owned by the stream until
// finalizeExportMemA), or null when the stream failed.
QUELLAN_API const char* freezeExport(XMIOutputStream* stream);
// As freezeExport without handing out the text; 1 when the stream holds the whole text.
QUELLAN_API int16_t VBfreezeExport(XMIOutputStream* stream);
// The text's length without the NUL (0 when there is none or the stream failed); copies at
// most size bytes into the buffer, without a terminator when the text fills it.
QUELLAN_API int32_t VBgetFrozen(XMIOutputStream* stream, char* buffer, int32_t size);
QUELLAN_API void finalizeExportMemA(XMIOutputStream* stream);
#ifdef __cplusplus
}  // extern "C"
#endif
