#pragma once

#include "runtime/QuellanApi.h"
#include "runtime/QuellanHandles.h"

#ifdef __cplusplus
extern "C" {
#endif
// The object a reference names. One that a table of the collection's context already holds
// is answered at once; otherwise an "href=" reference (a link into another document, read
// from the folder of the collection's table) is followed: the object is made through the
// context from the element found there, given the collection's table, read, added to the
// collection and answered. Null when the collection is null or has no table, for a null
// reference, and when nothing is found or read.
QUELLAN_API ZEL_BaseObj* findBySimpleXLink(const char* reference, ZEL_ObjectColl* collection);
#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus
// ---- Internal to the library --------------------------------------------------------------
class LinkTarget;

// The object of a followed link: made through the context from the element's tag, given the
// table and read from the element (with the path the link formed as its location), and
// recorded as made from it (LinkedObjects.h). Null, with nothing left behind, when the
// context knows no such tag or the object cannot read it.
ZEL_BaseObj* readLinkedObject(const LinkTarget& target, const char* path, ZEL_Context& context, RefTablePtr* table);

// The object that the table of a document holds under the id, or else the uuid (either may
// be null or empty); null for a null table.
ZEL_BaseObj* objectOfDocument(RefTablePtr* documentTable, const char* id, const char* uuid);

// The object already made from the element a link found: made from it by an earlier link,
// or held by the table of its document under the element's id or uuid. Null when none is.
ZEL_BaseObj* objectOfElement(const LinkTarget& target, RefTablePtr* documentTable);
#endif
