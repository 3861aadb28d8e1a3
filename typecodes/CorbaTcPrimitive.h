#pragma once

#include "typecodes/CorbaTcBase.h"

// The seventeen primitive kinds: class, kind, text form. Each one's XMI element is the
// empty element "<XMI." + class name + "/>".
#define DALLOWE_PRIMITIVE_KINDS(X)                          \
    X(CorbaTcNull, tk_null, "null")                         \
    X(CorbaTcVoid, tk_void, "void")                         \
    X(CorbaTcShort, tk_short, "short")                      \
    X(CorbaTcLong, tk_long, "long")                         \
    X(CorbaTcUshort, tk_ushort, "unsigned short")           \
    X(CorbaTcUlong, tk_ulong, "unsigned long")              \
    X(CorbaTcFloat, tk_float, "float")                      \
    X(CorbaTcDouble, tk_double, "double")                   \
    X(CorbaTcBoolean, tk_boolean, "boolean")                \
    X(CorbaTcChar, tk_char, "char")                         \
    X(CorbaTcOctet, tk_octet, "octet")                      \
    X(CorbaTcAny, tk_any, "any")                            \
    X(CorbaTcTypeCode, tk_TypeCode, "CORBA::TypeCode")      \
    X(CorbaTcLongLong, tk_longlong, "long long")            \
    X(CorbaTcUlongLong, tk_ulonglong, "unsigned long long") \
    X(CorbaTcLongDouble, tk_longdouble, "long double")      \
    X(CorbaTcWchar, tk_wchar, "wchar")

struct CorbaTcPrimitiveRow {
    CorbaTcBase::TCKind kind;
    const char* className;
    const char* word;
};

#define DALLOWE_PRIMITIVE_ROW(cls, kind, word) {CorbaTcBase::kind, #cls, word},
inline constexpr CorbaTcPrimitiveRow kCorbaTcPrimitives[] = {DALLOWE_PRIMITIVE_KINDS(DALLOWE_PRIMITIVE_ROW)};
#undef DALLOWE_PRIMITIVE_ROW

constexpr const CorbaTcPrimitiveRow& corbaTcPrimitiveRow(CorbaTcBase::TCKind kind) {
    for (const CorbaTcPrimitiveRow& row : kCorbaTcPrimitives)
        if (row.kind == kind) return row;
    return kCorbaTcPrimitives[0];
}

// A primitive type code: no members of its own. Its id is read, but neither it nor a
// name is written.
template <CorbaTcBase::TCKind Kind>
class DALLOWE_API CorbaTcPrimitive : public CorbaTcBase {
public:
    static constexpr const char* className() { return corbaTcPrimitiveRow(Kind).className; }

    CorbaTcPrimitive();

    char* toString() override;
    void externalize(std::ostream& out, int32_t indent) override;
    // Reads the id only; true whatever the element holds.
    bool internalize(const xercesc::DOMElement* element) override;
};

#define DALLOWE_DECLARE_PRIMITIVE(cls, kind, word)   \
    using cls = CorbaTcPrimitive<CorbaTcBase::kind>; \
    extern template class CorbaTcPrimitive<CorbaTcBase::kind>;
DALLOWE_PRIMITIVE_KINDS(DALLOWE_DECLARE_PRIMITIVE)
#undef DALLOWE_DECLARE_PRIMITIVE
