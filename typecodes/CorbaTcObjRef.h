#pragma once

#include "typecodes/CorbaTcBase.h"

// An object reference: the interface's repository id is the tcId, its name the tcName.
class DALLOWE_API CorbaTcObjRef : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcObjRef"; }

    CorbaTcObjRef();

    // A MOF repository id prints as its scoped name ("Model::Class"); any other id as
    // the name, or "unknown" without one.
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;
};
