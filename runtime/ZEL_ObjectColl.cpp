#include "runtime/ZEL_ObjectColl.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/Containment.h"
#include "runtime/ModelFrame.h"
#include "runtime/RefTablePtr.h"
#include "runtime/ZEL_BaseObj.h"

// The collection is given model objects only, so its entries convert back.
ZEL_BaseObj* ZEL_ObjectColl::asModel(ObjectBase* object) { return static_cast<ZEL_BaseObj*>(object); }

namespace {
bool isPending(const SimpleXLink* link) { return link && link->getState() == SimpleXLink::linkPending; }

// Giving a part a table gives its own parts the table, and so on down: done by recursion, a
// deep model would need a stack as deep (as destroying one would, ObjectCollection.cpp). So
// while one collection hands its parts a table, every collection reached through them puts
// the parts it hands on in that collection's list, which hands them over in turn, in the
// order recursion would: the depth of the stack stays the same at any nesting.
struct Handover {
    ZEL_BaseObj* part;
    RefTablePtr* table;
};
std::vector<Handover>* handovers = nullptr;

bool isLink(const SimpleXLink* link) {
    return link && (link->getState() == SimpleXLink::linkPending || link->getState() == SimpleXLink::linkRefused);
}
}  // namespace

void ZEL_ObjectColl::Add(ZEL_BaseObj* object) {
    if (!object) return;
    Body& body = body_.made();
    // An object that another table's composition held is of this one's document now.
    object->takenInto(body.table);
    object->getXid();  // made now if it has none
    body.items.Add(object, object->sharedXid(), object->sharedUuid());
    zel::moving(*object);
    object->container_ = this;
    enterObject(body.table, *object);
    ModelFrame::shareTable(*object, body.table);
}

// The parts of the owner's document go where it goes: a model built before it was given a
// table is entered, parts and all, when it is given one, and one given another table takes
// along the parts that shared its former one (and theirs, through their own setRefTable). A
// part of another document keeps its table; given none, every part keeps its own.
void ZEL_ObjectColl::SetRefTable(RefTablePtr* table) {
    const RefTablePtr* former = GetRefTable();
    body_.setTable(table);
    Body* body = body_.body();
    if (!table || !body) return;
    std::vector<Handover> mine;
    std::vector<Handover>& pending = handovers ? *handovers : mine;
    const size_t first = pending.size();
    for (const ObjectCollNode* node = body->items.nodeAt(1); node; node = node->next) {
        ZEL_BaseObj* part = asModel(node->object);
        const RefTablePtr* own = part->getRefTable();
        if (own != table && (!own || own == former)) pending.push_back({part, table});
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());  // taken from the back
    if (handovers || mine.empty()) return;
    struct Handing {
        explicit Handing(std::vector<Handover>& list) { handovers = &list; }
        ~Handing() { handovers = nullptr; }
    } handing(mine);
    while (!mine.empty()) {
        const Handover next = mine.back();
        mine.pop_back();
        next.part->setRefTable(next.table);  // may put more parts in the list
    }
}

ZEL_BaseObj* ZEL_ObjectColl::Item(int32_t position) {
    ZEL_BaseObj* object = ItemTransparent(position);
    if (!object) return nullptr;
    SimpleXLink* link = object->existingLink();
    switch (link ? link->getState() : SimpleXLink::linkNone) {
        case SimpleXLink::linkNone:
        case SimpleXLink::linkRefused:  // kept as read, never followed again
            return object;
        case SimpleXLink::linkPending:
            return resolvePlaceholder(position, object);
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
