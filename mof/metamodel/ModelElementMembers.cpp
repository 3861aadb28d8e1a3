// The members of mof::ModelElement written by hand, and its hook.
#include <ostream>
#include <sstream>
#include <string>

#include <xercesc/dom/DOMElement.hpp>

#include "mof/model/ModelElement.h"
#include "runtime/xmltext/XmlText.h"

namespace mof {

// These texts can't be derived from the constants' names: some hold a space, such as "constrained
// elements", and ImportDep is singular.
const char* const ModelElement::ContainerDep = "container";
const char* const ModelElement::ContentsDep = "contents";
const char* const ModelElement::SignatureDep = "signature";
const char* const ModelElement::ConstraintDep = "constraint";
const char* const ModelElement::ConstrainedElementsDep = "constrained elements";
const char* const ModelElement::SpecializationDep = "specialization";
const char* const ModelElement::ImportDep = "import";
const char* const ModelElement::TypeDefinitionDep = "type definition";
const char* const ModelElement::ReferencedEndsDep = "referenced ends";
const char* const ModelElement::TaggedElementsDep = "tagged elements";
const char* const ModelElement::IndirectDep = "indirect";
const char* const ModelElement::AllDep = "all";

// The value that every MOF object's attribute list counts without holding it.
int32_t oneValueNotPlaced(ModelElement&, std::ostream&, int32_t) { return 1; }

ModelElement::_ViolationType::~_ViolationType() = default;

// Only clears the four pointers and frees nothing they pointed to. Two statements are needed
// because the texts and the element pointers differ in type.
void ModelElement::_ViolationType::initialize() {
    error_kind = error_description = nullptr;
    element_in_error = values_in_error = nullptr;
}

namespace {

// Gives the address as the stream prints it, so the text can differ from run to run for the same
// model.
std::string pointerText(const void* pointer) {
    std::ostringstream text;
    text << pointer;
    return text.str();
}

}  // namespace

// A form other than 0 gives a single element with four named attributes. Form 0 gives four
// XMI.field elements without names, so there only their order tells which value is which.
void ModelElement::_ViolationType::externalize(std::ostream& out, int32_t indent, int32_t form) {
    // The attributes below stand in single quotes, so that quote is handed to the escaping;
    // element text has no surrounding quote and passes 0.
    const char quote = form != 0 ? '\'' : 0;
    const std::string values[] = {xmltext::escapeTextA(error_kind, quote), pointerText(element_in_error),
                                  pointerText(values_in_error), xmltext::escapeTextA(error_description, quote)};
    // Runs parallel to values: a field added or moved in one array must be changed in the other,
    // and the loop bound of 4 with them.
    const char* const names[] = {"error_kind", "element_in_error", "values_in_error", "error_description"};
    if (form != 0) {
        xmltext::Indent(out, indent);
        out << "<Model:ModelElement::ViolationType ";
        for (int i = 0; i < 4; ++i) out << names[i] << " = '" << values[i] << "' ";
        out << "/>";
        xmltext::endLine(out);
        return;
    }
    for (const std::string& value : values) {
        xmltext::Indent(out, indent);
        out << "<XMI.field>" << value << "</XMI.field>";
        xmltext::endLine(out);
    }
}

// Tests only that the element exists and has child nodes; the four fields keep the values they
// had.
bool ModelElement::_ViolationType::internalize(const xercesc::DOMElement* element) {
    return element && element->hasChildNodes();
}

void ModelElement::_ViolationType::importData(const XMLCh*, const XMLCh*) {}

ZEL_StructBase* ModelElement::_ViolationType::getFieldPtr(const XMLCh*, int32_t) { return nullptr; }

}  // namespace mof
