#pragma once

#include "typecodes/CorbaTcBase.h"

// The narrow string (tk_string) and the wide string (tk_wstring): a bound, unbounded when
// it is not positive, written as one empty element that carries the bound only.
template <CorbaTcBase::TCKind Kind>
class DALLOWE_API CorbaTcStringKind : public CorbaTcBase {
public:
    static constexpr const char* className() { return Kind == tk_string ? "CorbaTcString" : "CorbaTcWstring"; }

    CorbaTcStringKind();

    void setTcLength(int32_t length);
    int32_t getTcLength() const;

    // "string" or "string<bound>"; "wstring" alike.
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;
    // Event-driven reading: "xmi.tcLength" only, and only for the narrow string.
    void importData(const char16_t* value, const char16_t* name) override;

private:
    int32_t tcLength_ = 0;
};

using CorbaTcString = CorbaTcStringKind<CorbaTcBase::tk_string>;
using CorbaTcWstring = CorbaTcStringKind<CorbaTcBase::tk_wstring>;
extern template class CorbaTcStringKind<CorbaTcBase::tk_string>;
extern template class CorbaTcStringKind<CorbaTcBase::tk_wstring>;
