#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

// Export flags, combined by addition.
enum XMIExportFlags {
    XMI_DOCTYPE_IN_COMMENT = 1,
    XMI_DECLARE_UTF16 = 2,  // names 'UTF-16' in the declaration; the text stays narrow
    XMI_MEMORY_STREAM = 4,  // initializeExportEx only
};

// The frame writers of a document; each writes onto the stream (null: nothing) and ends every
// line with a line feed and a flush. Texts written into attributes are escaped for their
// quote, element texts for element content.
#ifdef __cplusplus
extern "C" {
#endif
QUELLAN_API void Write_XML_Header(XMIOutputStream* stream, const char* dtdName, int32_t flags);
QUELLAN_API void Write_XMI_Header(XMIOutputStream* stream, XMIHeader* header);
QUELLAN_API void Write_XMI_ContentHeader(XMIOutputStream* stream);
QUELLAN_API void Write_XMI_ContentTrailer(XMIOutputStream* stream);
QUELLAN_API void Write_XMI_ExtensionHeader(XMIOutputStream* stream, const char* extender);
QUELLAN_API void Write_XMI_ExtensionTrailer(XMIOutputStream* stream);
QUELLAN_API void Write_XMI_Trailer(XMIOutputStream* stream);
#ifdef __cplusplus
}  // extern "C"
#endif
