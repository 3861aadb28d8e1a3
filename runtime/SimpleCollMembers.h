#pragma once

#include <cstdint>
#include <string>

#include "runtime/QuellanApi.h"
#include "runtime/SimpleScalarKinds.h"

class CORBA_Any;
class ZEL_String;
class ZEL_WString;

// The type tag of a simple-collection member.
enum SimpleKind : int16_t {
    SimpleInt = 1,
    SimpleLong = 3,
    SimpleULong = 4,
    SimpleFloat = 5,
    SimpleDouble = 6,
    SimpleLDouble = 7,  // held as double
    SimpleInt64 = 8,
    SimpleBool = 9,
    SimpleChar = 10,
    SimpleUChar = 11,
    SimpleShort = 12,
    SimpleUShort = 13,
    SimpleString = 14,
    SimpleAny = 15,
    SimpleZEL_String = 16,
    SimpleWString = 17,
    SimpleZEL_WString = 18,
};

// A member of a simple collection: a typed value that it owns. Every member has a tag.
class QUELLAN_API SimpleCollMemberBase {
public:
    virtual ~SimpleCollMemberBase();
    SimpleCollMemberBase(const SimpleCollMemberBase&) = delete;
    SimpleCollMemberBase& operator=(const SimpleCollMemberBase&) = delete;

    int32_t GetType() const { return type_; }

protected:
    explicit SimpleCollMemberBase(SimpleKind kind) : type_(kind) {}

private:
    int16_t type_;
};

// A scalar of one of the kinds above; T is the type held.
template <typename T>
class QUELLAN_API ScalarSimpleCollMember : public SimpleCollMemberBase {
public:
    ScalarSimpleCollMember(SimpleKind kind, T value) : SimpleCollMemberBase(kind), value_(value) {}
    ~ScalarSimpleCollMember() override;
    T value() const { return value_; }

private:
    T value_;
};

extern template class ScalarSimpleCollMember<int32_t>;
extern template class ScalarSimpleCollMember<uint32_t>;
extern template class ScalarSimpleCollMember<float>;
extern template class ScalarSimpleCollMember<double>;
extern template class ScalarSimpleCollMember<int64_t>;
extern template class ScalarSimpleCollMember<bool>;
extern template class ScalarSimpleCollMember<char>;
extern template class ScalarSimpleCollMember<unsigned char>;
extern template class ScalarSimpleCollMember<int16_t>;
extern template class ScalarSimpleCollMember<uint16_t>;

// A narrow text (an owned copy; null stays null).
class QUELLAN_API StringSimpleCollMember : public SimpleCollMemberBase {
public:
    explicit StringSimpleCollMember(const char* text);
    ~StringSimpleCollMember() override;
    const char* text() const { return isNull_ ? nullptr : text_.c_str(); }

private:
    std::string text_;
    bool isNull_;
};

// A wide text, copied or converted from a narrow one (null stays null).
class QUELLAN_API WStringSimpleCollMember : public SimpleCollMemberBase {
public:
    explicit WStringSimpleCollMember(const XMLCh* text);
    explicit WStringSimpleCollMember(const char* text);
    ~WStringSimpleCollMember() override;
    const XMLCh* text() const { return isNull_ ? nullptr : text_.c_str(); }

private:
    std::u16string text_;
    bool isNull_;
};

// An any that the member owns (null stays null).
class QUELLAN_API AnySimpleCollMember : public SimpleCollMemberBase {
public:
    explicit AnySimpleCollMember(CORBA_Any* any);
    ~AnySimpleCollMember() override;
    CORBA_Any* value() const { return value_; }

private:
    CORBA_Any* value_;
};

// A copy of a string value (null stays null); the caller keeps its own.
class QUELLAN_API ZEL_StringSimpleCollMember : public SimpleCollMemberBase {
public:
    explicit ZEL_StringSimpleCollMember(const ZEL_String* value);
    ~ZEL_StringSimpleCollMember() override;
    ZEL_String* value() const { return value_; }

private:
    ZEL_String* value_;
};

class QUELLAN_API ZEL_WStringSimpleCollMember : public SimpleCollMemberBase {
public:
    explicit ZEL_WStringSimpleCollMember(const ZEL_WString* value);
    ~ZEL_WStringSimpleCollMember() override;
    ZEL_WString* value() const { return value_; }

private:
    ZEL_WString* value_;
};
