/*
 * Offers the methods of the two string classes as plain functions, the narrow set first and the
 * wide set after it in the same order. Apart from the Create functions, each deals with a null
 * string before it reaches the object. A result that is itself a string comes back from the method
 * as a temporary, and copyOf moves it to the heap so that it can be handed out as a pointer.
 */
#include "runtime/StringFunctions.h"

#include "runtime/BufferCopy.h"
#include "runtime/ZEL_String.h"
#include "runtime/ZEL_WString.h"

namespace {
// The flat functions of both string kinds, written once.
template <typename S>
S* copyOf(S&& value) {
    // The callers pass temporaries, so S is the plain class and not a reference. The parameter has
    // a name and is therefore an lvalue here; without std::move the text would be copied instead
    // of moved.
    return new S(std::move(value));
}
}  // namespace

ZEL_String* CreateString(const char* text) { return new ZEL_String(text); }
// Deleting null does nothing, so no test is needed.
void DestroyString(ZEL_String* s) { delete s; }
void SetString(ZEL_String* s, const char* text) {
    if (s) s->setData(text);
}
void CopyString(ZEL_String* s, ZEL_String* other) {
    if (s && other) s->copyData(*other);
}
const char* GetString(ZEL_String* s) { return s ? s->getData() : nullptr; }
// A null string is passed on as null text, so copyToBuffer settles the answer for it; GetWStringVB
// answers 0 itself.
int32_t GetStringVB(ZEL_String* s, char* buffer, int32_t size) {
    return zel::copyToBuffer(GetString(s), buffer, size);
}
ZEL_String* LCase(ZEL_String* s) { return s ? copyOf(s->LCase()) : nullptr; }
void ZEL_toUpper(ZEL_String* s) {
    if (s) s->toUpper();
}
ZEL_String* Left(ZEL_String* s, int32_t n) { return s ? copyOf(s->Left(n)) : nullptr; }
ZEL_String* Right(ZEL_String* s, int32_t n) { return s ? copyOf(s->Right(n)) : nullptr; }
ZEL_String* Mid(ZEL_String* s, int32_t start, int32_t count) { return s ? copyOf(s->Mid(start, count)) : nullptr; }
int32_t Len(ZEL_String* s) { return s ? s->Len() : 0; }
void AppendString(ZEL_String* s, ZEL_String* other) {
    if (s && other) s->Append(*other);
}
void AppendChars(ZEL_String* s, const char* text) {
    if (s) s->Append(text);
}
// The tests run from left to right, so neither pointer is dereferenced before it is known to be
// set. A missing string on either side counts as not contained.
int16_t Contains(ZEL_String* s, ZEL_String* other) { return s && other && s->Contains(*other) ? 1 : 0; }

ZEL_WString* CreateWString(const XMLCh* text) { return new ZEL_WString(text); }
void DestroyWString(ZEL_WString* s) { delete s; }
void SetWString(ZEL_WString* s, const XMLCh* text) {
    if (s) s->setData(text);
}
void CopyWString(ZEL_WString* s, ZEL_WString* other) {
    if (s && other) s->copyData(*other);
}
const XMLCh* GetWString(ZEL_WString* s) { return s ? s->getData() : nullptr; }
int32_t GetWStringVB(ZEL_WString* s, char* buffer, int32_t size) {
    return s ? zel::copyWideToBuffer(s->getData(), buffer, size) : 0;
}
ZEL_WString* LCaseW(ZEL_WString* s) { return s ? copyOf(s->LCase()) : nullptr; }
void ZEL_toUpperW(ZEL_WString* s) {
    if (s) s->toUpper();
}
ZEL_WString* LeftW(ZEL_WString* s, int32_t n) { return s ? copyOf(s->Left(n)) : nullptr; }
ZEL_WString* RightW(ZEL_WString* s, int32_t n) { return s ? copyOf(s->Right(n)) : nullptr; }
ZEL_WString* MidW(ZEL_WString* s, int32_t start, int32_t count) { return s ? copyOf(s->Mid(start, count)) : nullptr; }
int32_t LenW(ZEL_WString* s) { return s ? s->Len() : 0; }
void AppendWString(ZEL_WString* s, ZEL_WString* other) {
    if (s && other) s->Append(*other);
}
void AppendWChars(ZEL_WString* s, const XMLCh* text) {
    if (s) s->Append(text);
}
// The one appending function of the wide set that takes narrow text; it needs AppendA, where
// AppendWChars uses Append.
void AppendWCharsA(ZEL_WString* s, const char* text) {
    if (s) s->AppendA(text);
}
int16_t ContainsW(ZEL_WString* s, ZEL_WString* other) { return s && other && s->Contains(*other) ? 1 : 0; }
