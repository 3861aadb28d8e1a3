#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <xercesc/sax/HandlerBase.hpp>

#include "runtime/QuellanApi.h"

class DOMTreeErrorReporter;
class SaxContextStack;
struct SaxNesting;
class XMIHeader;
class ZEL_BaseObj;
class ZEL_Context;

// The document handler of the event-driven reader. It keeps a stack of element handlers in
// the context: an "XMI" element (the root, or one inside it) starts the frame's handler,
// every other element goes to the handler of its parent, and an element outside any frame
// is passed over; so is the whole of a document whose root is not "XMI".
class QUELLAN_API ZEL_Handler : public xercesc::HandlerBase {
public:
    // Copies the roles. The first owner takes the first top-level object under the first
    // role; the second one, when it and its role are given, every later one. location: the
    // document's path, against whose folder the links in it resolve (may be null).
    ZEL_Handler(ZEL_Context* context, XMIHeader* header, ZEL_BaseObj* firstOwner, const XMLCh* firstRole,
                ZEL_BaseObj* secondOwner, const XMLCh* secondRole, const char* location = nullptr);
    ~ZEL_Handler() override;
    ZEL_Handler(const ZEL_Handler&) = delete;
    ZEL_Handler& operator=(const ZEL_Handler&) = delete;

    void startDocument() override;
    // Releases every handler still on the stack.
    void endDocument() override;
    void startElement(const XMLCh* const name, xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* const name) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;

    // Where the problems of the content go: a top-level element that the context makes no
    // object for, an object that its owner refuses (not recorded when none is given).
    QUELLAN_INTERNAL void reportProblemsTo(DOMTreeErrorReporter* reporter);

    // Whether the document's root element is "XMI" (false before it was read).
    bool rootIsXMI() const { return rootIsXMI_; }
    // Whether that root holds an "XMI.content".
    bool contentSeen() const { return contentSeen_; }

private:
    ZEL_Context* context_;
    XMIHeader* header_;
    ZEL_BaseObj* firstOwner_;
    std::u16string firstRole_;
    ZEL_BaseObj* secondOwner_;
    std::optional<std::u16string> secondRole_;
    const char* location_;
    int64_t depth_ = 0;
    bool rootIsXMI_ = false;
    bool contentSeen_ = false;
    std::unique_ptr<SaxNesting> nesting_;  // how deep the objects being read nest
    SaxContextStack* stack_;               // the context's, asked once
};
