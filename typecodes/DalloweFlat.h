#pragma once

// The flat interface of libdallowe, for clients that cannot use its classes. Every
// function takes the type code (or collection) first, except export, which takes the
// stream first. A null handle, or a type code that is not of the class a function names,
// makes a getter answer 0 or null, a buffer form answer 0 without touching the buffer and
// a setter do nothing. Texts that getters answer stay owned by the type code.
//
// The buffer forms (VB...) answer the full length of the text in bytes (0 when there is
// none) and, when the buffer is given and the size is positive, copy at most size bytes,
// filling the rest with NUL bytes; a text of size bytes or more is cut, unterminated.

#include <stdbool.h>
#include <stdint.h>

#include "typecodes/DalloweApi.h"
#include "typecodes/DalloweFactory.h"
#include "typecodes/DalloweHandles.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Any type code ----------------------------------------------------------------
DALLOWE_API void setTk_value(CorbaTcBase* tc, int32_t kind) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getTk_value(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
DALLOWE_API void setTcName(CorbaTcBase* tc, const char* name) DALLOWE_NOEXCEPT;
DALLOWE_API const char* getTcName(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
DALLOWE_API void setTcId(CorbaTcBase* tc, const char* id) DALLOWE_NOEXCEPT;
DALLOWE_API const char* getTcId(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
DALLOWE_API const char* TCgetClassType(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
DALLOWE_API void setToolObjectTC(CorbaTcBase* tc, void* object) DALLOWE_NOEXCEPT;
DALLOWE_API void* getToolObjectTC(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
// The type code owns the tool and destroys the one it held before.
DALLOWE_API void setToolPointerTC(CorbaTcBase* tc, DalloweToolBase* tool) DALLOWE_NOEXCEPT;
DALLOWE_API DalloweToolBase* getToolPointerTC(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
// False for a null class name.
DALLOWE_API bool TCisA(CorbaTcBase* tc, const char* className) DALLOWE_NOEXCEPT;
// A new text allocated with malloc: the caller frees it with free(). Null when none.
DALLOWE_API char* toString(CorbaTcBase* tc) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t VBgetTcName(CorbaTcBase* tc, char* buffer, int32_t size) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t VBgetTcId(CorbaTcBase* tc, char* buffer, int32_t size) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t TCVBgetClassType(CorbaTcBase* tc, char* buffer, int32_t size) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t VBtoString(CorbaTcBase* tc, char* buffer, int32_t size) DALLOWE_NOEXCEPT;
// Writes the type code at indentation 0 when both are given. Exported as "export", a C++
// keyword, and called dalloweExport from C and C++. The runtime exports a function of that
// name too (xmiExport): a program binds both declarations to the one that the loader finds
// first, the runtime's in a program that links the runtime (every program that writes or
// reads documents). Such a program takes this one from dlsym(handle, "export") on this
// library's handle.
DALLOWE_API void dalloweExport(DalloweOstream* out, CorbaTcBase* tc) DALLOWE_NOEXCEPT __asm__("export");

// ---- Constructed kinds --------------------------------------------------------------
DALLOWE_API Dallowe_ObjectColl* getAliased(CorbaTcBase* alias) DALLOWE_NOEXCEPT;
DALLOWE_API void setTcLength_CorbaTcArray(CorbaTcBase* array, int32_t length) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getTcLength_CorbaTcArray(CorbaTcBase* array) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getArrayType(CorbaTcBase* array) DALLOWE_NOEXCEPT;
DALLOWE_API void setTcLength_CorbaTcSequence(CorbaTcBase* sequence, int32_t length) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getTcLength_CorbaTcSequence(CorbaTcBase* sequence) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getItemType(CorbaTcBase* sequence) DALLOWE_NOEXCEPT;
DALLOWE_API void setTcLength(CorbaTcBase* string, int32_t length) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getTcLength(CorbaTcBase* string) DALLOWE_NOEXCEPT;
DALLOWE_API void setTcLength_CorbaTcWstring(CorbaTcBase* wstring, int32_t length) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getTcLength_CorbaTcWstring(CorbaTcBase* wstring) DALLOWE_NOEXCEPT;
DALLOWE_API void setMember_count(CorbaTcBase* structure, int32_t count) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getMember_count(CorbaTcBase* structure) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getMembers(CorbaTcBase* structure) DALLOWE_NOEXCEPT;
DALLOWE_API void setMember_count_CorbaTcExcept(CorbaTcBase* exception, int32_t count) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t getMember_count_CorbaTcExcept(CorbaTcBase* exception) DALLOWE_NOEXCEPT;
// The exception's embedded member field.
DALLOWE_API CorbaTcBase* getMembers_CorbaTcExcept(CorbaTcBase* exception) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getFieldType(CorbaTcBase* field) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getLabels(CorbaTcBase* enumeration) DALLOWE_NOEXCEPT;
DALLOWE_API void setUnPrefix(CorbaTcBase* enumeration, const char* prefix) DALLOWE_NOEXCEPT;
DALLOWE_API const char* getUnPrefix(CorbaTcBase* enumeration) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t VBgetUnPrefix(CorbaTcBase* enumeration, char* buffer, int32_t size) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getDiscriminator(CorbaTcBase* union_) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getMembers2(CorbaTcBase* union_) DALLOWE_NOEXCEPT;
DALLOWE_API Dallowe_ObjectColl* getUnionType(CorbaTcBase* member) DALLOWE_NOEXCEPT;

// ---- Collections --------------------------------------------------------------------
// Does nothing for a type code that a collection or an enclosing type code already owns.
DALLOWE_API void TCAdd_Object(Dallowe_ObjectColl* coll, CorbaTcBase* tc) DALLOWE_NOEXCEPT;
DALLOWE_API int32_t TCCount_Object(Dallowe_ObjectColl* coll) DALLOWE_NOEXCEPT;
DALLOWE_API CorbaTcBase* TCItem_Object_inx(Dallowe_ObjectColl* coll, int32_t position) DALLOWE_NOEXCEPT;
DALLOWE_API CorbaTcBase* TCItem_Object_pKey(Dallowe_ObjectColl* coll, const char* key) DALLOWE_NOEXCEPT;
// These destroy the member removed.
DALLOWE_API void TCRemove_Object_inx(Dallowe_ObjectColl* coll, int32_t position) DALLOWE_NOEXCEPT;
DALLOWE_API void TCRemove_Object_pKey(Dallowe_ObjectColl* coll, const char* key) DALLOWE_NOEXCEPT;

#ifdef __cplusplus
}  // extern "C"
#endif
