/*
 * Writes a multiplicity's two bounds and two flags as XMI and reads them back, from a DOM element
 * or from reader events. Both readers turn a name or a running position into an index and pass it
 * with the text to setField, which converts and stores it. Neither reader clears the fields first,
 * so what the input leaves out keeps its earlier value. The C functions at the end reach the same
 * fields directly.
 */
#include "mof/metamodel/MultiplicityType.h"

#include <ostream>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "mof/metamodel/MultiplicityTypeFlat.h"
#include "runtime/xmltext/XmlText.h"

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace mof {

namespace {

// An index into either table is the position setField takes, so both must keep the order lower,
// upper, is_ordered, is_unique.
const char* const kFields[] = {"lower", "upper", "is_ordered", "is_unique"};
const char* const kFieldTags[] = {"Model:lower", "Model:upper", "Model:is_ordered", "Model:is_unique"};

const char* flag(bool value) { return value ? "true" : "false"; }

// The position of a field name in a table of four; -1 for any other (and for null).
int32_t fieldIndex(const char* const (&names)[4], const XMLCh* name) {
    for (int32_t i = 0; i < 4; ++i)
        if (name && xmltext::equals(name, names[i])) return i;
    return -1;
}

}  // namespace

_MultiplicityType::~_MultiplicityType() = default;

// position_ stays as it is; importData sets it back to 0 when called with a null value and name.
void _MultiplicityType::initialize() {
    lower = upper = 0;
    is_ordered = is_unique = false;
}

void _MultiplicityType::setField(int32_t position, const char* text) {
    switch (position) {
        case 0: lower = xmltext::parseInt32(text); break;
        case 1: upper = xmltext::parseInt32(text); break;
        // The text must not be null, as a std::string is built from it. A flag needs the exact
        // text "true": "True" and "1" both store false.
        case 2: is_ordered = std::string(text) == "true"; break;
        case 3: is_unique = std::string(text) == "true"; break;
        default: break;  // a field beyond the four takes its place and is dropped
    }
}

void _MultiplicityType::externalize(std::ostream& out, int32_t indent, int32_t form) {
    if (form != 0) {
        xmltext::Indent(out, indent);
        out << "<Model:MultiplicityType lower = '" << lower << "' upper = '" << upper << "' is_ordered = '"
            << flag(is_ordered) << "' is_unique = '" << flag(is_unique) << "' />";
        xmltext::endLine(out);
        return;
    }
    // Bounds 1 and 5, ordered but not unique, give four elements holding 1, 5, true and false.
    // They carry no field names, so internalize depends on this order.
    const std::string values[] = {xmltext::decimalText(lower), xmltext::decimalText(upper), flag(is_ordered),
                                  flag(is_unique)};
    for (const std::string& value : values) {
        xmltext::Indent(out, indent);
        out << "<XMI.field>" << value << "</XMI.field>";
        xmltext::endLine(out);
    }
}

bool _MultiplicityType::internalize(const DOMElement* element) {
    if (!element || !element->hasChildNodes()) return false;
    // Four XMI.field children fill positions 0 to 3 in turn; a counter restarted for each child
    // would put all their texts into lower.
    int32_t position = 0;  // once for the whole element
    for (const DOMElement* c = xmltext::firstChildElement(element); c; c = xmltext::nextSiblingElement(c)) {
        if (xmltext::hasTag(c, "Model:MultiplicityType")) {
            for (int32_t i = 0; i < 4; ++i) {
                const XMLCh* value = xmltext::attribute(c, kFields[i]);
                // A missing or empty attribute leaves its field alone. Attributes are taken before
                // the child nodes, so a nested element for the same field overrides its attribute.
                if (value && *value) setField(i, xmltext::transcodeTextA(value).c_str());
            }
        }
        for (const DOMNode* g = c->getFirstChild(); g; g = g->getNextSibling()) {
            std::u16string text;
            if (g->getNodeType() == DOMNode::ELEMENT_NODE) {
                auto* field = static_cast<const DOMElement*>(g);
                // A nested Model:upper sets the position to 1 whatever came before, and once its
                // text is stored the next one stands at 2. An unknown tag gives -1, and texts are
                // then skipped until a known tag sets the position again.
                position = fieldIndex(kFieldTags, field->getTagName());
                text = xmltext::getNodeText(field);
            } else if (g->getNodeType() == DOMNode::TEXT_NODE) {
                text = xmltext::getNodeText(c);
            }
            if (text.empty() || position < 0) continue;
            const std::string value = xmltext::transcodeTextA(text.c_str());
            if (value.empty()) continue;  // blanks take no place
            setField(position++, value.c_str());
        }
    }
    return true;
}

void _MultiplicityType::importData(const XMLCh* value, const XMLCh* name) {
    if (!name) {
        if (!value) position_ = 0;
        return;
    }
    const int32_t field = fieldIndex(kFields, name);
    const std::string text = xmltext::transcodeTextA(value);
    // A named attribute goes straight to its field and does not use up a place of the element
    // texts.
    if (field >= 0) return setField(field, text.c_str());
    // An element's text, as internalize takes it: by position.
    if (text.empty() || position_ < 0) return;
    setField(position_, text.c_str());
    // Stopping at INT32_MAX keeps the increment from overflowing; setField drops texts at such
    // positions anyway.
    if (position_ < INT32_MAX) ++position_;
}

ZEL_StructBase* _MultiplicityType::getFieldPtr(const XMLCh*, int32_t) { return nullptr; }

}  // namespace mof

extern "C" {

BRONTIS_API void set_lower_MultiplicityType(MOF_MultiplicityType* s, int32_t value) {
    if (s) s->lower = value;
}
// A null structure and a stored 0 give the same answer, so a caller who must tell them apart
// checks the pointer first.
BRONTIS_API int32_t get_lower_MultiplicityType(MOF_MultiplicityType* s) { return s ? s->lower : 0; }
BRONTIS_API void set_upper_MultiplicityType(MOF_MultiplicityType* s, int32_t value) {
    if (s) s->upper = value;
}
BRONTIS_API int32_t get_upper_MultiplicityType(MOF_MultiplicityType* s) { return s ? s->upper : 0; }
// The value is reduced to a bool, so -1 stores true and the getter then answers 1, not -1.
BRONTIS_API void set_is_ordered_MultiplicityType(MOF_MultiplicityType* s, int16_t value) {
    if (s) s->is_ordered = value != 0;
}
BRONTIS_API int16_t get_is_ordered_MultiplicityType(MOF_MultiplicityType* s) { return s && s->is_ordered ? 1 : 0; }
BRONTIS_API void set_is_unique_MultiplicityType(MOF_MultiplicityType* s, int16_t value) {
    if (s) s->is_unique = value != 0;
}
BRONTIS_API int16_t get_is_unique_MultiplicityType(MOF_MultiplicityType* s) { return s && s->is_unique ? 1 : 0; }

}  // extern "C"
