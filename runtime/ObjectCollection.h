#pragma once

#include <cstdint>

#include "runtime/LinkedList.h"
#include "runtime/ObjectCollNode.h"
#include "runtime/QuellanApi.h"

// An owning, ordered list of objects under their id and uuid keys. Positions count from
// 1; a position of 1 or less means the first entry, one above the count none.
class QUELLAN_API ObjectCollection {
public:
    ObjectCollection() = default;
    virtual ~ObjectCollection();  // destroys every object in it
    ObjectCollection(const ObjectCollection&) = delete;
    ObjectCollection& operator=(const ObjectCollection&) = delete;

    // Appends object under copies of the keys (null object ignored).
    void Add(ObjectBase* object, const char* id, const char* uuid);
    // The same under the keys as they are: the texts are shared, not copied.
    QUELLAN_INTERNAL void Add(ObjectBase* object, const zel::SharedText& id, const zel::SharedText& uuid);
    ObjectBase* Item(int32_t position) const;
    // The first entry whose id key is exactly id; null for null.
    ObjectBase* Item(const char* id) const;
    ObjectBase* Item2(const char* id) const { return Item(id); }
    // Destroys the object at position and puts object in its place. False (and nothing
    // changed, object still the caller's) when the position is empty or object is null.
    bool Replace(int32_t position, ObjectBase* object, const char* id, const char* uuid);
    QUELLAN_INTERNAL bool Replace(int32_t position, ObjectBase* object, const zel::SharedText& id,
                                  const zel::SharedText& uuid);
    // Unlinks the entry and destroys its object.
    void Delete(int32_t position);
    void Delete(const char* id);
    // Unlinks the entry and hands its object back to the caller (null when none).
    ObjectBase* Remove(int32_t position);
    ObjectBase* Remove(const char* id);
    // Unlinks every entry without destroying an object.
    void Clear();
    int32_t Count() const { return list_.count(); }

    // The entry at position (by the position rule), or null.
    ObjectCollNode* nodeAt(int32_t position) const { return list_.at(position); }

private:
    ObjectCollNode* nodeWithId(const char* id, ObjectCollNode** prev) const;
    // Unlinks node and answers its object, which the caller takes over.
    ObjectBase* take(ObjectCollNode* prev, ObjectCollNode* node);

    zel::LinkedList<ObjectCollNode> list_;
};
