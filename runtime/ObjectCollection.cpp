#include "runtime/ObjectCollection.h"

#include <cstring>
#include <memory>

#include "bases/ObjectBase.h"

namespace {

// Destroying a part destroys its own parts, and so on down: done by recursion, a model read
// from a deep document would need a stack as deep. So while one collection destroys its
// objects, every collection destroyed by them hands its entries to that first one, which
// destroys them in turn: the depth of the stack stays the same at any nesting.
ObjectCollNode* pending = nullptr;
bool destroying = false;

void destroyEntries(ObjectCollNode* entries) {
    if (!entries) return;
    if (destroying) {
        ObjectCollNode* last = entries;
        while (last->next) last = last->next;
        last->next = pending;
        pending = entries;
        return;
    }
    destroying = true;
    pending = entries;
    while (pending) {
        ObjectCollNode* node = pending;
        pending = node->next;
        delete node->object;  // may hand more entries over
        delete node;
    }
    destroying = false;
}

}  // namespace

ObjectCollection::~ObjectCollection() { destroyEntries(list_.release()); }

void ObjectCollection::Add(ObjectBase* object, const char* id, const char* uuid) {
    Add(object, zel::SharedText(id), zel::SharedText(uuid));
}

void ObjectCollection::Add(ObjectBase* object, const zel::SharedText& id, const zel::SharedText& uuid) {
    if (!object) return;
    auto* node = new ObjectCollNode;
    node->object = object;
    node->id = id;
    node->uuid = uuid;
    list_.append(node);
}

ObjectBase* ObjectCollection::Item(int32_t position) const {
    ObjectCollNode* node = list_.at(position);
    return node ? node->object : nullptr;
}

ObjectCollNode* ObjectCollection::nodeWithId(const char* id, ObjectCollNode** prev) const {
    if (!id) return nullptr;
    return list_.find([id](const ObjectCollNode& n) { return n.id.get() && std::strcmp(n.id.get(), id) == 0; }, prev);
}

ObjectBase* ObjectCollection::Item(const char* id) const {
    ObjectCollNode* node = nodeWithId(id, nullptr);
    return node ? node->object : nullptr;
}

bool ObjectCollection::Replace(int32_t position, ObjectBase* object, const char* id, const char* uuid) {
    return Replace(position, object, zel::SharedText(id), zel::SharedText(uuid));
}

bool ObjectCollection::Replace(int32_t position, ObjectBase* object, const zel::SharedText& id,
                               const zel::SharedText& uuid) {
    ObjectCollNode* node = list_.at(position);
    if (!node || !object) return false;
    // The old object goes the way of every destroyed entry; its entry is made before
    // anything changes.
    std::unique_ptr<ObjectCollNode> entry(node->object != object ? new ObjectCollNode : nullptr);
    node->id = id;
    node->uuid = uuid;
    if (entry) entry->object = node->object;
    node->object = object;
    destroyEntries(entry.release());
    return true;
}

ObjectBase* ObjectCollection::take(ObjectCollNode* prev, ObjectCollNode* node) {
    list_.unlink(prev, node);
    ObjectBase* object = node->object;
    delete node;
    return object;
}

void ObjectCollection::Delete(int32_t position) { destroyEntries(list_.unlinkAt(position)); }

void ObjectCollection::Delete(const char* id) {
    ObjectCollNode* prev = nullptr;
    ObjectCollNode* node = nodeWithId(id, &prev);
    if (node) destroyEntries(list_.unlink(prev, node));
}

ObjectBase* ObjectCollection::Remove(int32_t position) {
    ObjectCollNode* node = list_.unlinkAt(position);
    if (!node) return nullptr;
    ObjectBase* object = node->object;
    delete node;
    return object;
}

ObjectBase* ObjectCollection::Remove(const char* id) {
    ObjectCollNode* prev = nullptr;
    ObjectCollNode* node = nodeWithId(id, &prev);
    return node ? take(prev, node) : nullptr;
}

void ObjectCollection::Clear() { list_.clear(); }
