/*
 * Reads the frame of a document and fills the header record with name and value pairs. Control
 * descends from the root to the header, then to its documentation and model elements, each level
 * pushing the handler for the child it knows and skipping the others. Values held in attributes
 * are stored as the element begins, those held in text at its end tag. The content element leaves
 * this path and takes the document's owners with it.
 */
#include <initializer_list>

#include <xercesc/sax/AttributeList.hpp>

#include "runtime/SaxHandlers.h"
#include "runtime/XMIHeader.h"
#include "runtime/xmltext/XmlText.h"

using xmltext::equals;
using xmltext::transcodeTextA;

namespace {

void setItem(XMIHeader* header, const XMLCh* name, const XMLCh* value) {
    header->setItem(transcodeTextA(name).c_str(), transcodeTextA(value).c_str());
}

// "XMI.exporter" names the item "exporter".
std::u16string withoutXmiPrefix(const XMLCh* tag) {
    // Drops the first four units without checking them, so callers pass only tags known to begin
    // with the prefix. A null tag, or one of four units or fewer, gives an empty name.
    std::u16string name(tag ? tag : u"");
    return name.size() > 4 ? name.substr(4) : std::u16string();
}

bool isOneOf(const XMLCh* tag, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (equals(tag, name)) return true;
    return false;
}

}  // namespace

void SaxXMI::doAttributes(const xercesc::AttributeList& attributes) {
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        setItem(scope().header, attributes.getName(i), attributes.getValue(i));
}

void SaxXMI::startElement(const XMLCh* tag, const xercesc::AttributeList&) {
    if (equals(tag, "XMI.header")) push(std::make_unique<SaxXMI_Header>(scope()));
    else if (equals(tag, "XMI.content")) push(std::make_unique<SaxXMI_Content>(scope(), owners_));
    else skip();
}

void SaxXMI_Header::startElement(const XMLCh* tag, const xercesc::AttributeList& attributes) {
    if (equals(tag, "XMI.documentation")) push(std::make_unique<SaxXMI_Documentation>(scope()));
    else if (isOneOf(tag, {"XMI.model", "XMI.metamodel", "XMI.metametamodel"}))
        push(std::make_unique<SaxXMI_XModelItem>(scope(), tag), attributes);
    else skip();
}

void SaxXMI_Documentation::startElement(const XMLCh* tag, const xercesc::AttributeList&) {
    if (isOneOf(tag, {"XMI.exporter", "XMI.exporterVersion", "XMI.owner", "XMI.contact", "XMI.longDescription",
                      "XMI.shortDescription", "XMI.notice"}))
        push(std::make_unique<SaxXMI_XDocumentationItem>(scope(), tag));
    else skip();
}

void SaxXMI_Documentation::endElement(const XMLCh*) {
    // An element without character data sets no item, so get() is never null here.
    if (text_.collected()) scope().header->setItem("documentation", transcodeTextA(text_.get()).c_str());
}

SaxXMI_XDocumentationItem::SaxXMI_XDocumentationItem(const SaxScope& scope, const XMLCh* tag)
    : SaxCollecting(scope), itemName_(withoutXmiPrefix(tag)) {}

void SaxXMI_XDocumentationItem::endElement(const XMLCh*) {
    if (text_.collected()) setItem(scope().header, itemName_.c_str(), text_.get());
}

void SaxXMI_XModelItem::doAttributes(const xercesc::AttributeList& attributes) {
    // For "XMI.metamodel" with xmi.name "UML" and xmi.version "1.3", the items are "metamodel" =
    // "UML" and "metamodelversion" = "1.3"; other attributes are ignored.
    const std::u16string item = withoutXmiPrefix(tag_.c_str());
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
        const XMLCh* name = attributes.getName(i);
        if (equals(name, "xmi.name")) setItem(scope().header, item.c_str(), attributes.getValue(i));
        else if (equals(name, "xmi.version"))
            setItem(scope().header, (item + u"version").c_str(), attributes.getValue(i));
    }
}
