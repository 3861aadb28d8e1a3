#pragma once

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

// An array of the first member of arrayType, with a bound.
class DALLOWE_API CorbaTcArray : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcArray"; }

    CorbaTcArray();

    void setTcLength(int32_t length);
    int32_t getTcLength() const;
    Dallowe_ObjectColl& getArrayType();

    // Always "array".
    char* toString() override;
    // The bound is written as "xmi.tcLength" and read back; an element without it keeps
    // the bound.
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

private:
    int32_t tcLength_ = 0;
    Dallowe_ObjectColl arrayType_;
};
