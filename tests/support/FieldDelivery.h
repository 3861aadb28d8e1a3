#pragma once

// Drives a structure or substitutable value through the field protocol as the
// event-driven reader does, from a parsed element, for tests.

#include <string>

#include <xercesc/dom/DOM.hpp>

#include "bases/ZEL_StructBase.h"
#include "bases/ZEL_SubstitutableBase.h"

namespace testsupport {

// The character data directly inside an element, as the reader collects it; null when
// there is none.
struct CollectedText {
    explicit CollectedText(const xercesc::DOMElement* element) {
        for (const xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling()) {
            auto type = n->getNodeType();
            if (type != xercesc::DOMNode::TEXT_NODE && type != xercesc::DOMNode::CDATA_SECTION_NODE) continue;
            text += n->getNodeValue();
            any = true;
        }
    }
    const XMLCh* get() const { return any ? text.c_str() : nullptr; }
    std::u16string text;
    bool any = false;
};

// An element the receiver takes: its attributes in order, then each nested element
// announced through getFieldPtr (null skips it), then its own text under its tag.
template <typename Receiver>
void deliverField(const xercesc::DOMElement* element, Receiver& receiver) {
    xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const xercesc::DOMNode* a = attributes->item(i);
        receiver.importData(a->getNodeValue(), a->getNodeName());
    }
    for (const xercesc::DOMElement* child = element->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        if (ZEL_StructBase* target = receiver.getFieldPtr(child->getTagName(), -1)) deliverField(child, *target);
    receiver.importData(CollectedText(element).get(), element->getTagName());
}

// A substituted-base attribute's element: the value takes each child element, then the
// attribute element's own text with no name.
inline void deliverSubstitutedBase(const xercesc::DOMElement* attribute, ZEL_SubstitutableBase& value) {
    for (const xercesc::DOMElement* child = attribute->getFirstElementChild(); child;
         child = child->getNextElementSibling())
        deliverField(child, value);
    value.importData(CollectedText(attribute).get(), nullptr);
}

}  // namespace testsupport
