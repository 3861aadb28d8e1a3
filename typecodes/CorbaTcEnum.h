#pragma once

#include <optional>
#include <string>

#include "typecodes/CorbaTcBase.h"
#include "typecodes/Dallowe_ObjectColl.h"

// One label of an enumeration: the label is the tcName.
class DALLOWE_API CorbaTcEnumLabel : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcEnumLabel"; }

    CorbaTcEnumLabel();

    // A copy of the name; null without one.
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;
    // Event-driven reading: "xmi.tcName" only.
    void importData(const char16_t* value, const char16_t* name) override;
};

// An enumeration of labels, written unwrapped at the enumeration's own indentation.
class DALLOWE_API CorbaTcEnum : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcEnum"; }

    CorbaTcEnum();

    Dallowe_ObjectColl& getLabels();
    // Stored only: neither printed, written nor read. Copied; null clears.
    void setUnPrefix(const char* prefix);
    const char* getUnPrefix() const;

    // "enum <name>{<label>, <label>};".
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;
    // Event-driven reading: the name, and one new label for each "XMI.CorbaTcEnumLabel".
    void importData(const char16_t* value, const char16_t* name) override;
    ZEL_StructBase* getFieldPtr(const char16_t* name, int32_t index) override;

protected:
    void externalizeCompositions(std::ostream& out, int32_t indent) override;
    bool internalizeRefs(const xercesc::DOMElement* child) override;

private:
    Dallowe_ObjectColl labels_;
    std::optional<std::string> unPrefix_;
};
