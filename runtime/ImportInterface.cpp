/*
 * Starts a parse and answers questions about the resulting reader through plain functions that
 * take the reader as a handle. An import checks the extender name before parsing and stamps it on
 * the reader afterwards. Content and extension items are looked up by position as DOM elements,
 * and importItem turns one into an object that shares the caller's reference table. The item
 * functions work only on a DOM reader; others count no items and yield no elements. Error and
 * exporter texts are copied into caller buffers whose size argument carries the capacity in and
 * the copied length out.
 */
#include "runtime/ImportInterface.h"

#include <cstring>
#include <memory>
#include <string>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "runtime/ExtenderName.h"
#include "runtime/HeldValueCopies.h"
#include "runtime/ModelFrame.h"
#include "runtime/ReadNesting.h"
#include "runtime/RefTablePtr.h"
#include "runtime/XMIParserSAX.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;

namespace {

// The cast gives null for a null reader as well as for one of another kind, so callers need only
// the one test.
XMIParserDOM* domReader(XMIParser* reader) { return dynamic_cast<XMIParserDOM*>(reader); }

// The import buffers' rule: the smaller of the text's length and the capacity, no terminator.
void copyOut(const char* text, char* buffer, int32_t* size) {
    if (!size) return;
    if (!text || !buffer) {
        *size = 0;
        return;
    }
    // With "abcde" and a size of 3, "abc" is written and the size stays 3, so a full buffer does
    // not tell whether the text was cut. A negative size counts as no room.
    size_t length = std::strlen(text);
    size_t capacity = *size > 0 ? static_cast<size_t>(*size) : 0;
    size_t count = length < capacity ? length : capacity;
    std::memcpy(buffer, text, count);
    *size = static_cast<int32_t>(count);
}

// The document's file name without folder and extension: C:\m\Sales.2001.xml gives Sales.2001.
std::string documentName(const char* location) {
    std::string name(location ? location : "");
    size_t slash = name.find_last_of("/\\");
    // The folder goes first, so that a dot in it is not taken for the extension: "/a.b/model"
    // gives "model".
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Makes and reads the object of one item and enters it in the table, as a composition
// enters its parts, so that references to it are written as references; an object that
// cannot read its item is destroyed.
ZEL_BaseObj* importItem(XMIParser* reader, const DOMElement* element, RefTablePtr* table, bool nameTable) {
    // Both callers get the element through the DOM reader, so a non-null element also means that
    // reader is not null and may be used below without a test.
    if (!element) return nullptr;
    try {
        // The pointer owns the object until release, so a failed read or an exception destroys it
        // on the way out.
        std::unique_ptr<ZEL_BaseObj> object(
            table->getContext()->CreateObject(xmltext::transcodeTextA(element->getTagName()).c_str()));
        if (!object) return nullptr;
        ModelFrame::shareTable(*object, table);
        if (nameTable) table->setName(documentName(reader->getURL()).c_str());
        // Declared after the object so that it ends first: the noted values, which may be parts of
        // the object, are dropped before a failed object is destroyed.
        HeldValueCopies::Reading values(reader->heldValueCopies());
        if (object->internalize(element, reader->getURL())) {
            // Entered only after a successful read, so this step never leaves the table pointing
            // at an object that is destroyed here.
            enterObject(table, *object);
            return object.release();
        }
        // Objects nested too deeply: the item is refused, and the reader is in error from now.
        if (const DOMElement* tooDeep = zel::refusedElement())
            if (XMIParserDOM* dom = domReader(reader)) dom->refuseNesting(tooDeep);
    } catch (...) {
        // out of memory while reading: the half-read object is destroyed
    }
    return nullptr;
}

// T is deduced from both arguments, so the value must have exactly the type the pointer points to.
template <typename T>
void put(T* out, T value) {
    if (out) *out = value;
}

}  // namespace

XMIParser* initializeImport(const char* path, const char* extender, int16_t validate) {
    // The path is tested first, so a null path leaves the extender name untouched; a refused name
    // ends the call before any parsing.
    if (!path || !takeExtenderName(extender)) return nullptr;
    XMIParser* reader = StartDOMParse(path, validate);
    stampExtenderName(reader);
    return reader;
}

XMIParser* initializeImportMemA(const char* text, const char* extender, int16_t validate) {
    if (!text || !takeExtenderName(extender)) return nullptr;
    XMIParser* reader = StartXMIParseMemA(text, validate);
    stampExtenderName(reader);
    return reader;
}

XMIParser* initializeImportSax(const char* path, const char* extender, int16_t validate, ZEL_Context* context,
                               ZEL_BaseObj* firstOwner, const char* firstRole, ZEL_BaseObj* secondOwner,
                               const char* secondRole) {
    if (!path || !takeExtenderName(extender)) return nullptr;
    // Context, owners and roles are passed on untested; only a null path or a refused name is
    // answered here with null.
    XMIParser* reader = StartSAXParse(path, validate, context, firstOwner, firstRole, secondOwner, secondRole);
    stampExtenderName(reader);
    return reader;
}

int32_t importParseOK(XMIParser* reader) { return reader && !reader->get_inError() ? -1 : 0; }

XMIHeader* getImportHeader(XMIParser* reader) { return reader ? reader->getHeader() : nullptr; }

void getExporter(XMIParser* reader, char* buffer, int32_t* size) {
    if (!size) return;
    if (!reader) {
        // Only a null reader gets a terminator written, and the capacity must be read before the
        // size is zeroed. With a reader, an empty exporter sets the size to 0 and leaves the
        // buffer as it was.
        if (buffer && *size > 0) buffer[0] = '\0';
        *size = 0;
        return;
    }
    copyOut(GetImportExporter(reader), buffer, size);
}

void getImportErrorInfo(XMIParser* reader, char* srcBuffer, int32_t* srcSize, char* reasonBuffer,
                        int32_t* reasonSize, int32_t* errorCode, int32_t* line, int32_t* linepos) {
    const char* srcText = nullptr;
    const char* reason = nullptr;
    // Both texts are set whatever the reader, null included. The three numbers go straight to the
    // caller's pointers, which may be null.
    GetParseError(reader, &srcText, &reason, errorCode, line, linepos);
    copyOut(srcText, srcBuffer, srcSize);
    copyOut(reason, reasonBuffer, reasonSize);
}

int32_t countImportableContents(XMIParser* reader) { return CountImportContents(reader); }

ZEL_BaseObj* importContentItem(XMIParser* reader, int32_t position, RefTablePtr* table) {
    // Tested before the item is looked up, because importItem calls the context without a test of
    // its own.
    if (!table || !table->getContext()) return nullptr;
    return importItem(reader, GetContentItem(reader, position), table, true);
}

int32_t countImportableExtensions(XMIParser* reader) { return CountImportExtensions(reader); }

ZEL_BaseObj* importExtensionItem(XMIParser* reader, int32_t position, RefTablePtr* table) {
    if (!table || !table->getContext()) return nullptr;
    return importItem(reader, GetExtensionItem(reader, position), table, false);
}

void finalizeImport(XMIParser* reader) { FinalizeImport(reader); }

void GetParseError(XMIParser* reader, const char** srcText, const char** reason, int32_t* errorCode,
                   int32_t* line, int32_t* linepos) {
    if (reader && reader->get_inError()) {
        const XMIParseError* error = reader->getErrorObject();
        put(srcText, error->get_srcText());
        put(reason, error->get_reason());
        put(errorCode, error->get_errorCode());
        put(line, error->get_line());
        put(linepos, error->get_linepos());
        return;
    }
    // Every output is overwritten here too, so a caller never reads values left from an earlier
    // call.
    put(srcText, "");
    put(reason, "");
    put(errorCode, 0);
    put(line, 0);
    put(linepos, 0);
}

const char* GetImportExporter(XMIParser* reader) {
    // The header is asked only of a reader without error, and a missing item becomes an empty
    // text, so the result is never null.
    if (!reader || reader->get_inError()) return "";
    const char* exporter = reader->getHeader()->getItem("exporter");
    return exporter ? exporter : "";
}

int32_t CountImportContents(XMIParser* reader) {
    XMIParserDOM* dom = domReader(reader);
    return dom ? dom->countContentItems() : 0;
}

const DOMElement* GetContentItem(XMIParser* reader, int32_t position) {
    XMIParserDOM* dom = domReader(reader);
    // The position is passed on as given; the reader alone decides which positions exist.
    return dom ? dom->contentItem(position) : nullptr;
}

int32_t CountImportExtensions(XMIParser* reader) {
    XMIParserDOM* dom = domReader(reader);
    return dom ? dom->countExtensionItems() : 0;
}

const DOMElement* GetExtensionItem(XMIParser* reader, int32_t position) {
    XMIParserDOM* dom = domReader(reader);
    return dom ? dom->extensionItem(position) : nullptr;
}

const DOMElement* SearchItems(const DOMElement* element, const char* name, const char* value, bool* found) {
    // Cleared before anything can fail, so an early return or an exception leaves it false.
    put(found, false);
    if (!element || !name || !value) return nullptr;
    try {
        // Converted once, ahead of the walk, and inside the try because the conversion allocates.
        const std::u16string wideName = xmltext::toWide(name);
        const std::u16string wideValue = xmltext::toWide(value);
        // Depth first in document order, without recursion: documents may nest deeply.
        for (const DOMElement* node = element; node;) {
            const xercesc::DOMAttr* attr = node->getAttributeNode(wideName.c_str());
            // An absent attribute compares as empty, so an empty value matches the first element
            // that lacks the attribute, possibly the starting one.
            if (xmltext::equals(attr ? attr->getValue() : u"", wideValue.c_str())) {
                put(found, true);
                return node;
            }
            if (const DOMElement* child = node->getFirstElementChild()) {
                node = child;
                continue;
            }
            // Climbs from a finished branch to the nearest ancestor with a next sibling. If a
            // holds b and d, and b holds c, the walk goes a, b, c, back up to b, then d. Stopping
            // at the starting element keeps its own siblings out of the search.
            while (node != element && !node->getNextElementSibling())
                node = static_cast<const DOMElement*>(node->getParentNode());
            node = node == element ? nullptr : node->getNextElementSibling();
        }
    } catch (...) {
        // out of memory: nothing found
    }
    return nullptr;
}

const DOMElement* GetLocatedItem(const DOMElement* element, const char* name, const char* value, bool* found) {
    put(found, false);
    if (!name || !value) return nullptr;
    // Handled before the search, where an empty name would find no attribute and so match only an
    // empty value. Here the value is not compared, though it must not be null.
    if (!*name) {
        put(found, element != nullptr);
        return element;
    }
    return SearchItems(element, name, value, found);
}
