/*
 * Gives reference collections a flat interface and gathers the objects of one type from the tables
 * of a context. The plain wrappers pass each call on, and a null collection does nothing or
 * answers 0 or null. ZELfindAllByType makes a new collection that the caller must destroy, with
 * either of the two delete functions.
 */
#include "runtime/BufferCopy.h"
#include "runtime/CollectionFunctions.h"
#include <cstring>

#include "runtime/RefTablePtr.h"
#include "runtime/SearchOrder.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"
#include "runtime/ZEL_ReferenceColl.h"

void AddRefTo(ZEL_ReferenceColl* collection, const char* reference) {
    if (collection) collection->AddRefTo(reference);
}
void RemoveRefTo(ZEL_ReferenceColl* collection, const char* reference) {
    if (collection) collection->RemoveRefTo(reference);
}
void RemoveRefAt(ZEL_ReferenceColl* collection, int32_t position) {
    if (collection) collection->RemoveRefAt(position);
}
ZEL_BaseObj* ReferencedItem(ZEL_ReferenceColl* collection, int32_t position) {
    return collection ? collection->ReferencedItem(position) : nullptr;
}
int32_t ReferenceIndex(ZEL_ReferenceColl* collection, const char* reference) {
    return collection ? collection->ReferenceIndex(reference) : 0;
}
const char* ItemRef(ZEL_ReferenceColl* collection, int32_t position) {
    return collection ? collection->ItemRef(position) : nullptr;
}
int32_t Count_Reference(ZEL_ReferenceColl* collection) { return collection ? collection->Count() : 0; }
// Going through ItemRef turns a null collection into a null text, so copyToBuffer has just one
// missing case to deal with.
int32_t VBItemRef(ZEL_ReferenceColl* collection, int32_t position, char* buffer, int32_t size) {
    return zel::copyToBuffer(ItemRef(collection, position), buffer, size);
}
void DestroyReferenceColl(ZEL_ReferenceColl* collection) { delete collection; }
void ZELdeleteReferenceColl(ZEL_ReferenceColl* collection) { delete collection; }

ZEL_ReferenceColl* ZELfindAllByType(const char* typeName, int16_t includeSubtypes, ZEL_Context* context) {
    // A null context is the one case answered with null. A missing type name or an empty stack
    // gives an empty collection, which the caller still has to destroy.
    if (!context) return nullptr;
    auto* found = new ZEL_ReferenceColl;
    found->SetRefTable(context->GetRefTable());
    if (!typeName || !*typeName || !context->GetRefTable()) return found;
    auto matches = [&](ZEL_BaseObj& object) {
        // A nonzero includeSubtypes leaves the decision to isA; zero demands the exact class name,
        // upper and lower case included.
        if (includeSubtypes) return object.isA(typeName);
        const char* type = object.getClassType();
        return type && std::strcmp(type, typeName) == 0;
    };
    zel::findTable(*context, [&](RefTablePtr& table) {
        const HashedObjectCollection& objects = table.getObjects();
        // Positions run from 1 to Count(), so a table of three objects is read at 1, 2 and 3.
        for (int32_t position = 1; position <= objects.Count(); ++position) {
            auto* object = dynamic_cast<ZEL_BaseObj*>(objects.Item(position));
            if (object && matches(*object)) found->AddRefTo(object);
        }
        // False keeps the walk going through the whole stack and archive, unlike the lookups by
        // id, which stop at the first hit. An object entered in two tables is therefore handed to
        // AddRefTo twice.
        return false;
    });
    return found;
}
