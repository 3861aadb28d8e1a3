#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

#ifdef __cplusplus
#include <optional>
#include <string>

#include "runtime/XMIParser.h"

class ZEL_BaseObj;
class ZEL_Context;

namespace xmltext {
class DocumentFile;
}

// The event-driven reader: it reads a whole document file in one pass and builds its
// objects while it reads, through the model library's context, handing each top-level
// object at its end tag to the owner named for it (an object its owner refuses is
// destroyed, and the read ends in error, as it does for a top-level element the context
// makes no object for). Its header record, outcome and error record are read afterwards
// with the import interface; it holds no document and no items.
class QUELLAN_API XMIParserSAX : public XMIParser {
public:
    // Copies the roles. The second owner and role may be null; without both, the first
    // owner takes every top-level object.
    XMIParserSAX(ZEL_Context* context, ZEL_BaseObj* firstOwner, const XMLCh* firstRole, ZEL_BaseObj* secondOwner,
                 const XMLCh* secondRole);
    ~XMIParserSAX() override;

private:
    // Reads the file. The context's handler stack is emptied before and after, also when the
    // parse fails, so that no handler or unfinished object of this read is left behind.
    bool doParse() override;
    // What the document's frame held: an "XMI" root, and an "XMI.content" in it.
    struct FrameSeen {
        bool rootIsXMI = false;
        bool content = false;
    };
    // The parse itself; false when it ran into an exception or was refused (recorded).
    QUELLAN_INTERNAL bool parseFile(xmltext::DocumentFile& file, DOMTreeErrorReporter& reporter, FrameSeen& frame);

    ZEL_Context* context_;
    ZEL_BaseObj* firstOwner_;
    std::optional<std::u16string> firstRole_;
    ZEL_BaseObj* secondOwner_;
    std::optional<std::u16string> secondRole_;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif
// A new reader for the file, read through the context into the owners (validated when
// validate is not 0); returned whether or not the read succeeded, null only when no reader
// could be made. The roles are narrow (UTF-8) texts. A missing context, first owner or
// first role reads nothing and leaves the reader in error. The current directory is left
// alone: links in the document resolve against its own folder.
QUELLAN_API XMIParserSAX* StartSAXParse(const char* path, int16_t validate, ZEL_Context* context,
                                        ZEL_BaseObj* firstOwner, const char* firstRole, ZEL_BaseObj* secondOwner,
                                        const char* secondRole);
#ifdef __cplusplus
}  // extern "C"
#endif
