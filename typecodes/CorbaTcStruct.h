#pragma once

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

// A member of a structure or an exception: its name is the tcName, its type the first
// member of fieldType.
class DALLOWE_API CorbaTcField : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcField"; }

    CorbaTcField();

    Dallowe_ObjectColl& getFieldType();

    // "<type> <name>;", or "unknown" without a type.
    char* toString() override;
    // The id is read but never written.
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

private:
    friend class CorbaTcExcept;
    // Takes over the other field's name, id and field type, releasing what it held.
    void takeOver(CorbaTcField& other);

    Dallowe_ObjectColl fieldType_;
};

// A structure of fields, written unwrapped at the structure's own indentation.
class DALLOWE_API CorbaTcStruct : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcStruct"; }

    CorbaTcStruct();

    void setMember_count(int32_t count);
    int32_t getMember_count() const;
    Dallowe_ObjectColl& getMembers();

    // "struct <name>{<field><field>...}".
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    // Each field read adds one to the member count (which is not reset first).
    bool internalize(const xercesc::DOMElement* element) override;

protected:
    void externalizeCompositions(std::ostream& out, int32_t indent) override;
    bool internalizeRefs(const xercesc::DOMElement* child) override;

private:
    int32_t member_count_ = 0;
    Dallowe_ObjectColl members_;
};
