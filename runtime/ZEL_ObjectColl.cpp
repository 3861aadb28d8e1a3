#include "runtime/ZEL_ObjectColl.h"

#include "runtime/Containment.h"
#include "runtime/ModelFrame.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"

// The collection is given model objects only, so its entries convert back.
ZEL_BaseObj* ZEL_ObjectColl::asModel(ObjectBase* object) { return static_cast<ZEL_BaseObj*>(object); }

namespace {
bool isPending(const SimpleXLink* link) { return link && link->getState() == SimpleXLink::linkPending; }
bool isLink(const SimpleXLink* link) {
    return link && (link->getState() == SimpleXLink::linkPending || link->getState() == SimpleXLink::linkRefused);
}
}  // namespace

void ZEL_ObjectColl::Add(ZEL_BaseObj* object) {
    if (!object) return;
    object->stopAwaitingId();
    object->getXid();  // made now if it has none
    Body& body = body_.made();
    body.items.Add(object, object->sharedXid(), object->sharedUuid());
    zel::moving(*object);
    object->container_ = this;
    enterObject(body.table, *object);
    ModelFrame::shareTable(*object, body.table);
}

// A model built before it was given a table is entered, parts and all, when it is given one.
void ZEL_ObjectColl::SetRefTable(RefTablePtr* table) {
    body_.setTable(table);
    Body* body = body_.body();
    if (!table || !body) return;
    for (const ObjectCollNode* node = body->items.nodeAt(1); node; node = node->next) {
        ZEL_BaseObj* part = asModel(node->object);
        if (!part->getRefTable()) part->setRefTable(table);
    }
}

ZEL_BaseObj* ZEL_ObjectColl::Item(int32_t position) {
    ZEL_BaseObj* object = ItemTransparent(position);
    if (!object) return nullptr;
    SimpleXLink* link = object->existingLink();
    switch (link ? link->getState() : SimpleXLink::linkNone) {
        case SimpleXLink::linkNone:
            return object;
        case SimpleXLink::linkPending:
            return resolvePlaceholder(position, object);
        case SimpleXLink::linkRefused:
            return object;
        default:
            link->clear();
            return object;
    }
}

ZEL_BaseObj* ZEL_ObjectColl::ItemTransparent(int32_t position) const {
    Body* body = body_.body();
    return body ? asModel(body->items.Item(position)) : nullptr;
}

bool ZEL_ObjectColl::IsPresent(int32_t position) const {
    ZEL_BaseObj* object = ItemTransparent(position);
    return object && !isPending(object->existingLink());
}

const char* ZEL_ObjectColl::Item_URL(int32_t position) const {
    ZEL_BaseObj* object = ItemTransparent(position);
    if (!object || !isLink(object->existingLink())) return nullptr;
    return object->existingLink()->getURL();
}

ZEL_BaseObj* ZEL_ObjectColl::Item(const char* id) const {
    Body* body = body_.body();
    return body ? asModel(body->items.Item(id)) : nullptr;
}

void ZEL_ObjectColl::Delete(int32_t position) {
    if (Body* body = body_.body()) body->items.Delete(position);
}

void ZEL_ObjectColl::Delete(const char* id) {
    if (Body* body = body_.body()) body->items.Delete(id);
}

ZEL_BaseObj* ZEL_ObjectColl::Remove(int32_t position) {
    Body* body = body_.body();
    return body ? released(asModel(body->items.Remove(position))) : nullptr;
}

ZEL_BaseObj* ZEL_ObjectColl::Remove(const char* id) {
    Body* body = body_.body();
    return body ? released(asModel(body->items.Remove(id))) : nullptr;
}

ZEL_BaseObj* ZEL_ObjectColl::released(ZEL_BaseObj* object) {
    if (object && object->container_ == this) {
        zel::moving(*object);
        object->container_ = nullptr;
    }
    return object;
}

void ZEL_ObjectColl::replace(int32_t position, ZEL_BaseObj* object) {
    body_.made().items.Replace(position, object, object->sharedXid(), object->sharedUuid());
    zel::moving(*object);
    object->container_ = this;
}

void ZEL_ObjectColl::partsPlaced() const {
    for (const ObjectCollNode* node = nodeAt(1); node; node = node->next) {
        if (asModel(node->object)->isPlaced()) {
            zel::placesChanged();
            return;
        }
    }
}
