/*
 * Gives the handlers of one parse their default behaviour and their way onto the shared stack. A
 * start tag is answered by pushing one handler for the child; the base pushes another plain
 * SaxBase, so an element nobody reads passes over its whole subtree. Position and problem reports
 * go through the scope's nesting record, which may be null.
 */
#include "runtime/SaxBase.h"

#include <xercesc/sax/Locator.hpp>

#include "runtime/DOMTreeErrorReporter.h"
#include "runtime/SaxContextStack.h"
#include "runtime/xmltext/XercesSetup.h"

SaxObjectLevel::SaxObjectLevel(SaxNesting* nesting) : nesting_(nesting) {
    if (!nesting_) return;
    // Checked before depth is raised, because a constructor that throws runs no destructor to
    // lower it again. With a limit of 2, the third nested object is refused while depth is still
    // 2.
    if (nesting_->depth >= nesting_->limit) {
        const xercesc::Locator* at = nesting_->locator;
        nesting_ = nullptr;
        throw xmltext::ParseRefusal(xmltext::kNestedTooDeeply, at ? int64_t(at->getLineNumber()) : 0,
                                    at ? int64_t(at->getColumnNumber()) : 0);
    }
    ++nesting_->depth;
}

SaxObjectLevel::~SaxObjectLevel() {
    if (nesting_) --nesting_->depth;
}

void SaxText::append(const XMLCh* text, XMLSize_t length) {
    collected_ = true;
    if (text) text_.append(text, length);
}

void SaxText::set(const XMLCh* text) {
    collected_ = true;
    text_.assign(text);
}

SaxBase::~SaxBase() = default;

void SaxBase::doAttributes(const xercesc::AttributeList&) {}

void SaxBase::characters(const XMLCh*, XMLSize_t) {}

void SaxBase::startElement(const XMLCh*, const xercesc::AttributeList&) { skip(); }

void SaxBase::endElement(const XMLCh*) {}

void SaxBase::push(std::unique_ptr<SaxBase> handler, const xercesc::AttributeList& attributes) {
    // Runs while the unique_ptr still owns the handler: if it throws, the handler is destroyed and
    // the stack is unchanged.
    handler->doAttributes(attributes);
    push(std::move(handler));
}

void SaxBase::push(std::unique_ptr<SaxBase> handler) {
    scope_.stack->push(handler.get());
    handler.release();  // the stack holds it now
}

void SaxBase::skip() { push(std::make_unique<SaxBase>(scope_)); }

SaxPosition SaxBase::position() const {
    const xercesc::Locator* at = scope_.nesting ? scope_.nesting->locator : nullptr;
    return at ? SaxPosition{at->getLineNumber(), at->getColumnNumber()} : SaxPosition{};
}

void SaxBase::reportProblem(const std::string& reason, SaxPosition at) const {
    DOMTreeErrorReporter* problems = scope_.nesting ? scope_.nesting->problems : nullptr;
    if (problems) problems->contentError(reason, scope_.location ? scope_.location : "", at.line, at.column);
}

// Goes innermost first, since a handler may point to a tag or role held by one below it.
void releaseSaxHandlers(SaxContextStack& stack) {
    while (!stack.empty()) delete stack.pop();
    saxpool::trim();
}
