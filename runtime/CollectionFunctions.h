#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"
#include "runtime/SimpleScalarKinds.h"
#ifdef __cplusplus
#include "runtime/SimpleCollMembers.h"
#endif

// The flat interface of the collections. A null collection or member does nothing and
// answers 0 or null; booleans are 1 or 0. VB forms copy as those of the object base.
#ifdef __cplusplus
extern "C" {
#endif
QUELLAN_API void Add_Object(ZEL_ObjectColl* collection, ZEL_BaseObj* object);
QUELLAN_API ZEL_BaseObj* Item_Object_inx(ZEL_ObjectColl* collection, int32_t position);
QUELLAN_API ZEL_BaseObj* Item_Object_pKey(ZEL_ObjectColl* collection, const char* id);
QUELLAN_API ZEL_BaseObj* Item_Object_pKey2(ZEL_ObjectColl* collection, const char* id);
QUELLAN_API ZEL_BaseObj* ItemTransparent_Object_inx(ZEL_ObjectColl* collection, int32_t position);
QUELLAN_API int16_t IsPresent_Object_inx(ZEL_ObjectColl* collection, int32_t position);
QUELLAN_API const char* Item_URL_inx(ZEL_ObjectColl* collection, int32_t position);
QUELLAN_API int32_t VBItem_URL_inx(ZEL_ObjectColl* collection, int32_t position, char* buffer, int32_t size);
QUELLAN_API int32_t Count_Object(ZEL_ObjectColl* collection);
QUELLAN_API void Delete_Object_inx(ZEL_ObjectColl* collection, int32_t position);
QUELLAN_API void Delete_Object_pKey(ZEL_ObjectColl* collection, const char* id);
// Hand the part back; the caller owns it.
QUELLAN_API ZEL_BaseObj* Remove_Object_inx(ZEL_ObjectColl* collection, int32_t position);
QUELLAN_API ZEL_BaseObj* Remove_Object_pKey(ZEL_ObjectColl* collection, const char* id);

QUELLAN_API void AddRefTo(ZEL_ReferenceColl* collection, const char* reference);
QUELLAN_API void RemoveRefTo(ZEL_ReferenceColl* collection, const char* reference);
QUELLAN_API void RemoveRefAt(ZEL_ReferenceColl* collection, int32_t position);
QUELLAN_API ZEL_BaseObj* ReferencedItem(ZEL_ReferenceColl* collection, int32_t position);
QUELLAN_API int32_t ReferenceIndex(ZEL_ReferenceColl* collection, const char* reference);
QUELLAN_API const char* ItemRef(ZEL_ReferenceColl* collection, int32_t position);
QUELLAN_API int32_t Count_Reference(ZEL_ReferenceColl* collection);
QUELLAN_API int32_t VBItemRef(ZEL_ReferenceColl* collection, int32_t position, char* buffer, int32_t size);
QUELLAN_API void DestroyReferenceColl(ZEL_ReferenceColl* collection);
QUELLAN_API void ZELdeleteReferenceColl(ZEL_ReferenceColl* collection);
// A new collection of "anid=" references to every object of the type in the context's
// tables, in search order; the caller destroys it with ZELdeleteReferenceColl.
QUELLAN_API ZEL_ReferenceColl* ZELfindAllByType(const char* typeName, int16_t includeSubtypes, ZEL_Context* context);

QUELLAN_API void Add_Simple(ZEL_SimpleColl* collection, SimpleCollMemberBase* member);
QUELLAN_API void Remove_Simple(ZEL_SimpleColl* collection, int32_t position);
QUELLAN_API SimpleCollMemberBase* Item_Simple(ZEL_SimpleColl* collection, int32_t position);
QUELLAN_API int32_t Count_Simple(ZEL_SimpleColl* collection);
QUELLAN_API void DestroySimpleColl(ZEL_SimpleColl* collection);

// New members: CreateSimple_Int .. CreateSimple_UShort. The getters answer the value of a
// member that holds that kind's type, and 0 for any other member.
#define ZEL_DECLARE_SIMPLE_SCALAR(name, kind, Param, Held)                  \
    QUELLAN_API SimpleCollMemberBase* CreateSimple_##name(Param value); \
    QUELLAN_API Param GetSimple_##name(SimpleCollMemberBase* member);
ZEL_SIMPLE_SCALAR_KINDS(ZEL_DECLARE_SIMPLE_SCALAR)
#undef ZEL_DECLARE_SIMPLE_SCALAR

QUELLAN_API SimpleCollMemberBase* CreateSimple_String(const char* text);
QUELLAN_API SimpleCollMemberBase* CreateSimple_WString(const XMLCh* text);
QUELLAN_API SimpleCollMemberBase* CreateSimple_WStringVB(const char* text);
QUELLAN_API SimpleCollMemberBase* CreateSimple_ZEL_String(ZEL_String* value);
QUELLAN_API SimpleCollMemberBase* CreateSimple_ZEL_WString(ZEL_WString* value);
// A new member that owns the any.
QUELLAN_API SimpleCollMemberBase* CreateSimple_Any(CORBA_Any* any);
// The member's own value (null for a member of another kind).
QUELLAN_API const char* GetSimple_String(SimpleCollMemberBase* member);
QUELLAN_API const XMLCh* GetSimple_WString(SimpleCollMemberBase* member);
QUELLAN_API ZEL_String* GetSimple_ZEL_String(SimpleCollMemberBase* member);
QUELLAN_API ZEL_WString* GetSimple_ZEL_WString(SimpleCollMemberBase* member);
// The any a member of tag 15 holds, or is (an any is a member of its own).
QUELLAN_API CORBA_Any* GetSimple_Any(SimpleCollMemberBase* member);
QUELLAN_API int32_t VBGetSimple_String(SimpleCollMemberBase* member, char* buffer, int32_t size);
// The wide text as narrow text: 0 without text; with a buffer and a positive size the
// number of bytes copied (a NUL follows when there is room), else the length needed.
QUELLAN_API int32_t VBGetSimple_WString(SimpleCollMemberBase* member, char* buffer, int32_t size);
#ifdef __cplusplus
}  // extern "C"
#endif
