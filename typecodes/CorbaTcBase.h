#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "bases/ZEL_StructBase.h"
#include "typecodes/DalloweApi.h"
#include "typecodes/DalloweToolBase.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class Dallowe_ObjectColl;
struct DalloweAccess;

// Root of the thirty type-code kinds. A type code prints itself as IDL-like text, writes
// itself as one XMI element and reads itself back from one (DOM) or field by field
// (the ZEL_StructBase protocol of the event-driven reader).
//
// Ownership is single: a type code belongs to the one collection it was added to, or to
// whoever created it. Destroying a type code that a collection holds takes it out of
// that collection first, so no collection ever keeps a destroyed type code.
struct DALLOWE_API CorbaTcBase : public ZEL_StructBase {
    // 0 to 27 are the CORBA kinds (13 has no class here); 33 to 36 are this library's own.
    enum TCKind : int32_t {
        tk_null = 0,
        tk_void = 1,
        tk_short = 2,
        tk_long = 3,
        tk_ushort = 4,
        tk_ulong = 5,
        tk_float = 6,
        tk_double = 7,
        tk_boolean = 8,
        tk_char = 9,
        tk_octet = 10,
        tk_any = 11,
        tk_TypeCode = 12,
        tk_objref = 14,
        tk_struct = 15,
        tk_union = 16,
        tk_enum = 17,
        tk_string = 18,
        tk_sequence = 19,
        tk_array = 20,
        tk_alias = 21,
        tk_except = 22,
        tk_longlong = 23,
        tk_ulonglong = 24,
        tk_longdouble = 25,
        tk_wchar = 26,
        tk_wstring = 27,
        tk_unset = 33,
        tk_field = 34,
        tk_unionMbr = 35,
        tk_enumLabel = 36,
    };

    CorbaTcBase();
    ~CorbaTcBase() override;
    CorbaTcBase(const CorbaTcBase&) = delete;
    CorbaTcBase& operator=(const CorbaTcBase&) = delete;

    // True for the type code's own class name and for "CorbaTcBase"; false for null.
    virtual bool isA(const char* className);
    // The IDL-like text as a new text allocated with malloc: the caller frees it with
    // free(). Null when the type has no text (an enumeration label without a name).
    virtual char* toString();
    // The text of the type when printed inside another type's text; freed as above.
    virtual char* toStringInternal();
    // Writes the type code as one XMI element at the indentation level (two blanks each).
    virtual void externalize(std::ostream& out, int32_t indent);
    // Reads the type code from its element; false when it holds no readable type code.
    virtual bool internalize(const xercesc::DOMElement* element);

    void setTk_value(TCKind kind);
    TCKind getTk_value() const;
    // Texts are copied; null clears. The getters answer the stored text (null when none).
    void setTcName(const char* name);
    const char* getTcName() const;
    void setTcId(const char* id);
    const char* getTcId() const;
    // The class-name literal ("CorbaTcAlias").
    const char* getClassType() const;
    // A client pointer, never released by the type code.
    void setToolObjectTC(void* object);
    void* getToolObjectTC() const;
    // Client tool data: the type code owns it and destroys it with itself; storing another
    // one destroys the one stored before.
    void setToolPointerTC(DalloweToolBase* tool);
    DalloweToolBase* getToolPointerTC() const;

protected:
    // wrapped: the collection whose members are written inside an "XMI.CorbaTypeCode"
    // wrapper (by externalizeCompositions) and read from one (by internalizeRefs).
    CorbaTcBase(const char* classType, TCKind kind, Dallowe_ObjectColl* wrapped = nullptr);

    virtual void setClassType(const char* name);
    // The writing steps of a constructed type, run in this order between its tags. The base
    // writes the wrapped collection, if any, in the compositions step.
    virtual void externalizeAttributes(std::ostream& out, int32_t indent);
    virtual void externalizeAssociations(std::ostream& out, int32_t indent);
    virtual void externalizeCompositions(std::ostream& out, int32_t indent);
    // One element child of the type's element; the base hands it to internalizeRefs.
    virtual bool internalizeElement(const xercesc::DOMElement* child);
    // One element child that holds nested type codes; the base reads a wrapper into the
    // wrapped collection, if any.
    virtual bool internalizeRefs(const xercesc::DOMElement* child);

    // The opening line "<XMI." + class type + attributes + ">", the three writing steps,
    // the closing line.
    void writeElement(std::ostream& out, int32_t indent, const std::string& attributes);
    // Every element child, in order, through internalizeElement; false for an element
    // without child nodes and at the first child that does not read.
    bool readChildren(const xercesc::DOMElement* element);

private:
    friend struct DalloweAccess;

    TCKind tk_value_;
    std::optional<std::string> tcName_;
    std::optional<std::string> tcId_;
    const char* classType_;
    void* toolObjectTC_ = nullptr;
    std::unique_ptr<DalloweToolBase> toolPointerTC_;
    Dallowe_ObjectColl* wrapped_;
    // The collection that owns this type code, if any.
    Dallowe_ObjectColl* holder_ = nullptr;
    // Held by value inside another type code (the exception's member): never added to a
    // collection nor destroyed on its own.
    bool embedded_ = false;
};
