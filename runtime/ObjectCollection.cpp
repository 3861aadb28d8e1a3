#include "runtime/ObjectCollection.h"

#include <cstring>

#include "bases/ObjectBase.h"

ObjectCollection::~ObjectCollection() {
    for (ObjectCollNode* node = list_.first(); node; node = node->next) {
        delete node->object;
        node->object = nullptr;
    }
}

void ObjectCollection::Add(ObjectBase* object, const char* id, const char* uuid) {
    if (!object) return;
    auto* node = new ObjectCollNode;
    node->object = object;
    node->id.set(id);
    node->uuid.set(uuid);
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
    ObjectCollNode* node = list_.at(position);
    if (!node || !object) return false;
    ObjectBase* old = node->object;
    node->object = object;
    node->id.set(id);
    node->uuid.set(uuid);
    if (old != object) delete old;
    return true;
}

ObjectBase* ObjectCollection::take(ObjectCollNode* prev, ObjectCollNode* node) {
    list_.unlink(prev, node);
    ObjectBase* object = node->object;
    delete node;
    return object;
}

void ObjectCollection::Delete(int32_t position) { delete Remove(position); }

void ObjectCollection::Delete(const char* id) { delete Remove(id); }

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
