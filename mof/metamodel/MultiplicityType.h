#pragma once

// The MOF multiplicity: the structure that structural features, association ends and
// parameters hold by value as their multiplicity.

#include <cstdint>
#include <iosfwd>

#include "bases/ZEL_StructBase.h"
#include "mof/BrontisApi.h"
#include "runtime/QuellanApi.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace mof {

// Two bounds and two flags. Nothing marks an unbounded upper bound: the fields hold the
// numbers they are given. A new one holds zeros and false.
struct BRONTIS_API _MultiplicityType : public ZEL_StructBase {
    _MultiplicityType() = default;
    _MultiplicityType(const _MultiplicityType&) = default;
    _MultiplicityType& operator=(const _MultiplicityType&) = default;
    ~_MultiplicityType() override;

    // Zeros and false again.
    void initialize();

    // Inside the owner's feature element: one "Model:MultiplicityType" element with the four
    // fields as attributes, or in naming form 0 four "XMI.field" elements in field order.
    void externalize(std::ostream& out, int32_t indent, int32_t form);
    // From the owner's feature element: the attributes of a "Model:MultiplicityType" element,
    // and the texts of the elements inside it by position (lower, upper, is_ordered,
    // is_unique; a blank one takes no place). False, and nothing read, for an element
    // without children.
    bool internalize(const xercesc::DOMElement* element);
    // The event-driven reader: the four attributes by name, other element texts by position
    // as internalize takes them; a null value and name begin a new element.
    void importData(const XMLCh* value, const XMLCh* name) override;
    // Null for every name: the structure holds no structure.
    ZEL_StructBase* getFieldPtr(const XMLCh* name, int32_t index) override;

    int32_t lower = 0;
    int32_t upper = 0;
    bool is_ordered = false;
    bool is_unique = false;

private:
    // Stores the text into the field at the position (0 lower ... 3 is_unique).
    void setField(int32_t position, const char* text);

    int32_t position_ = 0;  // the field the event-driven reader's next text fills
};

}  // namespace mof
