#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

// The flat interface of the model object base. A null object does nothing and answers 0
// or null. The VB forms answer the length of the text (0 when there is none) and, for a
// non-null buffer and a positive size, copy as strncpy does: at most size bytes, the rest
// padded with NULs, no terminator when the text fills the buffer.
#ifdef __cplusplus
extern "C" {
#endif
QUELLAN_API void setXid(ZEL_BaseObj* object, const char* id);
QUELLAN_API void setExtensionID(ZEL_BaseObj* object, const char* id);
QUELLAN_API void setQualifiedName(ZEL_BaseObj* object, const char* name);
QUELLAN_API void setUuid(ZEL_BaseObj* object, const char* uuid);
QUELLAN_API const char* getXid(ZEL_BaseObj* object);
QUELLAN_API const char* getExtensionID(ZEL_BaseObj* object);
QUELLAN_API const char* getQualifiedName(ZEL_BaseObj* object);
QUELLAN_API const char* getUuid(ZEL_BaseObj* object);
QUELLAN_API const char* getClassType(ZEL_BaseObj* object);
QUELLAN_API void setToolIndex(ZEL_BaseObj* object, int32_t index);
QUELLAN_API int32_t getToolIndex(ZEL_BaseObj* object);
QUELLAN_API void setToolObject(ZEL_BaseObj* object, ZEL_ToolObject* tool);
// Adds a reference that the caller releases.
QUELLAN_API ZEL_ToolObject* getToolObject(ZEL_BaseObj* object);
QUELLAN_API void setToolPointer(ZEL_BaseObj* object, ZEL_ToolBase* tool);
QUELLAN_API ZEL_ToolBase* getToolPointer(ZEL_BaseObj* object);
QUELLAN_API int16_t isA(ZEL_BaseObj* object, const char* className);
QUELLAN_API void setRefTable(ZEL_BaseObj* object, RefTablePtr* table);
QUELLAN_API int32_t VBgetXid(ZEL_BaseObj* object, char* buffer, int32_t size);
QUELLAN_API int32_t VBgetClassType(ZEL_BaseObj* object, char* buffer, int32_t size);
QUELLAN_API int32_t VBgetExtensionID(ZEL_BaseObj* object, char* buffer, int32_t size);
QUELLAN_API int32_t VBgetQualifiedName(ZEL_BaseObj* object, char* buffer, int32_t size);
QUELLAN_API int32_t VBgetUuid(ZEL_BaseObj* object, char* buffer, int32_t size);
#ifdef __cplusplus
}  // extern "C"
#endif
