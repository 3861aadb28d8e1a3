/*
 * Passes SAX events on to the context's stack of SaxBase handlers. A start tag goes to the top
 * handler, except that an XMI element under an XMI root gets its own SaxXMI; an end tag pops one
 * handler and lets it finish, so starts and ends must balance. The handlers share the nesting
 * record, with its limit, locator and problem reporter, through SaxScope.
 */
#include "runtime/ZEL_Handler.h"

#include <memory>

#include "runtime/SaxContextStack.h"
#include "runtime/SaxHandlers.h"
#include "runtime/ReadNesting.h"
#include "runtime/SaxBase.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"

ZEL_Handler::ZEL_Handler(ZEL_Context* context, XMIHeader* header, ZEL_BaseObj* firstOwner, const XMLCh* firstRole,
                         ZEL_BaseObj* secondOwner, const XMLCh* secondRole, const char* location)
    : context_(context), header_(header), firstOwner_(firstOwner), firstRole_(firstRole ? firstRole : u""),
      secondOwner_(secondOwner), location_(location), stack_(context ? context->getSaxContextStack() : nullptr) {
    if (secondRole) secondRole_ = secondRole;
    nesting_ = std::make_unique<SaxNesting>();
    nesting_->limit = zel::nestingLimit();
}

// The handlers still on the stack (a parse broken off) go first: they count their levels
// in this handler's nesting.
ZEL_Handler::~ZEL_Handler() {
    if (stack_) releaseSaxHandlers(*stack_);
}

void ZEL_Handler::startDocument() {}

void ZEL_Handler::endDocument() { releaseSaxHandlers(*stack_); }

void ZEL_Handler::startElement(const XMLCh* const name, xercesc::AttributeList& attributes) {
    // depth_ counts open elements. In XMI holding XMI.header and then XMI.content, the header
    // raises it to 2 and its end tag lowers it to 1, so the content element arrives at 2 and
    // counts; one nested deeper does not.
    if (depth_++ == 0) rootIsXMI_ = xmltext::equals(name, "XMI");
    else if (depth_ == 2 && rootIsXMI_ && xmltext::equals(name, "XMI.content")) contentSeen_ = true;
    const SaxScope scope{context_, header_, location_, nesting_.get(), stack_};
    // A document whose root is another element is passed over whole, an "XMI" inside it too.
    if (rootIsXMI_ && xmltext::equals(name, "XMI")) {
        // The unique_ptr owns the frame until the push, so an exception from doAttributes frees
        // it.
        auto frame = std::make_unique<SaxXMI>(scope, SaxOwners{firstOwner_, firstRole_, secondOwner_, secondRole_});
        frame->doAttributes(attributes);
        stack_->push(frame.release());  // the stack holds it now
        return;
    }
    if (SaxBase* parent = stack_->top()) return parent->startElement(name, attributes);
    // With no parent, a plain SaxBase takes the place, so that the matching end tag has a handler
    // to pop.
    stack_->push(new SaxBase(scope));
}

void ZEL_Handler::endElement(const XMLCh* const name) {
    --depth_;
    // Popped before its endElement runs, so the parent's handler is on top meanwhile; the
    // unique_ptr then deletes it.
    std::unique_ptr<SaxBase> handler(stack_->pop());
    if (handler) handler->endElement(name);
}

void ZEL_Handler::characters(const XMLCh* const chars, const XMLSize_t length) {
    // Xerces may deliver one text in several calls, so a handler can get it in pieces.
    if (SaxBase* handler = stack_->top()) handler->characters(chars, length);
}

void ZEL_Handler::reportProblemsTo(DOMTreeErrorReporter* reporter) { nesting_->problems = reporter; }

void ZEL_Handler::setDocumentLocator(const xercesc::Locator* const locator) { nesting_->locator = locator; }
