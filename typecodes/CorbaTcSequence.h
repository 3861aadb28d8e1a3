#pragma once

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

// A sequence of the first member of itemType; a bound of 0 is unbounded.
class DALLOWE_API CorbaTcSequence : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcSequence"; }

    CorbaTcSequence();

    void setTcLength(int32_t length);
    int32_t getTcLength() const;
    Dallowe_ObjectColl& getItemType();

    // "sequence <item, bound> " (the bound only when positive), or "unknown".
    char* toString() override;
    // Neither name nor id is written or read; the bound always is (0 when missing).
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

private:
    int32_t tcLength_ = 0;
    Dallowe_ObjectColl itemType_;
};
