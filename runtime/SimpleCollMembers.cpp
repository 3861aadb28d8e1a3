/*
 * Defines how each kind of member takes in its value and gives it up again. Texts and string
 * values are copied, while an any is taken over by pointer. The destructors are virtual, so
 * deleting a member through its base frees what the derived class owns.
 */
#include "runtime/SimpleCollMembers.h"

#include "runtime/CORBA_Any.h"
#include "runtime/ZEL_String.h"
#include "runtime/ZEL_WString.h"
#include "runtime/xmltext/XmlText.h"

SimpleCollMemberBase::~SimpleCollMemberBase() = default;

template <typename T>
ScalarSimpleCollMember<T>::~ScalarSimpleCollMember() = default;

// The header declares these instantiations extern, and the destructor's body is visible only here.
// A new held type therefore needs a line in both places, or it fails to link. Kinds share them:
// double serves both Double and LDouble.
template class ScalarSimpleCollMember<int32_t>;
template class ScalarSimpleCollMember<uint32_t>;
template class ScalarSimpleCollMember<float>;
template class ScalarSimpleCollMember<double>;
template class ScalarSimpleCollMember<int64_t>;
template class ScalarSimpleCollMember<bool>;
template class ScalarSimpleCollMember<char>;
template class ScalarSimpleCollMember<unsigned char>;
template class ScalarSimpleCollMember<int16_t>;
template class ScalarSimpleCollMember<uint16_t>;

// A std::string cannot be null, so isNull_ keeps a null text apart from an empty one, and text()
// answers null again.
StringSimpleCollMember::StringSimpleCollMember(const char* text)
    : SimpleCollMemberBase(SimpleString), text_(text ? text : ""), isNull_(!text) {}
StringSimpleCollMember::~StringSimpleCollMember() = default;

WStringSimpleCollMember::WStringSimpleCollMember(const XMLCh* text)
    : SimpleCollMemberBase(SimpleWString), text_(text ? text : u""), isNull_(!text) {}
WStringSimpleCollMember::WStringSimpleCollMember(const char* text)
    : SimpleCollMemberBase(SimpleWString), text_(xmltext::toWide(text)), isNull_(!text) {}
WStringSimpleCollMember::~WStringSimpleCollMember() = default;

AnySimpleCollMember::AnySimpleCollMember(CORBA_Any* any) : SimpleCollMemberBase(SimpleAny), value_(any) {}
AnySimpleCollMember::~AnySimpleCollMember() { delete value_; }

ZEL_StringSimpleCollMember::ZEL_StringSimpleCollMember(const ZEL_String* value)
    : SimpleCollMemberBase(SimpleZEL_String), value_(value ? new ZEL_String(*value) : nullptr) {}
ZEL_StringSimpleCollMember::~ZEL_StringSimpleCollMember() { delete value_; }

// A null value is kept as null, and deleting it later does nothing.
ZEL_WStringSimpleCollMember::ZEL_WStringSimpleCollMember(const ZEL_WString* value)
    : SimpleCollMemberBase(SimpleZEL_WString), value_(value ? new ZEL_WString(*value) : nullptr) {}
ZEL_WStringSimpleCollMember::~ZEL_WStringSimpleCollMember() { delete value_; }
