#include "runtime/ImportInterface.h"

#include <cstring>
#include <string>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "runtime/ExtenderName.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;

namespace {

XMIParserDOM* domReader(XMIParser* reader) { return dynamic_cast<XMIParserDOM*>(reader); }

// The import buffers' rule: the smaller of the text's length and the capacity, no terminator.
void copyOut(const char* text, char* buffer, int32_t* size) {
    if (!size) return;
    if (!text || !buffer) {
        *size = 0;
        return;
    }
    size_t length = std::strlen(text);
    size_t capacity = *size > 0 ? static_cast<size_t>(*size) : 0;
    size_t count = length < capacity ? length : capacity;
    std::memcpy(buffer, text, count);
    *size = static_cast<int32_t>(count);
}

template <typename T>
void put(T* out, T value) {
    if (out) *out = value;
}

}  // namespace

XMIParser* initializeImport(const char* path, const char* extender, int16_t validate) {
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

int32_t importParseOK(XMIParser* reader) { return reader && !reader->get_inError() ? -1 : 0; }

XMIHeader* getImportHeader(XMIParser* reader) { return reader ? reader->getHeader() : nullptr; }

void getExporter(XMIParser* reader, char* buffer, int32_t* size) {
    if (!size) return;
    if (!reader) {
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
    GetParseError(reader, &srcText, &reason, errorCode, line, linepos);
    copyOut(srcText, srcBuffer, srcSize);
    copyOut(reason, reasonBuffer, reasonSize);
}

int32_t countImportableContents(XMIParser* reader) { return CountImportContents(reader); }

int32_t countImportableExtensions(XMIParser* reader) { return CountImportExtensions(reader); }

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
    put(srcText, "");
    put(reason, "");
    put(errorCode, 0);
    put(line, 0);
    put(linepos, 0);
}

const char* GetImportExporter(XMIParser* reader) {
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
    put(found, false);
    if (!element || !name || !value) return nullptr;
    try {
        const std::u16string wideName = xmltext::toWide(name);
        const std::u16string wideValue = xmltext::toWide(value);
        // Depth first in document order, without recursion: documents may nest deeply.
        for (const DOMElement* node = element; node;) {
            const xercesc::DOMAttr* attr = node->getAttributeNode(wideName.c_str());
            if (xmltext::equals(attr ? attr->getValue() : u"", wideValue.c_str())) {
                put(found, true);
                return node;
            }
            if (const DOMElement* child = node->getFirstElementChild()) {
                node = child;
                continue;
            }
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
    if (!*name) {
        put(found, element != nullptr);
        return element;
    }
    return SearchItems(element, name, value, found);
}
