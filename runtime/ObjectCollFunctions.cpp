/*
 * Free functions over an object collection that test the collection pointer for null and then pass
 * position, id or object on unchecked, leaving their rules to the collection. On a null
 * collection, lookups give null, counts and tests give 0, and changes do nothing, so a caller
 * can't tell a missing collection from a missing entry.
 */
#include "runtime/BufferCopy.h"
#include "runtime/CollectionFunctions.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_ObjectColl.h"

// With a null collection nothing takes the object over, and no result says so: it is still the
// caller's.
void Add_Object(ZEL_ObjectColl* collection, ZEL_BaseObj* object) {
    if (collection) collection->Add(object);
}
ZEL_BaseObj* Item_Object_inx(ZEL_ObjectColl* collection, int32_t position) {
    return collection ? collection->Item(position) : nullptr;
}
ZEL_BaseObj* Item_Object_pKey(ZEL_ObjectColl* collection, const char* id) {
    return collection ? collection->Item(id) : nullptr;
}
ZEL_BaseObj* Item_Object_pKey2(ZEL_ObjectColl* collection, const char* id) {
    return collection ? collection->Item2(id) : nullptr;
}
ZEL_BaseObj* ItemTransparent_Object_inx(ZEL_ObjectColl* collection, int32_t position) {
    return collection ? collection->ItemTransparent(position) : nullptr;
}
// Narrows the answer to exactly 1 or 0; && binds before ?:, so a null collection gives 0 too.
int16_t IsPresent_Object_inx(ZEL_ObjectColl* collection, int32_t position) {
    return collection && collection->IsPresent(position) ? 1 : 0;
}
const char* Item_URL_inx(ZEL_ObjectColl* collection, int32_t position) {
    return collection ? collection->Item_URL(position) : nullptr;
}
// Needs no null test of its own: for a null collection Item_URL_inx gives null, and copyToBuffer
// receives that as the text.
int32_t VBItem_URL_inx(ZEL_ObjectColl* collection, int32_t position, char* buffer, int32_t size) {
    return zel::copyToBuffer(Item_URL_inx(collection, position), buffer, size);
}
int32_t Count_Object(ZEL_ObjectColl* collection) { return collection ? collection->Count() : 0; }
void Delete_Object_inx(ZEL_ObjectColl* collection, int32_t position) {
    if (collection) collection->Delete(position);
}
void Delete_Object_pKey(ZEL_ObjectColl* collection, const char* id) {
    if (collection) collection->Delete(id);
}
ZEL_BaseObj* Remove_Object_inx(ZEL_ObjectColl* collection, int32_t position) {
    return collection ? collection->Remove(position) : nullptr;
}
ZEL_BaseObj* Remove_Object_pKey(ZEL_ObjectColl* collection, const char* id) {
    return collection ? collection->Remove(id) : nullptr;
}
