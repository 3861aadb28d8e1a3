#pragma once

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

// The flat table and lookup functions. A null context or table answers null and changes
// nothing. Lookups search the context's stack from the top, then its archive in the order
// tables were archived; findById and findByUUID find nothing while the stack is empty.
#ifdef __cplusplus
extern "C" {
#endif
QUELLAN_API const char* locateRefTableName(const char* id, ZEL_Context* context);
QUELLAN_API RefTablePtr* locateRefTable(const char* name, ZEL_Context* context);
// Creates a table and pushes it.
QUELLAN_API RefTablePtr* PushRefTable(const char* name, const char* location, ZEL_Context* context);
QUELLAN_API RefTablePtr* CreateRefTable(const char* name, const char* location, ZEL_Context* context);
// Moves the top table into the archive; answers the new top.
QUELLAN_API RefTablePtr* PopRefTable(ZEL_Context* context);
QUELLAN_API RefTablePtr* OverrideRefTableName(RefTablePtr* table, const char* id, const char* documentName);
QUELLAN_API ZEL_BaseObj* findById(const char* id, ZEL_Context* context);
QUELLAN_API ZEL_BaseObj* findByUUID(const char* uuid, ZEL_Context* context);
#ifdef __cplusplus
}  // extern "C"
#endif
