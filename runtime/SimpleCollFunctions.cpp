/*
 * Flat functions over simple collections and their members, for callers that hold plain pointers.
 * A value is wrapped by a create function, handed to a collection by the add function, and read
 * back through the getter of its kind. Getters check the member's actual class at run time, so a
 * null member or one of another kind gives zero or null. The collection functions accept a null
 * collection.
 */
#include "runtime/BufferCopy.h"
#include "runtime/CORBA_Any.h"
#include "runtime/CollectionFunctions.h"
#include "runtime/SimpleCollMembers.h"
#include "runtime/ZEL_SimpleColl.h"

// With a null collection the member is not taken over and stays with the caller.
void Add_Simple(ZEL_SimpleColl* collection, SimpleCollMemberBase* member) {
    if (collection) collection->Add(member);
}
void Remove_Simple(ZEL_SimpleColl* collection, int32_t position) {
    if (collection) collection->Remove(position);
}
SimpleCollMemberBase* Item_Simple(ZEL_SimpleColl* collection, int32_t position) {
    return collection ? collection->Item(position) : nullptr;
}
int32_t Count_Simple(ZEL_SimpleColl* collection) { return collection ? collection->Count() : 0; }
void DestroySimpleColl(ZEL_SimpleColl* collection) { delete collection; }

namespace {
// The member's own value when it holds T, else T's zero: a getter never reinterpretes
// another kind's storage.
template <typename T>
T scalarOf(SimpleCollMemberBase* member) {
    // The match is on the type held, not on the tag: an Int member reads through the Long getter,
    // since both hold int32_t, while a Short member gives 0 there.
    auto* scalar = dynamic_cast<ScalarSimpleCollMember<T>*>(member);
    return scalar ? scalar->value() : T();
}

// The trailing return type takes the pointer type from Member::value(), so one template serves
// each class whose value is a pointer; the static_cast there is never evaluated.
template <typename Member>
auto valueOf(SimpleCollMemberBase* member) -> decltype(static_cast<Member*>(member)->value()) {
    auto* typed = dynamic_cast<Member*>(member);
    return typed ? typed->value() : nullptr;
}

template <typename Member>
auto textOf(SimpleCollMemberBase* member) -> decltype(static_cast<Member*>(member)->text()) {
    auto* typed = dynamic_cast<Member*>(member);
    return typed ? typed->text() : nullptr;
}
}  // namespace

#define ZEL_DEFINE_SIMPLE_SCALAR(name, kind, Param, Held)                                      \
    SimpleCollMemberBase* CreateSimple_##name(Param value) {                                 \
        return new ScalarSimpleCollMember<Held>(kind, static_cast<Held>(value));             \
    }                                                                                        \
    Param GetSimple_##name(SimpleCollMemberBase* member) { return static_cast<Param>(scalarOf<Held>(member)); }
// Expands to one create and one get function per kind. The casts matter for LDouble, which is
// passed as long double but held as double, so precision beyond double is lost on the way in.
ZEL_SIMPLE_SCALAR_KINDS(ZEL_DEFINE_SIMPLE_SCALAR)
#undef ZEL_DEFINE_SIMPLE_SCALAR

SimpleCollMemberBase* CreateSimple_String(const char* text) { return new StringSimpleCollMember(text); }
SimpleCollMemberBase* CreateSimple_WString(const XMLCh* text) { return new WStringSimpleCollMember(text); }
SimpleCollMemberBase* CreateSimple_WStringVB(const char* text) { return new WStringSimpleCollMember(text); }
SimpleCollMemberBase* CreateSimple_ZEL_String(ZEL_String* value) { return new ZEL_StringSimpleCollMember(value); }
SimpleCollMemberBase* CreateSimple_ZEL_WString(ZEL_WString* value) { return new ZEL_WStringSimpleCollMember(value); }
// The member keeps this very pointer and deletes it at its end, so the caller must not delete it;
// the two string values above are copied instead.
SimpleCollMemberBase* CreateSimple_Any(CORBA_Any* any) { return new AnySimpleCollMember(any); }

// The text belongs to the member and is valid only as long as the member lives.
const char* GetSimple_String(SimpleCollMemberBase* member) { return textOf<StringSimpleCollMember>(member); }
const XMLCh* GetSimple_WString(SimpleCollMemberBase* member) { return textOf<WStringSimpleCollMember>(member); }
ZEL_String* GetSimple_ZEL_String(SimpleCollMemberBase* member) { return valueOf<ZEL_StringSimpleCollMember>(member); }
ZEL_WString* GetSimple_ZEL_WString(SimpleCollMemberBase* member) { return valueOf<ZEL_WStringSimpleCollMember>(member); }
// The member may itself be a CORBA_Any, which is then the answer; otherwise the any it wraps is.
CORBA_Any* GetSimple_Any(SimpleCollMemberBase* member) {
    if (auto* any = dynamic_cast<CORBA_Any*>(member)) return any;
    return valueOf<AnySimpleCollMember>(member);
}

int32_t VBGetSimple_String(SimpleCollMemberBase* member, char* buffer, int32_t size) {
    return zel::copyToBuffer(GetSimple_String(member), buffer, size);
}

// A null text or a member of another kind answers 0 and leaves the buffer untouched.
int32_t VBGetSimple_WString(SimpleCollMemberBase* member, char* buffer, int32_t size) {
    const XMLCh* text = GetSimple_WString(member);
    return text ? zel::copyWideToBuffer(text, buffer, size) : 0;
}
