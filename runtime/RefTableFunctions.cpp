/*
 * Passes the flat table calls on to the context and looks objects up by id or uuid across its
 * tables. Both lookups share findInTables, which checks the key and the stack once and leaves the
 * choice of index to a small lambda. A table popped here moves to the archive, so its objects can
 * still be found as long as some table is on the stack.
 */
#include "runtime/RefTableFunctions.h"

#include "runtime/RefTablePtr.h"
#include "runtime/SearchOrder.h"
#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_Context.h"

namespace {

// Lookups by id and uuid find nothing while the stack is empty, archive or not.
template <typename Lookup>
ZEL_BaseObj* findInTables(const char* key, ZEL_Context* context, Lookup lookup) {
    if (!key || !*key || !context || !context->GetRefTable()) return nullptr;
    ZEL_BaseObj* found = nullptr;
    // Answering true ends the walk, so a key held by two tables gives the object of the one
    // searched first.
    zel::findTable(*context, [&](RefTablePtr& table) {
        found = lookup(table.getObjects(), key);
        return found != nullptr;
    });
    return found;
}

}  // namespace

const char* locateRefTableName(const char* id, ZEL_Context* context) {
    return context ? context->locateRefTableName(id) : nullptr;
}

RefTablePtr* locateRefTable(const char* name, ZEL_Context* context) {
    return context ? context->locateRefTable(name) : nullptr;
}

RefTablePtr* PushRefTable(const char* name, const char* location, ZEL_Context* context) {
    if (!context) return nullptr;
    RefTablePtr* table = context->CreateRefTable(name, location);
    context->PushRefTable(table);
    return table;
}

RefTablePtr* CreateRefTable(const char* name, const char* location, ZEL_Context* context) {
    return context ? context->CreateRefTable(name, location) : nullptr;
}

RefTablePtr* PopRefTable(ZEL_Context* context) {
    if (!context) return nullptr;
    RefTablePtr* table = context->PopRefTable();
    // Null therefore has two meanings for the caller: there was nothing to pop, or the table just
    // popped was the last.
    if (!table) return nullptr;
    context->archive().AddToArchive(table);
    return context->GetRefTable();
}

RefTablePtr* OverrideRefTableName(RefTablePtr* table, const char* id, const char* documentName) {
    if (table) table->setOverride(id, documentName);
    return table;
}

ZEL_BaseObj* findById(const char* id, ZEL_Context* context) {
    return findInTables(id, context, [](const HashedObjectCollection& objects, const char* key) { return objects.modelItem(key); });
}

ZEL_BaseObj* findByUUID(const char* uuid, ZEL_Context* context) {
    return findInTables(uuid, context, [](const HashedObjectCollection& objects, const char* key) {
        // An entry that is not a model object becomes null here, and the search goes on with the
        // next table.
        return dynamic_cast<ZEL_BaseObj*>(objects.Item2(key));
    });
}
