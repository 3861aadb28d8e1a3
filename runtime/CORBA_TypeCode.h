#pragma once

#include <cstdint>
#include <iosfwd>

#include "bases/ZEL_SubstitutableBase.h"
#include "runtime/QuellanApi.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

struct CorbaTcBase;

// Holds one type code of the type-code library and owns it: a type code it holds is
// destroyed when another one (or none) takes its place and when the holder dies.
struct QUELLAN_API CORBA_TypeCode : public ZEL_SubstitutableBase {
    CORBA_TypeCode() = default;
    ~CORBA_TypeCode() override;
    CORBA_TypeCode(const CORBA_TypeCode&) = delete;
    CORBA_TypeCode& operator=(const CORBA_TypeCode&) = delete;

    // Both leave the holder without a type code, destroying the one it held; the first is
    // called after construction, the second before destruction.
    void initialize();
    void terminate();

    CorbaTcBase* getTC() const { return tc_; }
    // The holder owns tc from now on (null: none).
    void setTC(CorbaTcBase* tc);

    // The type code inside an "XMI.CorbaTypeCode" element, or a null comment without one.
    // form is not used.
    void externalize(std::ostream& out, int32_t indent, int32_t form);
    // Reads the type code of each "XMI.CorbaTypeCode" child of the parent; false when the
    // parent is empty or a type code cannot be made or read (the one made last is kept).
    bool internalize(const xercesc::DOMElement* parent);
    // Takes nothing: the text of the value's elements means nothing to it.
    void importData(const XMLCh* value, const XMLCh* name) override;
    // "XMI.CorbaTcAlias", "XMI.CorbaTcString", "XMI.CorbaTcEnum", "XMI.CorbaTcBoolean": a new
    // type code of that kind takes the place of the one held. Answers the one held.
    ZEL_StructBase* getFieldPtr(const XMLCh* name, int32_t index) override;

private:
    CorbaTcBase* tc_ = nullptr;
};
