#pragma once

#include "runtime/QuellanApi.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class XMIParserDOM;

// The element that a followed link names, together with the reader of the document that
// holds it: the element is usable exactly as long as this lives, and the document is
// released with it unless it is kept for later links (LinkedDocuments.h). Empty when the
// link led nowhere.
class QUELLAN_API LinkTarget {
public:
    LinkTarget() = default;
    // Takes the reader over (null allowed); element lies in its document.
    LinkTarget(XMIParserDOM* reader, const xercesc::DOMElement* element);
    ~LinkTarget();
    LinkTarget(LinkTarget&& other) noexcept;
    LinkTarget& operator=(LinkTarget&& other) noexcept;
    LinkTarget(const LinkTarget&) = delete;
    LinkTarget& operator=(const LinkTarget&) = delete;

    const xercesc::DOMElement* getElement() const { return element_; }
    explicit operator bool() const { return element_ != nullptr; }
    // The path the document was read from ("" when empty).
    const char* getPath() const;
    // The reader of the document that holds the element (null when empty).
    QUELLAN_INTERNAL XMIParserDOM* getReader() const { return reader_; }

private:
    void release();

    XMIParserDOM* reader_ = nullptr;
    const xercesc::DOMElement* element_ = nullptr;
};
