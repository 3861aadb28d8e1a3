#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/ObjectCollNode.h"
#include "runtime/QuellanApi.h"

class HashedObjectCollection;
class HashBucket;
class RefTablePtr;
class ZEL_BaseObj;

// An entry of the index. It is also chained to the other entries that name the same
// model object, so that the object leaves every index when it is destroyed. An entry
// without an id is a model object's wait for one: it is in no bucket.
struct IndexEntry : ObjectCollNode {
    IndexEntry* prev = nullptr;  // in the bucket, or among the waiting
    HashedObjectCollection* index = nullptr;
    ZEL_BaseObj* model = nullptr;  // the object as a model object (null for other objects)
    IndexEntry* nextOfObject = nullptr;
};

// One bucket of the index; new entries go to the front.
class QUELLAN_API HashBucket {
public:
    HashBucket() = default;
    virtual ~HashBucket();
    HashBucket(const HashBucket&) = delete;
    HashBucket& operator=(const HashBucket&) = delete;

    int32_t count = 0;
    IndexEntry* first = nullptr;
};

// The objects of one document by XMI id (hashed into 257 buckets) and by UUID. It indexes
// objects and never owns them: clearing or destroying it deletes no object. Beside the
// buckets, whose order positions and UUID searches follow, a flat map keeps the newest entry
// of each id, so that a lookup by id does not walk a bucket that grows with the document.
class QUELLAN_API HashedObjectCollection {
public:
    static constexpr int32_t bucketCount = 257;

    HashedObjectCollection() = default;
    ~HashedObjectCollection();
    HashedObjectCollection(const HashedObjectCollection&) = delete;
    HashedObjectCollection& operator=(const HashedObjectCollection&) = delete;

    // Enters object under copies of the keys, at the front of the id's bucket. A null
    // object or a null id is ignored, and so is a model object that is the newest entry of
    // that id already; a null uuid stays null.
    void Add(ObjectBase* object, const char* id, const char* uuid);
    // The same for a model object under its own stored keys, which the entry shares.
    QUELLAN_INTERNAL void Add(ZEL_BaseObj& object);
    // A reader that will enter an object under this id soon (at the object's end tag) says so
    // at its start tag: the id's place in the map, far apart in memory from the last one's in
    // a large document, is fetched while the object's content is read.
    QUELLAN_INTERNAL void expect(const char* id) const;
    // The entry added last under exactly this id; null for null or no match.
    ObjectBase* Item(const char* id) const;
    // The same for an id whose hash (hashOf) is known already, so that a writer that keeps
    // answers by id hashes it once.
    QUELLAN_INTERNAL ObjectBase* Item(const char* id, uint32_t hash) const;
    QUELLAN_INTERNAL static uint32_t hashOf(const char* id, size_t length) { return idHash(id, length); }
    // The same as a model object (null when it is none), as a dynamic_cast of Item would give.
    QUELLAN_INTERNAL ZEL_BaseObj* modelItem(const char* id) const;
    // The first entry with exactly this uuid, buckets in order, each from its front.
    ObjectBase* Item2(const char* uuid) const;
    // 1-based over the buckets in order; null below 1 or above the count.
    ObjectBase* Item(int32_t position) const;
    // Whether the object is entered here under exactly this id.
    bool Holds(const ZEL_BaseObj* object, const char* id) const;
    // Takes out the first entry with this id (the object lives on); nothing for null or "".
    void Remove(const char* id);
    int32_t Count() const { return count_; }
    // Forgets every entry; no object is deleted. Objects that wait for an id to be entered
    // (see await) go on waiting.
    void Clear();

    // The bucket a key falls into.
    static int32_t Hash(const char* key);

private:
    friend class ZEL_BaseObj;
    friend class RefTablePtr;  // sets table_

    // What a model object's own id or uuid becomes, the entries under its former text follow
    // it: under the new id an entry is entered anew (as the newest of that id; none for a
    // null or empty id), under the new uuid it keeps its place. followId answers whether the
    // object left the index of its own table for want of an id.
    static bool followId(ZEL_BaseObj& object, const char* formerId);
    static void followUuid(ZEL_BaseObj& object, const char* formerUuid);
    // Takes the object out of the index of that table (if it is in it), its wait for an id
    // there included. Only the object's entries, which point at live indexes, are looked at.
    static void leaveTable(ZEL_BaseObj& object, const RefTablePtr* table);
    // A model object given this index's table while it has no id waits here to be entered
    // once it has one. Found by no key or position, the wait ends with the index: an object
    // never waits for a table that is gone.
    void await(ZEL_BaseObj& object);
    // The object's wait for an id, in whichever index it waits (null when it waits in none).
    static IndexEntry* waitOf(const ZEL_BaseObj& object);
    // Gives every object whose table this index's table is no table (its setRefTable(nullptr),
    // which takes it out), and forgets every other entry and wait: the table is going.
    void releaseObjects();

    // The entries of one id: the newest (the first of them in its bucket), its object and
    // id text (so that a lookup reads the slot and the text, not the entry too), how many,
    // and the id's hash. An empty slot has no newest entry.
    struct IdSlot {
        IndexEntry* newest;
        ObjectBase* object;
        const char* id;
        uint32_t hash;
        uint32_t count : 31;
        uint32_t isModel : 1;  // the object is a model object (the entry's model)
        void take(IndexEntry* entry) {
            newest = entry;
            object = entry->object;
            id = entry->id.get();
            isModel = entry->model != nullptr;
        }
    };

    void add(ObjectBase* object, ZEL_BaseObj* model, const zel::SharedText& id, const zel::SharedText& uuid);
    void unlink(IndexEntry* entry);
    // Takes the entry out of its object's chain and frees it.
    void forget(IndexEntry* entry);
    void invalidateCursor() const { cursorEntry_ = nullptr; }

    // The id map: open addressing, probed linearly, at most three quarters full.
    static uint32_t idHash(const char* id) { return idHash(id, std::strlen(id)); }
    static uint32_t idHash(const char* id, size_t length);
    // The slot of the id, or the empty slot where it would go.
    uint32_t slotOf(const char* id, uint32_t hash) const;
    void growIds();
    // Empties a slot, moving the slots after it back so that every id stays reachable.
    void eraseSlot(uint32_t slot);

    IndexEntry* newEntry();
    void freeEntry(IndexEntry* entry);

    struct FreeSlots {
        void operator()(IdSlot* slots) const;
    };
    static IdSlot* newSlots(uint32_t count);

    HashBucket* buckets_[bucketCount] = {};
    IndexEntry* waiting_ = nullptr;  // the objects that wait for an id, chained through prev and next
    RefTablePtr* table_ = nullptr;  // the table whose index this is (null for one on its own)
    std::unique_ptr<IdSlot[], FreeSlots> ids_;
    uint32_t idCapacity_ = 0;  // 0 or a power of two
    uint32_t idCount_ = 0;
    int32_t count_ = 0;
    // Where the last positional lookup ended, so that a walk by position stays linear.
    mutable int32_t cursorPosition_ = 0;
    mutable int32_t cursorBucket_ = 0;
    mutable IndexEntry* cursorEntry_ = nullptr;
};
