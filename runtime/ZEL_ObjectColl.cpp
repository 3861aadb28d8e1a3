#include "runtime/ZEL_ObjectColl.h"

#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"

// The collection is given model objects only, so its entries convert back.
ZEL_BaseObj* ZEL_ObjectColl::asModel(ObjectBase* object) { return static_cast<ZEL_BaseObj*>(object); }

void ZEL_ObjectColl::Add(ZEL_BaseObj* object) {
    if (!object) return;
    items_.Add(object, object->getXid(), object->getUuid());
    enterObject(table_, *object);
    object->setRefTable(table_);
}

ZEL_BaseObj* ZEL_ObjectColl::Item(int32_t position) {
    ZEL_BaseObj* object = ItemTransparent(position);
    if (!object) return nullptr;
    SimpleXLink& link = object->getXLink();
    switch (link.getState()) {
        case SimpleXLink::linkNone:
            return object;
        case SimpleXLink::linkPending:
            return resolvePlaceholder(position, object);
        default:
            link.clear();
            return object;
    }
}

ZEL_BaseObj* ZEL_ObjectColl::ItemTransparent(int32_t position) const { return asModel(items_.Item(position)); }

bool ZEL_ObjectColl::IsPresent(int32_t position) const {
    ZEL_BaseObj* object = ItemTransparent(position);
    return object && object->getXLink().getState() != SimpleXLink::linkPending;
}

const char* ZEL_ObjectColl::Item_URL(int32_t position) const {
    ZEL_BaseObj* object = ItemTransparent(position);
    if (!object || object->getXLink().getState() != SimpleXLink::linkPending) return nullptr;
    return object->getXLink().getURL();
}

ZEL_BaseObj* ZEL_ObjectColl::Item(const char* id) const { return asModel(items_.Item(id)); }

void ZEL_ObjectColl::Delete(int32_t position) { items_.Delete(position); }
void ZEL_ObjectColl::Delete(const char* id) { items_.Delete(id); }
ZEL_BaseObj* ZEL_ObjectColl::Remove(int32_t position) { return asModel(items_.Remove(position)); }
ZEL_BaseObj* ZEL_ObjectColl::Remove(const char* id) { return asModel(items_.Remove(id)); }
