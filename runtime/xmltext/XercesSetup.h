#pragma once

// The one place where the XML parser is started and configured. Every parse of the
// system goes through these settings, so that a document can make the parser open no
// file or URL of its own, and no document makes it use more than its size allows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/Locator.hpp>

namespace xmltext {

// Starts the parser's platform once per process (never terminated while the libraries
// are loaded). False when it cannot start.
bool initializeXerces();

// What one parse may use, scaled by the size of its document.
struct ParseLimits {
    uint64_t memoryBytes;         // the parser's memory at any one time
    uint64_t expandedCharacters;  // text, markup included, that entity references produce in all,
                                  // in content and in attribute values, with attribute defaults
    int64_t elementDepth;         // how deep elements may nest
    int64_t keepPositionsFrom;    // the element depth from which a tree keeps where elements began

    // objectLimit: how deep the readers let objects nest (each object is at least one
    // element deeper than its owner; feature elements stand between them).
    static ParseLimits forDocument(uint64_t documentBytes, int32_t objectLimit);
};

// A document that a parse refuses, thrown out of the parse with where it stood.
class ParseRefusal : public std::runtime_error {
public:
    ParseRefusal(const std::string& reason, int64_t line, int64_t column)
        : std::runtime_error(reason), line_(line), column_(column) {}
    int64_t line() const { return line_; }
    int64_t column() const { return column_; }

private:
    int64_t line_;
    int64_t column_;
};

// The reason a reader gives for objects or elements that nest deeper than their limit.
constexpr const char* kNestedTooDeeply = "nested too deeply";

// The attributes one element may have, its defaults from the DTD included, and that the DTD
// may declare for it: the widest element of the metamodels has about fifty, those of real
// documents under ten.
constexpr size_t kMostAttributes = 1000;
// The distinct names that one document may use, of elements and attributes and of what its
// DTD declares (entities, notations): the whole UML vocabulary in either naming form is under
// a thousand.
constexpr size_t kMostNames = 10000;
// The names of them that may share one slot of the tree's table of names, which never
// grows: finding a name there walks its slot, so names chosen to share one would make
// every element of theirs cost as much as thousands.
constexpr size_t kMostNamesPerSlot = 128;
// The slot of that table in which a name lies.
size_t nameSlot(const XMLCh* name);
// A tree also enters what a DTD declares in tables by kind (entities, notations, attribute
// lists by their element's name) that never grow: no more names than that may share one of
// their slots either. The slot of such a table in which a name lies.
size_t declarationSlot(const XMLCh* name);

// Where an element began in its document.
struct TextPosition {
    int64_t line = 0;
    int64_t column = 0;
};

// The settings and the bookkeeping of one parse. It outlives the parser it is given to and
// every tree that parser builds (their memory is its).
class SafeParsing {
public:
    // documentFolder: the folder of the document being read ("" for memory input and for a
    // document in the current folder); with validation, only the DTD that the DOCTYPE names,
    // as a bare file name in that folder, is ever opened. No other entity is resolved.
    SafeParsing(bool validate, std::string documentFolder, const ParseLimits& limits);
    ~SafeParsing();
    SafeParsing(const SafeParsing&) = delete;
    SafeParsing& operator=(const SafeParsing&) = delete;

    const ParseLimits& limits() const;
    // Where the elements at or below limits().keepPositionsFrom began (tree parses only).
    TextPosition positionOf(const xercesc::DOMElement* element) const;

    // For the guarded parsers below.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// A parser of the system: the safe settings, memory bounded by the document's size,
// elements nested no deeper, with no more attributes and names, and entity expansion (in
// content and in attribute values, attribute defaults included) no larger than the limits
// allow. A refused document ends the parse with a ParseRefusal.
template <class Parser>
class GuardedParser : public Parser {
public:
    explicit GuardedParser(SafeParsing& safe);
    ~GuardedParser() override;

    // Parses the input; throws ParseRefusal for a refused document and passes on the
    // parser's own exceptions.
    void read(const xercesc::InputSource& input);

    // The parser's callbacks that the guard watches; each passes the event on.
    void doctypeDecl(const xercesc::DTDElementDecl& root, const XMLCh* const publicId, const XMLCh* const systemId,
                     const bool hasIntSubset, const bool hasExtSubset = false) override;
    void endIntSubset() override;
    void startExtSubset() override;
    void entityDecl(const xercesc::DTDEntityDecl& entity, const bool isPEDecl, const bool isIgnored) override;
    void notationDecl(const xercesc::XMLNotationDecl& notation, const bool isIgnored) override;
    void attDef(const xercesc::DTDElementDecl& element, const xercesc::DTDAttDef& attribute,
                const bool ignoring) override;
    void startEntityReference(const xercesc::XMLEntityDecl& entity) override;
    void endEntityReference(const xercesc::XMLEntityDecl& entity) override;
    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override;
    void docComment(const XMLCh* const comment) override;
    void docPI(const XMLCh* const target, const XMLCh* const data) override;
    void startElement(const xercesc::XMLElementDecl& element, const unsigned int uriId, const XMLCh* const prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, const XMLSize_t attributeCount,
                      const bool isEmpty, const bool isRoot) override;
    void endElement(const xercesc::XMLElementDecl& element, const unsigned int uriId, const bool isRoot,
                    const XMLCh* const prefix) override;

private:
    // Refuses the document for the reason, when there is one.
    void refuseUnlessEmpty(const std::string& refusal);
    const xercesc::Locator* locator() const;
    const xercesc::XMLScanner& scanner() const;

    SafeParsing& safe_;
};

using GuardedDOMParser = GuardedParser<xercesc::XercesDOMParser>;
using GuardedSAXParser = GuardedParser<xercesc::SAXParser>;

// The encoding to force on an input source whose bytes disagree with the encoding that
// their XML declaration names: "ISO-8859-1" for narrow bytes declared as a 16- or 32-bit
// encoding, "UTF-16LE" or "UTF-16BE" for 16-bit text and "UCS-4LE" or "UCS-4BE" for 32-bit
// text (whatever it declares), with a byte order mark or without. Empty when
// the declaration can be trusted. Only the first bytes of the document are looked at.
std::u16string trueEncoding(const unsigned char* bytes, size_t length);

// The folder part of a path (up to and without its last "/" or "\"), "" when none.
std::string folderOf(const char* path);

}  // namespace xmltext
