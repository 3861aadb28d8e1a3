#pragma once

#include "typecodes/CorbaTcBase.h"

// A narrow string, bounded when tcLength is positive. Written as one empty element with
// its bound only.
class DALLOWE_API CorbaTcString : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcString"; }

    CorbaTcString();

    void setTcLength(int32_t length);
    int32_t getTcLength() const;

    // "string", or "string<bound>".
    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;
    // Event-driven reading: "xmi.tcLength" only.
    void importData(const char16_t* value, const char16_t* name) override;

private:
    int32_t tcLength_ = 0;
};

// A wide string: as the narrow string, with "wstring" and no event-driven reading.
class DALLOWE_API CorbaTcWstring : public CorbaTcBase {
public:
    static constexpr const char* className() { return "CorbaTcWstring"; }

    CorbaTcWstring();

    void setTcLength(int32_t length);
    int32_t getTcLength() const;

    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    bool internalize(const xercesc::DOMElement* element) override;

private:
    int32_t tcLength_ = 0;
};
