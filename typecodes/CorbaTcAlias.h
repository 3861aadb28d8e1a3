#pragma once

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

// An IDL typedef: a name for the aliased type, the first member of aliased.
class DALLOWE_API CorbaTcAlias : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcAlias"; }

    CorbaTcAlias();

    Dallowe_ObjectColl& getAliased();

    // "typedef <aliased> <name>", or "unknown" without an aliased type.
    char* toString() override;
    // The aliased type's own text, so that a chain of aliases prints as what it stands for.
    char* toStringInternal() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;
    // Event-driven reading: the name, and the string, long and float types nested in an
    // "XMI.CorbaTypeCode" wrapper; any other nested type is skipped.
    void importData(const char16_t* value, const char16_t* name) override;
    ZEL_StructBase* getFieldPtr(const char16_t* name, int32_t index) override;

private:
    Dallowe_ObjectColl aliased_;
};
