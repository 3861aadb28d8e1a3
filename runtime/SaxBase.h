#pragma once

// The element handlers of the event-driven reader stand on this base. Internal to the
// library: the context's handler stack holds them, and only the reader makes them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "runtime/SaxPool.h"

XERCES_CPP_NAMESPACE_BEGIN
class AttributeList;
class Locator;
XERCES_CPP_NAMESPACE_END

class DOMTreeErrorReporter;
class SaxContextStack;
class XMIHeader;
class ZEL_Context;

// How deep the objects of one parse nest: the handler of each object being read is one level,
// its parts and value objects a level below it. With it, where the parse stands, and where
// the problems of the document's content go.
struct SaxNesting {
    int32_t depth = 0;
    int32_t limit = 0;
    const xercesc::Locator* locator = nullptr;  // where the parse stands
    DOMTreeErrorReporter* problems = nullptr;   // none: the content's problems are not recorded
};

// A line and column of the document (0 when the parse tells none).
struct SaxPosition {
    XMLFileLoc line = 0;
    XMLFileLoc column = 0;
};

// One level of it, held by an object's handler. An object deeper than the limit refuses the
// document: the parse ends with a refusal at the object's element.
class SaxObjectLevel {
public:
    explicit SaxObjectLevel(SaxNesting* nesting);
    ~SaxObjectLevel();
    SaxObjectLevel(const SaxObjectLevel&) = delete;
    SaxObjectLevel& operator=(const SaxObjectLevel&) = delete;

private:
    SaxNesting* nesting_;
};

// What every handler of one parse knows: the model library's context, the reader's header
// record, the document's path (links in it resolve against its folder) and the nesting of its
// objects. None is owned;
// all outlive the handlers, which are released before the parse returns.
struct SaxScope {
    ZEL_Context* context = nullptr;
    XMIHeader* header = nullptr;
    const char* location = nullptr;
    SaxNesting* nesting = nullptr;
    SaxContextStack* stack = nullptr;  // the context's
};

// Character data of one element. It arrives in pieces; none at all is told apart from "".
class SaxText {
public:
    void append(const XMLCh* text, XMLSize_t length);
    void set(const XMLCh* text);
    bool collected() const { return collected_; }
    // The text, or null when no character data arrived.
    const XMLCh* get() const { return collected_ ? text_.c_str() : nullptr; }

private:
    SaxName text_;
    bool collected_ = false;
};

// The handler of one element: it takes the element's attributes, its character data and
// its end tag, and for each child element pushes exactly one handler, the child's. The
// base reads nothing and passes over every child with its whole content.
class SaxBase {
public:
    explicit SaxBase(const SaxScope& scope) : scope_(scope) {}
    virtual ~SaxBase();
    SaxBase(const SaxBase&) = delete;
    SaxBase& operator=(const SaxBase&) = delete;
    static void* operator new(size_t bytes) { return saxpool::allocate(bytes); }
    static void operator delete(void* block, size_t bytes) { saxpool::release(block, bytes); }

    virtual void doAttributes(const xercesc::AttributeList& attributes);
    virtual void characters(const XMLCh* text, XMLSize_t length);
    virtual void startElement(const XMLCh* tag, const xercesc::AttributeList& attributes);
    virtual void endElement(const XMLCh* tag);

protected:
    const SaxScope& scope() const { return scope_; }
    ZEL_Context* context() const { return scope_.context; }
    // Pushes the child's handler, after giving it the child's attributes.
    void push(std::unique_ptr<SaxBase> handler, const xercesc::AttributeList& attributes);
    // Pushes the child's handler as it is.
    void push(std::unique_ptr<SaxBase> handler);
    // Passes over the child and its content.
    void skip();
    // Where the parse stands: after the tag it last read.
    SaxPosition position() const;
    // A problem of the document's content that the read goes on after: an error of the
    // import (code 1) at that position, unless an earlier problem was recorded.
    void reportProblem(const std::string& reason, SaxPosition at) const;

private:
    friend class SaxContextStack;
    SaxScope scope_;
    SaxBase* below_ = nullptr;  // on the context's stack: the handler of the enclosing element
};

// Pops and destroys every handler on the stack (with the objects that never reached an owner).
void releaseSaxHandlers(SaxContextStack& stack);
