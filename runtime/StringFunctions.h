#pragma once

#include <stdint.h>

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

// The flat interface of the string values. A null string does nothing and answers 0 or
// null; a function with two strings acts only when both are given. Strings answered by
// Create, LCase, Left, Right and Mid are new: the caller destroys them.
#ifdef __cplusplus
extern "C" {
#endif
QUELLAN_API ZEL_String* CreateString(const char* text);
QUELLAN_API void DestroyString(ZEL_String* s);
QUELLAN_API void SetString(ZEL_String* s, const char* text);
QUELLAN_API void CopyString(ZEL_String* s, ZEL_String* other);
QUELLAN_API const char* GetString(ZEL_String* s);
// The length; copies as the VB functions of the object base.
QUELLAN_API int32_t GetStringVB(ZEL_String* s, char* buffer, int32_t size);
QUELLAN_API ZEL_String* LCase(ZEL_String* s);
QUELLAN_API void ZEL_toUpper(ZEL_String* s);
QUELLAN_API ZEL_String* Left(ZEL_String* s, int32_t n);
QUELLAN_API ZEL_String* Right(ZEL_String* s, int32_t n);
QUELLAN_API ZEL_String* Mid(ZEL_String* s, int32_t start, int32_t count);
QUELLAN_API int32_t Len(ZEL_String* s);
QUELLAN_API void AppendString(ZEL_String* s, ZEL_String* other);
QUELLAN_API void AppendChars(ZEL_String* s, const char* text);
QUELLAN_API int16_t Contains(ZEL_String* s, ZEL_String* other);

QUELLAN_API ZEL_WString* CreateWString(const XMLCh* text);
QUELLAN_API void DestroyWString(ZEL_WString* s);
QUELLAN_API void SetWString(ZEL_WString* s, const XMLCh* text);
QUELLAN_API void CopyWString(ZEL_WString* s, ZEL_WString* other);
QUELLAN_API const XMLCh* GetWString(ZEL_WString* s);
// The text as narrow text: with a buffer and a positive size the number of bytes copied
// (a NUL follows when there is room); otherwise the length the whole text needs.
QUELLAN_API int32_t GetWStringVB(ZEL_WString* s, char* buffer, int32_t size);
QUELLAN_API ZEL_WString* LCaseW(ZEL_WString* s);
QUELLAN_API void ZEL_toUpperW(ZEL_WString* s);
QUELLAN_API ZEL_WString* LeftW(ZEL_WString* s, int32_t n);
QUELLAN_API ZEL_WString* RightW(ZEL_WString* s, int32_t n);
QUELLAN_API ZEL_WString* MidW(ZEL_WString* s, int32_t start, int32_t count);
QUELLAN_API int32_t LenW(ZEL_WString* s);
QUELLAN_API void AppendWString(ZEL_WString* s, ZEL_WString* other);
QUELLAN_API void AppendWChars(ZEL_WString* s, const XMLCh* text);
QUELLAN_API void AppendWCharsA(ZEL_WString* s, const char* text);
QUELLAN_API int16_t ContainsW(ZEL_WString* s, ZEL_WString* other);
#ifdef __cplusplus
}  // extern "C"
#endif
