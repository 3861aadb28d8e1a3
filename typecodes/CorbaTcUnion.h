#pragma once

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

// A member of a union: its name is the tcName, its type the first member of unionType.
class DALLOWE_API CorbaTcUnionMbr : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcUnionMbr"; }

    CorbaTcUnionMbr();

    Dallowe_ObjectColl& getUnionType();

    // "<type> <name>;", or "unknown" without a type.
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

private:
    Dallowe_ObjectColl unionType_;
};

// A union: the discriminator type (the first member of discriminator) and its members.
// The discriminator is written as a wrapped type code before the members and read back;
// an element without it leaves the discriminator as it was.
class DALLOWE_API CorbaTcUnion : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcUnion"; }

    CorbaTcUnion();

    Dallowe_ObjectColl& getDiscriminator();
    Dallowe_ObjectColl& getMembers2();

    // "union <name> switch(<discriminator>) {case 1:<member> case 2:<member> }".
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

protected:
    void externalizeCompositions(std::ostream& out, int32_t indent) override;
    bool internalizeRefs(const xercesc::DOMElement* child) override;

private:
    Dallowe_ObjectColl discriminator_;
    Dallowe_ObjectColl members2_;
};
