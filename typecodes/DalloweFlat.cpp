#include "typecodes/DalloweFlat.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "typecodes/Dallowe.h"

namespace {

template <typename T>
T* as(CorbaTcBase* tc) {
    return dynamic_cast<T*>(tc);
}

// The buffer rule of every VB function: the full length, and a bounded copy that pads
// with NUL bytes and leaves a text that fills the buffer unterminated.
int32_t copyOut(const char* text, char* buffer, int32_t size) {
    if (!text) return 0;
    size_t length = std::strlen(text);
    if (buffer && size > 0) {
        size_t room = static_cast<size_t>(size);
        size_t copied = length < room ? length : room;
        std::memcpy(buffer, text, copied);
        std::memset(buffer + copied, 0, room - copied);
    }
    return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

template <typename T>
void setLength(CorbaTcBase* tc, int32_t length) {
    if (T* t = as<T>(tc)) t->setTcLength(length);
}

template <typename T>
int32_t getLength(CorbaTcBase* tc) {
    T* t = as<T>(tc);
    return t ? t->getTcLength() : 0;
}

template <typename T>
void setCount(CorbaTcBase* tc, int32_t count) {
    if (T* t = as<T>(tc)) t->setMember_count(count);
}

template <typename T>
int32_t getCount(CorbaTcBase* tc) {
    T* t = as<T>(tc);
    return t ? t->getMember_count() : 0;
}

template <typename T, Dallowe_ObjectColl& (T::*Get)()>
Dallowe_ObjectColl* collection(CorbaTcBase* tc) {
    T* t = as<T>(tc);
    return t ? &(t->*Get)() : nullptr;
}

}  // namespace

// ---- Any type code ------------------------------------------------------------------------

void setTk_value(CorbaTcBase* tc, int32_t kind) noexcept {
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
    char* text = tc->toString();
    int32_t length = copyOut(text, buffer, size);
    std::free(text);
    return length;
}

void dalloweExport(std::ostream* out, CorbaTcBase* tc) noexcept {
    if (out && tc) tc->externalize(*out, 0);
}

// ---- Constructed kinds ----------------------------------------------------------------------

Dallowe_ObjectColl* getAliased(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcAlias, &CorbaTcAlias::getAliased>(tc);
}

void setTcLength_CorbaTcArray(CorbaTcBase* tc, int32_t n) noexcept { setLength<CorbaTcArray>(tc, n); }
int32_t getTcLength_CorbaTcArray(CorbaTcBase* tc) noexcept { return getLength<CorbaTcArray>(tc); }
Dallowe_ObjectColl* getArrayType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcArray, &CorbaTcArray::getArrayType>(tc);
}

void setTcLength_CorbaTcSequence(CorbaTcBase* tc, int32_t n) noexcept { setLength<CorbaTcSequence>(tc, n); }
int32_t getTcLength_CorbaTcSequence(CorbaTcBase* tc) noexcept { return getLength<CorbaTcSequence>(tc); }
Dallowe_ObjectColl* getItemType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcSequence, &CorbaTcSequence::getItemType>(tc);
}

void setTcLength(CorbaTcBase* tc, int32_t n) noexcept { setLength<CorbaTcString>(tc, n); }
int32_t getTcLength(CorbaTcBase* tc) noexcept { return getLength<CorbaTcString>(tc); }

void setTcLength_CorbaTcWstring(CorbaTcBase* tc, int32_t n) noexcept { setLength<CorbaTcWstring>(tc, n); }
int32_t getTcLength_CorbaTcWstring(CorbaTcBase* tc) noexcept { return getLength<CorbaTcWstring>(tc); }

void setMember_count(CorbaTcBase* tc, int32_t n) noexcept { setCount<CorbaTcStruct>(tc, n); }
int32_t getMember_count(CorbaTcBase* tc) noexcept { return getCount<CorbaTcStruct>(tc); }
Dallowe_ObjectColl* getMembers(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcStruct, &CorbaTcStruct::getMembers>(tc);
}

void setMember_count_CorbaTcExcept(CorbaTcBase* tc, int32_t n) noexcept { setCount<CorbaTcExcept>(tc, n); }
int32_t getMember_count_CorbaTcExcept(CorbaTcBase* tc) noexcept { return getCount<CorbaTcExcept>(tc); }
CorbaTcBase* getMembers_CorbaTcExcept(CorbaTcBase* tc) noexcept {
    CorbaTcExcept* exception = as<CorbaTcExcept>(tc);
    return exception ? &exception->getMembers() : nullptr;
}

Dallowe_ObjectColl* getFieldType(CorbaTcBase* tc) noexcept {
    return collection<CorbaTcField, &CorbaTcField::getFieldType>(tc);
}

Dallowe_ObjectColl* getLabels(CorbaTcBase* tc) noexcept { return collection<CorbaTcEnum, &CorbaTcEnum::getLabels>(tc); }
void setUnPrefix(CorbaTcBase* tc, const char* prefix) noexcept {
    if (CorbaTcEnum* e = as<CorbaTcEnum>(tc)) e->setUnPrefix(prefix);
}
const char* getUnPrefix(CorbaTcBase* tc) noexcept {
    CorbaTcEnum* e = as<CorbaTcEnum>(tc);
    return e ? e->getUnPrefix() : nullptr;
}
int32_t VBgetUnPrefix(CorbaTcBase* tc, char* buffer, int32_t size) noexcept {
    return copyOut(getUnPrefix(tc), buffer, size);
}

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
    if (coll) coll->Add(tc);
}
int32_t TCCount_Object(Dallowe_ObjectColl* coll) noexcept { return coll ? coll->Count() : 0; }
CorbaTcBase* TCItem_Object_inx(Dallowe_ObjectColl* coll, int32_t position) noexcept {
    return coll ? coll->Item(position) : nullptr;
}
CorbaTcBase* TCItem_Object_pKey(Dallowe_ObjectColl* coll, const char* key) noexcept {
    return coll ? coll->Item(key) : nullptr;
}
void TCRemove_Object_inx(Dallowe_ObjectColl* coll, int32_t position) noexcept {
    if (coll) coll->Remove(position);
}
void TCRemove_Object_pKey(Dallowe_ObjectColl* coll, const char* key) noexcept {
    if (coll) coll->Remove(key);
}
