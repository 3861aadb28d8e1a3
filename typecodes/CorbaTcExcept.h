#pragma once

#include "typecodes/CorbaTcBase.h"
#include "typecodes/CorbaTcStruct.h"

// An exception with one member field held by value. Its id is written as "xmi.id" in
// double quotes; its name is neither written nor read.
class DALLOWE_API CorbaTcExcept : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcExcept"; }

    CorbaTcExcept();

    void setMember_count(int32_t count);
    int32_t getMember_count() const;
    // The embedded member; it belongs to the exception and cannot be added elsewhere.
    CorbaTcField& getMembers();

    // Always "exception".
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

protected:
    void externalizeAttributes(std::ostream& out, int32_t indent) override;
    void externalizeCompositions(std::ostream& out, int32_t indent) override;
    bool internalizeElement(const xercesc::DOMElement* child) override;
    bool internalizeRefs(const xercesc::DOMElement* child) override;

private:
    int32_t member_count_ = 0;
    CorbaTcField members_;
};
