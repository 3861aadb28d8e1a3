#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "runtime/XMIParser.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace xmltext {
class SafeParsing;
}

// The DOM reader: parses a whole document once and keeps its tree, which it owns, until it
// is destroyed; no element it hands out outlives it. It checks the frame (an "XMI" root with
// an "XMI.content" child) and fills the header record from the root and "XMI.header".
class QUELLAN_API XMIParserDOM : public XMIParser {
public:
    XMIParserDOM();
    ~XMIParserDOM() override;

    // Parse narrow text (UTF-8 unless it declares another 8-bit encoding), or 16-bit text,
    // from memory; the text is needed only during the call. True when parsed without error.
    bool loadMemA(const char* text);
    bool loadMemW(const XMLCh* text);
    // Parses the bytes that the caller read from the file at path as load(path) parses the
    // file itself; the bytes are needed only during the call (internal: for links).
    QUELLAN_INTERNAL bool loadFileBytes(const char* path, const void* bytes, size_t length);

    const xercesc::DOMElement* getRoot() const { return root_; }
    const xercesc::DOMElement* getHeaderElement() const { return header_; }
    const xercesc::DOMElement* getContents() const { return contents_; }
    const xercesc::DOMElement* getExtensions() const { return extensions_; }

    // Content items: the element children of "XMI.content", positions from 1. A position of 1
    // or less gives the first item. Fetching in ascending order walks the children once, and
    // they are counted once, when the document is read.
    int32_t countContentItems() const;
    const xercesc::DOMElement* contentItem(int32_t position);
    // The last content item handed out and its position (null and -1 before the first).
    const xercesc::DOMElement* getLastNode() const { return lastContent_.node; }
    int32_t getLastInx() const { return lastContent_.position; }

    // Extension items: the element children of the last "XMI.extensions", positions from 0,
    // and only when its "xmi.extender" (empty when absent) equals this reader's extender name.
    int32_t countExtensionItems() const;
    const xercesc::DOMElement* extensionItem(int32_t position);

    // Puts the reader in error because the objects of an item nest too deeply at element
    // (an element of this document): code 2, "nested too deeply", the element's position.
    void refuseNesting(const xercesc::DOMElement* element);

private:
    // Where a sequential walk over one element's children stands.
    struct Cursor {
        const xercesc::DOMElement* node = nullptr;
        int32_t position = -1;
    };

    bool parseMemory(const void* bytes, size_t length);
    bool doParse() override;
    void parseDocument();
    bool initialParse();
    void parseHeader();
    void parseDocumentation(const xercesc::DOMElement* documentation);
    bool extensionsMatch() const;
    void releaseDocument();
    static const xercesc::DOMElement* walkTo(const xercesc::DOMElement* parent, Cursor& cursor,
                                             int32_t position, int32_t first);

    // The settings of the parse, whose memory the tree lives in; released after the tree.
    std::unique_ptr<xmltext::SafeParsing> parsing_;
    xercesc::DOMDocument* document_ = nullptr;
    const xercesc::DOMElement* root_ = nullptr;
    const xercesc::DOMElement* header_ = nullptr;
    const xercesc::DOMElement* contents_ = nullptr;
    const xercesc::DOMElement* extensions_ = nullptr;
    Cursor lastContent_;
    Cursor lastExtension_;
    // The element children of the content and extensions elements.
    int32_t contentCount_ = 0;
    int32_t extensionCount_ = 0;

    // Memory input, only during loadMemA, loadMemW and loadFileBytes.
    const unsigned char* memory_ = nullptr;
    size_t memoryLength_ = 0;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif
// A new reader for the file, parsed (validated when validate is not 0); returned whether or
// not the parse succeeded; null only when no reader could be made. The path is not changed
// and the current directory is left alone: the reader keeps the document's folder.
QUELLAN_API XMIParserDOM* StartDOMParse(const char* path, int16_t validate);
// The same for narrow text in memory.
QUELLAN_API XMIParser* StartXMIParseMemA(const char* text, int16_t validate);
// Destroys a reader of either kind with its tree, header and error record (null ignored).
QUELLAN_API void FinalizeImport(XMIParser* reader);
#ifdef __cplusplus
}  // extern "C"
#endif
