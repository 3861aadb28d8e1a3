/*
 * Puts plain functions in front of the type-code classes, so that a client can work through
 * handles alone. Calls that apply to any type code check for null and forward to the base class;
 * calls for one class go through the answer, store and collection templates, which cast the handle
 * first and fall back to 0, null or no action. Texts for caller-supplied buffers all pass through
 * copyOut, so they share one rule for length, padding and truncation.
 */
#include "typecodes/DalloweFlat.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "typecodes/Dallowe.h"

namespace {

template <typename T>
T* as(CorbaTcBase* tc) {
    // dynamic_cast gives null for a null handle as well as for another class, so the templates
    // below need only one test. It also accepts classes derived from T.
    return dynamic_cast<T*>(tc);
}

// The buffer rule of every VB function: the full length, and a bounded copy that pads
// with NUL bytes and leaves a text that fills the buffer unterminated.
int32_t copyOut(const char* text, char* buffer, int32_t size) {
    // No text leaves the buffer as it was, whereas an empty text also answers 0 but fills the
    // buffer with NUL bytes.
    if (!text) return 0;
    size_t length = std::strlen(text);
    if (buffer && size > 0) {
        size_t room = static_cast<size_t>(size);
        // With the text "long" and size 6, four bytes are copied, two are zeroed and the answer is
        // 4. With size 3, "lon" is copied, nothing is zeroed and the answer is still 4. An answer
        // equal to or above the size therefore tells the caller that the copy has no terminator.
        size_t copied = length < room ? length : room;
        std::memcpy(buffer, text, copied);
        std::memset(buffer + copied, 0, room - copied);
    }
    // The answer is capped, because a longer length would not fit the signed 32-bit result.
    return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

// A getter of one class: its answer, or the value-initialized result for another class.
template <typename T, typename R, R (T::*Get)() const>
R answer(CorbaTcBase* tc) {
    // The getter is a template argument, so each flat function is bound to its class at compile
    // time. R() is 0 for a number and null for a pointer.
    T* t = as<T>(tc);
    return t ? (t->*Get)() : R();
}

// A setter of one class: nothing for another class.
template <typename T, typename V, void (T::*Set)(V)>
void store(CorbaTcBase* tc, V value) {
    if (T* t = as<T>(tc)) (t->*Set)(value);
}

template <typename T, Dallowe_ObjectColl& (T::*Get)()>
Dallowe_ObjectColl* collection(CorbaTcBase* tc) {
    // The answer points at the type code's own collection, not at a copy, so changes made through
    // it change the type code. Null means the wrong class; an empty collection still gives a
    // pointer, with a count of 0.
    T* t = as<T>(tc);
    return t ? &(t->*Get)() : nullptr;
}

}  // namespace

// ---- Any type code ------------------------------------------------------------------------

void setTk_value(CorbaTcBase* tc, int32_t kind) noexcept {
    // The kind travels as a plain int32_t because C cannot name an enum nested in a class.
    if (tc) tc->setTk_value(static_cast<CorbaTcBase::TCKind>(kind));
}
int32_t getTk_value(CorbaTcBase* tc) noexcept { return tc ? tc->getTk_value() : 0; }

void setTcName(CorbaTcBase* tc, const char* name) noexcept {
    if (tc) tc->setTcName(name);
}
const char* getTcName(CorbaTcBase* tc) noexcept { return tc ? tc->getTcName() : nullptr; }

void setTcId(CorbaTcBase* tc, const char* id) noexcept {
    if (tc) tc->setTcId(id);
}
const char* getTcId(CorbaTcBase* tc) noexcept { return tc ? tc->getTcId() : nullptr; }

const char* TCgetClassType(CorbaTcBase* tc) noexcept { return tc ? tc->getClassType() : nullptr; }

void setToolObjectTC(CorbaTcBase* tc, void* object) noexcept {
    if (tc) tc->setToolObjectTC(object);
}
void* getToolObjectTC(CorbaTcBase* tc) noexcept { return tc ? tc->getToolObjectTC() : nullptr; }

void setToolPointerTC(CorbaTcBase* tc, DalloweToolBase* tool) noexcept {
    if (tc) tc->setToolPointerTC(tool);
}
DalloweToolBase* getToolPointerTC(CorbaTcBase* tc) noexcept { return tc ? tc->getToolPointerTC() : nullptr; }

bool TCisA(CorbaTcBase* tc, const char* className) noexcept { return tc && tc->isA(className); }

char* toString(CorbaTcBase* tc) noexcept { return tc ? tc->toString() : nullptr; }

int32_t VBgetTcName(CorbaTcBase* tc, char* buffer, int32_t size) noexcept {
    // A null handle is answered here and a missing name by copyOut; both give 0 and leave the
    // buffer alone.
    return tc ? copyOut(tc->getTcName(), buffer, size) : 0;
}
int32_t VBgetTcId(CorbaTcBase* tc, char* buffer, int32_t size) noexcept {
    return tc ? copyOut(tc->getTcId(), buffer, size) : 0;
}
int32_t TCVBgetClassType(CorbaTcBase* tc, char* buffer, int32_t size) noexcept {
    return tc ? copyOut(tc->getClassType(), buffer, size) : 0;
}
int32_t VBtoString(CorbaTcBase* tc, char* buffer, int32_t size) noexcept {
    if (!tc) return 0;
    // The text is built anew on each call, so asking first for the length and then for the text
    // builds it twice. A null result needs no test, as copyOut and free both accept it.
    char* text = tc->toString();
    int32_t length = copyOut(text, buffer, size);
    std::free(text);
    return length;
}

void dalloweExport(std::ostream* out, CorbaTcBase* tc) noexcept {
    // Indentation 0 makes the type code the outermost element; externalize is virtual, so its
    // class decides what is written.
    if (out && tc) tc->externalize(*out, 0);
}

// ---- Constructed kinds ----------------------------------------------------------------------

Dallowe_ObjectColl* getAliased(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcAlias, &CorbaTcAlias::getAliased>(tc);
}

// C linkage allows no overloads, so the length functions that share a name in the classes carry
// the class name here.
void setTcLength_CorbaTcArray(CorbaTcBase* tc, int32_t n) noexcept {
    store<CorbaTcArray, int32_t, &CorbaTcArray::setTcLength>(tc, n);
}
int32_t getTcLength_CorbaTcArray(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcArray, int32_t, &CorbaTcArray::getTcLength>(tc);
}
Dallowe_ObjectColl* getArrayType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcArray, &CorbaTcArray::getArrayType>(tc);
}

void setTcLength_CorbaTcSequence(CorbaTcBase* tc, int32_t n) noexcept {
    store<CorbaTcSequence, int32_t, &CorbaTcSequence::setTcLength>(tc, n);
}
int32_t getTcLength_CorbaTcSequence(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcSequence, int32_t, &CorbaTcSequence::getTcLength>(tc);
}
Dallowe_ObjectColl* getItemType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcSequence, &CorbaTcSequence::getItemType>(tc);
}

// The name without a suffix belongs to CorbaTcString; a handle that does not cast to that class is
// left unchanged.
void setTcLength(CorbaTcBase* tc, int32_t n) noexcept {
    store<CorbaTcString, int32_t, &CorbaTcString::setTcLength>(tc, n);
}
int32_t getTcLength(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcString, int32_t, &CorbaTcString::getTcLength>(tc);
}

void setTcLength_CorbaTcWstring(CorbaTcBase* tc, int32_t n) noexcept {
    store<CorbaTcWstring, int32_t, &CorbaTcWstring::setTcLength>(tc, n);
}
int32_t getTcLength_CorbaTcWstring(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcWstring, int32_t, &CorbaTcWstring::getTcLength>(tc);
}

// Here the plain name belongs to CorbaTcStruct, while exceptions have their own suffixed pair. The
// count is a value set by the caller, apart from the Count() of the member collection.
void setMember_count(CorbaTcBase* tc, int32_t n) noexcept {
    store<CorbaTcStruct, int32_t, &CorbaTcStruct::setMember_count>(tc, n);
}
int32_t getMember_count(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcStruct, int32_t, &CorbaTcStruct::getMember_count>(tc);
}
Dallowe_ObjectColl* getMembers(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcStruct, &CorbaTcStruct::getMembers>(tc);
}

void setMember_count_CorbaTcExcept(CorbaTcBase* tc, int32_t n) noexcept {
    store<CorbaTcExcept, int32_t, &CorbaTcExcept::setMember_count>(tc, n);
}
int32_t getMember_count_CorbaTcExcept(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcExcept, int32_t, &CorbaTcExcept::getMember_count>(tc);
}
CorbaTcBase* getMembers_CorbaTcExcept(CorbaTcBase* tc) noexcept {
    // Unlike a struct, an exception answers one type code instead of a collection. It is held by
    // value, so the pointer is good only while the exception exists.
    CorbaTcExcept* exception = as<CorbaTcExcept>(tc);
    return exception ? &exception->getMembers() : nullptr;
}

Dallowe_ObjectColl* getFieldType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcField, &CorbaTcField::getFieldType>(tc);
}

Dallowe_ObjectColl* getLabels(CorbaTcBase* tc) noexcept { return collection<CorbaTcEnum, &CorbaTcEnum::getLabels>(tc); }
void setUnPrefix(CorbaTcBase* tc, const char* prefix) noexcept {
    store<CorbaTcEnum, const char*, &CorbaTcEnum::setUnPrefix>(tc, prefix);
}
const char* getUnPrefix(CorbaTcBase* tc) noexcept {
    return answer<CorbaTcEnum, const char*, &CorbaTcEnum::getUnPrefix>(tc);
}
int32_t VBgetUnPrefix(CorbaTcBase* tc, char* buffer, int32_t size) noexcept {
    // A null handle or another class reaches copyOut as a null text, which gives 0 with the buffer
    // untouched.
    return copyOut(getUnPrefix(tc), buffer, size);
}

// Takes the union itself, while getUnionType takes one of its members; a handle of the other kind
// gives null, since neither class derives from the other.
Dallowe_ObjectColl* getDiscriminator(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcUnion, &CorbaTcUnion::getDiscriminator>(tc);
}
Dallowe_ObjectColl* getMembers2(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcUnion, &CorbaTcUnion::getMembers2>(tc);
}
Dallowe_ObjectColl* getUnionType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcUnionMbr, &CorbaTcUnionMbr::getUnionType>(tc);
}

// ---- Collections ------------------------------------------------------------------------------

void TCAdd_Object(Dallowe_ObjectColl* coll, CorbaTcBase* tc) noexcept {
    // Add ignores a null or already owned type code without a sign, so a caller that must know
    // compares TCCount_Object before and after. Once added, the type code is destroyed along with
    // the collection.
    if (coll) coll->Add(tc);
}
int32_t TCCount_Object(Dallowe_ObjectColl* coll) noexcept { return coll ? coll->Count() : 0; }
// Positions start at 1: with three members, 3 gives the last, 4 gives null, and 0 or a negative
// number gives the first.
CorbaTcBase* TCItem_Object_inx(Dallowe_ObjectColl* coll, int32_t position) noexcept {
    return coll ? coll->Item(position) : nullptr;
}
CorbaTcBase* TCItem_Object_pKey(Dallowe_ObjectColl* coll, const char* key) noexcept {
    return coll ? coll->Item(key) : nullptr;
}
// Later members move down by one after a removal, so to empty a collection remove position 1 until
// the count is 0. A position of 0 or less also removes the first member.
void TCRemove_Object_inx(Dallowe_ObjectColl* coll, int32_t position) noexcept {
    if (coll) coll->Remove(position);
}
// When several members share the key, one call removes the first of them and leaves the others.
void TCRemove_Object_pKey(Dallowe_ObjectColl* coll, const char* key) noexcept {
    if (coll) coll->Remove(key);
}
