#include "runtime/XMIParserDOM.h"

#include <cstring>
#include <memory>
#include <new>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "runtime/DOMTreeErrorReporter.h"
#include "runtime/XMIHeaderTags.h"
#include "runtime/xmltext/DocumentFile.h"
#include "runtime/xmltext/XercesSetup.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;
using xercesc::DOMNode;
using xmltext::attribute;
using xmltext::hasTag;
using xmltext::transcodeTextA;

namespace {

std::string attributeText(const DOMElement* element, const char* name) {
    return transcodeTextA(attribute(element, name));
}

// A null parent counts as 0, so a missing content or extensions element needs no check by the
// caller. The bound keeps the count from overflowing.
int32_t countChildElements(const DOMElement* parent) {
    int32_t count = 0;
    for (const DOMElement* child = parent ? parent->getFirstElementChild() : nullptr; child && count < INT32_MAX;
         child = child->getNextElementSibling())
        ++count;
    return count;
}

}  // namespace

XMIParserDOM::XMIParserDOM() = default;

// The tree is held by a raw pointer, so it has to be released explicitly before the members are
// destroyed.
XMIParserDOM::~XMIParserDOM() { releaseDocument(); }

// Forgets the pointers into the tree, then releases the tree, and only then the parse settings;
// with the last two swapped, release would run on memory already given back. Calling it with no
// document does no harm.
void XMIParserDOM::releaseDocument() {
    root_ = header_ = contents_ = extensions_ = nullptr;
    lastContent_ = Cursor();
    lastExtension_ = Cursor();
    contentCount_ = extensionCount_ = 0;
    if (document_) document_->release();
    document_ = nullptr;
    parsing_.reset();
}

bool XMIParserDOM::loadMemA(const char* text) {
    return parseMemory(text, text ? std::strlen(text) : 0);
}

bool XMIParserDOM::loadMemW(const XMLCh* text) {
    // The length is passed in bytes, not characters: ten 16-bit units give 20.
    return parseMemory(text, xmltext::wideLength(text) * sizeof(XMLCh));
}

bool XMIParserDOM::parseMemory(const void* bytes, size_t length) {
    // Having no location is also what makes doParse choose the memory branch.
    clearLocation();
    if (!bytes) {
        recordFailure("No document text was given");
        return false;
    }
    memory_ = static_cast<const unsigned char*>(bytes);
    memoryLength_ = length;
    bool parsed = doParse();
    // The text belongs to the caller, so the reader keeps no pointer to it after the parse.
    memory_ = nullptr;
    memoryLength_ = 0;
    return parsed;
}

bool XMIParserDOM::loadFileBytes(const char* path, const void* bytes, size_t length) {
    memory_ = static_cast<const unsigned char*>(bytes);
    memoryLength_ = length;
    bool parsed = load(path);
    memory_ = nullptr;
    memoryLength_ = 0;
    return parsed;
}

bool XMIParserDOM::doParse() {
    releaseDocument();
    set_inError(false);
    if (!xmltext::initializeXerces()) {
        recordFailure("The XML parser could not be started");
        return false;
    }
    // A located document is read from its file unless its bytes were given.
    const bool fromFile = hasLocation() && !memory_;
    xmltext::DocumentFile file;
    if (fromFile && !openDocument(file)) return false;
    DOMTreeErrorReporter reporter;
    bool ran = guardParse(
        [&] {
            parsing_ = std::make_unique<xmltext::SafeParsing>(get_validateOnParse(), getFolder(),
                                                              limitsFor(fromFile ? file.size() : memoryLength_));
            xmltext::GuardedDOMParser parser(*parsing_);
            parser.setErrorHandler(&reporter);
            std::unique_ptr<xercesc::InputSource> input;
            if (fromFile) {
                input = file.takeInput(xmltext::toWide(getURL()).c_str());
            } else {
                input = std::make_unique<xercesc::MemBufInputSource>(memory_, memoryLength_,
                                                                     xmltext::toWide(systemId()).c_str(), false);
                std::u16string encoding = xmltext::trueEncoding(memory_, memoryLength_);
                if (!encoding.empty()) input->setEncoding(encoding.c_str());
            }
            parser.read(*input);
            if (reporter.problemCount() == 0) document_ = parser.adoptDocument();
        },
        &reporter);
    if (!ran) return false;
    if (reporter.problemCount() > 0) {
        recordProblems(reporter);
        return false;
    }
    guardParse([this] { parseDocument(); });
    return !get_inError();
}

void XMIParserDOM::refuseNesting(const DOMElement* element) {
    const xmltext::TextPosition at = parsing_ ? parsing_->positionOf(element) : xmltext::TextPosition();
    recordRefusal(xmltext::kNestedTooDeeply, at.line, at.column);
}

void XMIParserDOM::parseDocument() {
    root_ = document_ ? document_->getDocumentElement() : nullptr;
    // The first frame error is the one kept.
    if (!hasTag(root_, "XMI")) recordFrameError("XMI element not found");
    // The search for the children stands first in the condition so that it runs even after a wrong
    // root. Swapping the operands would skip it and leave the header element unset.
    if (!initialParse() && !get_inError()) recordFrameError("Initial parse failed");
    XMIHeader* header = getHeader();
    for (const char* name : {"xmi.version", "timestamp", "verified"})
        header->setItem(name, attributeText(root_, name).c_str());
    parseHeader();
}

// When a tag is repeated, the last child with it wins. Counting waits until the loop is over so
// that the counts belong to the elements finally kept.
bool XMIParserDOM::initialParse() {
    for (const DOMElement* child = xmltext::firstChildElement(root_); child;
         child = xmltext::nextSiblingElement(child)) {
        if (hasTag(child, "XMI.header")) header_ = child;
        else if (hasTag(child, "XMI.content")) contents_ = child;
        else if (hasTag(child, "XMI.extensions")) extensions_ = child;
    }
    contentCount_ = countChildElements(contents_);
    extensionCount_ = countChildElements(extensions_);
    return contents_ != nullptr;
}

void XMIParserDOM::parseHeader() {
    XMIHeader* header = getHeader();
    for (const DOMElement* child = xmltext::firstChildElement(header_); child;
         child = xmltext::nextSiblingElement(child)) {
        if (hasTag(child, "XMI.documentation")) {
            parseDocumentation(child);
            continue;
        }
        for (const XMIModelTag& model : kXMIModelTags) {
            if (!hasTag(child, model.tag)) continue;
            header->setItem(model.name, attributeText(child, "xmi.name").c_str());
            header->setItem(model.version, attributeText(child, "xmi.version").c_str());
            header->setItem(model.href, attributeText(child, "href").c_str());
        }
    }
}

// Text directly under the element is gathered across its child elements: "A", an element, then "B"
// gives "AB" as the "documentation" item. Child elements with a known tag fill items of their own,
// and other node types are skipped.
void XMIParserDOM::parseDocumentation(const DOMElement* documentation) {
    XMIHeader* header = getHeader();
    std::u16string text;
    for (const DOMNode* node = documentation->getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() == DOMNode::TEXT_NODE) {
            if (const XMLCh* data = node->getNodeValue()) text += data;
            continue;
        }
        if (node->getNodeType() != DOMNode::ELEMENT_NODE) continue;
        const auto* element = static_cast<const DOMElement*>(node);
        for (const XMIDocumentationTag& item : kXMIDocumentationTags)
            if (hasTag(element, item.tag))
                header->setItem(item.item, transcodeTextA(xmltext::getNodeText(element).c_str()).c_str());
    }
    if (!text.empty()) header->setItem("documentation", transcodeTextA(text.c_str()).c_str());
}

// Finds the child at a position, going on from the cursor when it can. With the cursor at 3, a
// request for 5 starts at the fourth child and takes one more step; a request for 2 starts again
// from the first child. A position past the end gives null and leaves the cursor where it was, so
// the last item handed out stays known.
const DOMElement* XMIParserDOM::walkTo(const DOMElement* parent, Cursor& cursor, int32_t position, int32_t first) {
    if (!parent) return nullptr;
    if (position < first) position = first;
    if (cursor.node && cursor.position == position) return cursor.node;
    const DOMElement* node;
    int32_t at;
    if (cursor.node && cursor.position < position) {
        node = cursor.node->getNextElementSibling();
        at = cursor.position + 1;
    } else {
        node = parent->getFirstElementChild();
        at = first;
    }
    for (; node && at < position; ++at) node = node->getNextElementSibling();
    if (node) cursor = Cursor{node, position};
    return node;
}

int32_t XMIParserDOM::countContentItems() const {
    return get_inError() ? 0 : contentCount_;
}

const DOMElement* XMIParserDOM::contentItem(int32_t position) {
    if (get_inError()) return nullptr;
    return walkTo(contents_, lastContent_, position, 1);
}

// Compared anew at each call, so a change of the extender name after the parse takes effect at
// once.
bool XMIParserDOM::extensionsMatch() const {
    if (get_inError() || !extensions_) return false;
    const XMLCh* extender = attribute(extensions_, u"xmi.extender");
    return xmltext::equals(extender ? extender : u"", xmltext::toWide(getExtenderName()).c_str());
}

int32_t XMIParserDOM::countExtensionItems() const {
    return extensionsMatch() ? extensionCount_ : 0;
}

const DOMElement* XMIParserDOM::extensionItem(int32_t position) {
    if (!extensionsMatch()) return nullptr;
    // With two items, positions 0 and 1 find them, 2 gives null, and a negative position gives the
    // first.
    return walkTo(extensions_, lastExtension_, position, 0);
}

XMIParserDOM* StartDOMParse(const char* path, int16_t validate) {
    if (!path) return nullptr;
    XMIParserDOM* reader = new (std::nothrow) XMIParserDOM;
    if (!reader) return nullptr;
    reader->put_validateOnParse(validate != 0);
    // The result can be dropped because the reader carries it: a caller learns of a failure from
    // get_inError and the error record.
    reader->load(path);
    return reader;
}

XMIParser* StartXMIParseMemA(const char* text, int16_t validate) {
    if (!text) return nullptr;
    XMIParserDOM* reader = new (std::nothrow) XMIParserDOM;
    if (!reader) return nullptr;
    reader->put_validateOnParse(validate != 0);
    reader->loadMemA(text);
    return reader;
}

// The base class's virtual destructor makes this reach the derived reader's own cleanup.
void FinalizeImport(XMIParser* reader) { delete reader; }
