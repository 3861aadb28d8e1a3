/*
 * Runs one SAX parse of an XMI file, during which the handlers build the model objects and hand
 * them to one or two owners. doParse checks its inputs, starts Xerces, fetches the context's
 * handler stack and opens the file before parseFile does the reading. Problems gather in the
 * reporter and the document's frame in FrameSeen, and doParse turns both into the outcome once the
 * parse is over. StartSAXParse makes and loads a reader for callers with narrow strings.
 */
#include "runtime/XMIParserSAX.h"

#include <new>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/InputSource.hpp>

#include "runtime/DOMTreeErrorReporter.h"
#include "runtime/SaxBase.h"
#include "runtime/SaxContextStack.h"
#include "runtime/ZEL_Context.h"
#include "runtime/HeldValueCopies.h"
#include "runtime/ZEL_Handler.h"
#include "runtime/xmltext/DocumentFile.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"

namespace {

// Keeps a null role apart from an empty one: null becomes nullopt, which textOf turns back into
// null.
std::optional<std::u16string> copyRole(const XMLCh* role) {
    if (!role) return std::nullopt;
    return std::u16string(role);
}

// The pointer borrows the optional's buffer, so it holds only while that string lives unchanged.
const XMLCh* textOf(const std::optional<std::u16string>& text) { return text ? text->c_str() : nullptr; }

// Empties the context's handler stack when the read begins and when it ends, however it ends.
class HandlerStackGuard {
public:
    explicit HandlerStackGuard(SaxContextStack& stack) : stack_(stack) { releaseSaxHandlers(stack_); }
    ~HandlerStackGuard() { releaseSaxHandlers(stack_); }
    HandlerStackGuard(const HandlerStackGuard&) = delete;
    HandlerStackGuard& operator=(const HandlerStackGuard&) = delete;

private:
    SaxContextStack& stack_;
};

}  // namespace

XMIParserSAX::XMIParserSAX(ZEL_Context* context, ZEL_BaseObj* firstOwner, const XMLCh* firstRole,
                           ZEL_BaseObj* secondOwner, const XMLCh* secondRole)
    : context_(context), firstOwner_(firstOwner), firstRole_(copyRole(firstRole)), secondOwner_(secondOwner),
      secondRole_(copyRole(secondRole)) {}

XMIParserSAX::~XMIParserSAX() = default;

bool XMIParserSAX::doParse() {
    set_inError(false);
    if (!context_) {
        recordFailure("No context was given");
        return false;
    }
    // An empty first role counts as missing. The second owner and role are optional and pass
    // unchecked.
    if (!firstOwner_ || !firstRole_ || firstRole_->empty()) {
        recordFailure("No owner for the top-level objects was given");
        return false;
    }
    if (!xmltext::initializeXerces()) {
        recordFailure("The XML parser could not be started");
        return false;
    }
    SaxContextStack* stack = nullptr;
    // The first call on a context allocates the stack and may throw, so it runs under guardParse
    // too.
    if (!guardParse([&] { stack = context_->getSaxContextStack(); })) return false;
    xmltext::DocumentFile file;
    if (!openDocument(file)) return false;
    DOMTreeErrorReporter reporter;
    FrameSeen frame;
    {
        // Both objects end with this block, also on the early return, in reverse order: first the
        // reading of held values, then the guard, which empties the stack.
        HandlerStackGuard guard(*stack);
        HeldValueCopies::Reading values(heldValueCopies());
        if (!parseFile(file, reporter, frame)) return false;
    }
    // Reported problems come before the frame checks: a document that broke off before its
    // XMI.content also lacks content, and the reported problem says more than "Initial parse
    // failed".
    if (reporter.problemCount() > 0) {
        recordProblems(reporter);
        return false;
    }
    // The same frame errors as the tree reader's, the first one kept.
    if (!frame.rootIsXMI) {
        recordFrameError("XMI element not found");
        return false;
    }
    if (!frame.content) {
        recordFrameError("Initial parse failed");
        return false;
    }
    return true;
}

bool XMIParserSAX::parseFile(xmltext::DocumentFile& file, DOMTreeErrorReporter& reporter, FrameSeen& frame) {
    return guardParse(
        [&] {
            // Declared before the parser, so that it is destroyed after it: the parser keeps a
            // plain pointer to the handler.
            ZEL_Handler handler(context_, getHeader(), firstOwner_, textOf(firstRole_), secondOwner_,
                                textOf(secondRole_), getURL());
            xmltext::SafeParsing safe(get_validateOnParse(), getFolder(), limitsFor(file.size()));
            xmltext::GuardedSAXParser parser(safe);
            handler.reportProblemsTo(&reporter);
            parser.setDocumentHandler(&handler);
            parser.setErrorHandler(&reporter);
            parser.read(*file.takeInput(xmltext::toWide(getURL()).c_str()));
            // Copied out while the handler still exists. If the read throws, both flags stay
            // false, but doParse has then returned before testing them.
            frame.rootIsXMI = handler.rootIsXMI();
            frame.content = handler.contentSeen();
        },
        &reporter);
}

XMIParserSAX* StartSAXParse(const char* path, int16_t validate, ZEL_Context* context, ZEL_BaseObj* firstOwner,
                            const char* firstRole, ZEL_BaseObj* secondOwner, const char* secondRole) {
    if (!path) return nullptr;
    XMIParserSAX* reader = nullptr;
    try {
        // The wide temporaries live until the whole new expression ends, long enough for the
        // constructor to copy the roles.
        reader = new XMIParserSAX(context, firstOwner, firstRole ? xmltext::toWide(firstRole).c_str() : nullptr,
                                  secondOwner, secondRole ? xmltext::toWide(secondRole).c_str() : nullptr);
    } catch (...) {
        return nullptr;  // out of memory
    }
    reader->put_validateOnParse(validate != 0);
    reader->load(path);
    return reader;
}
