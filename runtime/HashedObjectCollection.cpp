#include "runtime/HashedObjectCollection.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/ZEL_BaseObj.h"

namespace {
// The key may be null, as for an entry without a uuid; the text must not be.
bool sameText(const char* key, const char* text) { return key && std::strcmp(key, text) == 0; }
IndexEntry* nextInBucket(const IndexEntry* entry) { return static_cast<IndexEntry*>(entry->next); }
}  // namespace

// Deletes no entries: the collection has to unlink them before it deletes the bucket.
HashBucket::~HashBucket() = default;

HashedObjectCollection::~HashedObjectCollection() {
    Clear();
    while (waiting_) unlink(waiting_);
    for (HashBucket*& bucket : buckets_) {
        delete bucket;
        bucket = nullptr;
    }
}

// For "ab" the sum is 97 + (98 << 1) = 293, and 293 % 257 gives bucket 36. The sum is unsigned, so
// a long key wraps harmlessly, and a null key gives 0.
int32_t HashedObjectCollection::Hash(const char* key) {
    uint32_t sum = 0;
    if (key)
        for (uint32_t i = 0, shift = 0; key[i]; ++i, shift = shift == 28 ? 0 : shift + 1)  // shift: i % 29
            sum += static_cast<uint32_t>(static_cast<unsigned char>(key[i])) << shift;
    return static_cast<int32_t>(sum % bucketCount);
}

void HashedObjectCollection::Add(ObjectBase* object, const char* id, const char* uuid) {
    if (!object || !id) return;
    auto* model = dynamic_cast<ZEL_BaseObj*>(object);
    // A model object that is the newest entry of this id already (its table was given with
    // setRefTable, which enters it) is not entered twice.
    if (model && Item(id) == object) return;
    // An object entered under its own keys shares their texts.
    zel::SharedText key = model && id == model->storedXid() ? model->sharedXid() : zel::SharedText(id);
    // As with the id, pointers are compared and not texts: an equal text at another address gets a
    // copy of its own.
    zel::SharedText secondKey = model && uuid == model->getUuid() ? model->sharedUuid() : zel::SharedText(uuid);
    add(object, model, key, secondKey);
}

void HashedObjectCollection::Add(ZEL_BaseObj& object) {
    // An object without a stored id is not entered. There is no test for an existing entry here,
    // so a second call enters the object twice.
    if (object.storedXid()) add(&object, &object, object.sharedXid(), object.sharedUuid());
}

void HashedObjectCollection::add(ObjectBase* object, ZEL_BaseObj* model, const zel::SharedText& id,
                                 const zel::SharedText& uuid) {
    HashBucket*& bucket = buckets_[Hash(id.get())];
    if (!bucket) bucket = new HashBucket;
    // Grows before the id is looked up, because slotOf needs a map with at least one empty slot.
    // At 16 slots, 12 ids fit (48 is not above 48); the next add sees 52 > 48 and doubles the map.
    // Bucket, map and entry are all allocated before anything is linked, so a failed allocation
    // leaves the existing entries as they were.
    if ((idCount_ + 1) * 4 > idCapacity_ * 3) growIds();
    IndexEntry* entry = newEntry();

    entry->object = object;
    entry->model = model;
    entry->id = id;
    entry->uuid = uuid;
    entry->index = this;
    entry->next = bucket->first;
    if (bucket->first) bucket->first->prev = entry;
    bucket->first = entry;
    ++bucket->count;
    ++count_;

    const uint32_t hash = idHash(id.get());
    IdSlot& slot = ids_[slotOf(id.get(), hash)];
    if (slot.newest) {
        ++slot.count;
    } else {
        slot.hash = hash;
        slot.count = 1;
        ++idCount_;
    }
    // The slot turns to the new entry even when the id was known, which is what makes the latest
    // addition win a lookup.
    slot.take(entry);

    if (model) {
        entry->nextOfObject = model->indexEntries_;
        model->indexEntries_ = entry;
    }
    invalidateCursor();
}

void HashedObjectCollection::expect(const char* id) const {
    // Only a hint to the processor, with no effect on results. The capacity is tested because the
    // mask means nothing for a map without slots.
    if (id && idCapacity_) __builtin_prefetch(&ids_[idHash(id) & (idCapacity_ - 1)]);
}

ObjectBase* HashedObjectCollection::Item(const char* id) const { return id ? Item(id, idHash(id)) : nullptr; }

// The hash must be the one hashOf gives for this same id, otherwise the probe starts at the wrong
// slot and may miss the entry.
ObjectBase* HashedObjectCollection::Item(const char* id, uint32_t hash) const {
    if (!id || !idCount_) return nullptr;
    const IdSlot& slot = ids_[slotOf(id, hash)];
    return slot.newest ? slot.object : nullptr;
}

ZEL_BaseObj* HashedObjectCollection::modelItem(const char* id) const {
    if (!id || !idCount_) return nullptr;
    const IdSlot& slot = ids_[slotOf(id, idHash(id))];
    // The cast needs no run-time check, since isModel is set only when the entry was added with a
    // model object.
    return slot.newest && slot.isModel ? static_cast<ZEL_BaseObj*>(slot.object) : nullptr;
}

// Uuids have no map, so this walks the buckets until a match and costs time in proportion to the
// number of entries.
ObjectBase* HashedObjectCollection::Item2(const char* uuid) const {
    if (!uuid) return nullptr;
    for (const HashBucket* bucket : buckets_)
        for (const IndexEntry* e = bucket ? bucket->first : nullptr; e; e = nextInBucket(e))
            if (sameText(e->uuid.get(), uuid)) return e->object;
    return nullptr;
}

ObjectBase* HashedObjectCollection::Item(int32_t position) const {
    if (position < 1 || position > count_) return nullptr;
    int32_t at = 0;
    int32_t bucketIndex = -1;
    const IndexEntry* entry = nullptr;
    // Resumes from the last answer when it lies at or before the position; an earlier position
    // starts again at the first bucket. Asking for 1, 2, 3 in turn thus moves one entry each time.
    if (cursorEntry_ && cursorPosition_ <= position) {
        at = cursorPosition_;
        bucketIndex = cursorBucket_;
        entry = cursorEntry_;
    }
    while (at < position) {
        entry = entry ? nextInBucket(entry) : nullptr;
        while (!entry) {
            if (++bucketIndex >= bucketCount) return nullptr;
            const HashBucket* bucket = buckets_[bucketIndex];
            entry = bucket ? bucket->first : nullptr;
        }
        ++at;
    }
    cursorPosition_ = at;
    cursorBucket_ = bucketIndex;
    cursorEntry_ = const_cast<IndexEntry*>(entry);
    return entry->object;
}

// Walks the object's own entries rather than the bucket, so it also finds an entry that a newer
// one under the same id hides from Item.
bool HashedObjectCollection::Holds(const ZEL_BaseObj* object, const char* id) const {
    if (!object || !id) return false;
    for (const IndexEntry* e = object->indexEntries_; e; e = e->nextOfObject)
        if (e->index == this && sameText(e->id.get(), id)) return true;
    return false;
}

void HashedObjectCollection::Remove(const char* id) {
    if (!id || !*id || !idCount_) return;
    const IdSlot& slot = ids_[slotOf(id, idHash(id))];
    if (slot.newest) unlink(slot.newest);
}

void HashedObjectCollection::Clear() {
    // The buckets and the id map stay allocated, ready for new entries.
    for (HashBucket* bucket : buckets_) {
        if (!bucket) continue;
        while (bucket->first) unlink(bucket->first);
    }
}

void HashedObjectCollection::unlink(IndexEntry* entry) {
    const char* id = entry->id.get();
    if (!id) {
        // A wait for an id: only among the waiting.
        if (entry->prev) entry->prev->next = entry->next;
        else waiting_ = nextInBucket(entry);
        if (entry->next) nextInBucket(entry)->prev = entry->prev;
        return forget(entry);
    }
    const uint32_t at = slotOf(id, idHash(id));
    IdSlot& slot = ids_[at];
    if (--slot.count == 0) {
        eraseSlot(at);
    } else if (slot.newest == entry) {
        // Entries of one id share a bucket, newest first: the next newest comes after it.
        IndexEntry* next = nextInBucket(entry);
        while (!sameText(next->id.get(), id)) next = nextInBucket(next);
        slot.take(next);
    }

    HashBucket* bucket = buckets_[Hash(id)];
    if (entry->prev) entry->prev->next = entry->next;
    else bucket->first = nextInBucket(entry);
    if (entry->next) nextInBucket(entry)->prev = entry->prev;
    --bucket->count;
    --count_;
    invalidateCursor();
    forget(entry);
}

void HashedObjectCollection::forget(IndexEntry* entry) {
    if (ZEL_BaseObj* model = entry->model) {
        // An object is in few indexes, its newest entry first: the walk is short.
        IndexEntry** link = &model->indexEntries_;
        while (*link != entry) link = &(*link)->nextOfObject;
        *link = entry->nextOfObject;
    }
    freeEntry(entry);
}

void HashedObjectCollection::await(ZEL_BaseObj& object) {
    for (const IndexEntry* e = object.indexEntries_; e; e = e->nextOfObject)
        if (e->index == this && e->id.isNull()) return;
    IndexEntry* entry = newEntry();
    entry->object = &object;
    entry->model = &object;
    entry->index = this;
    entry->next = waiting_;
    if (waiting_) waiting_->prev = entry;
    waiting_ = entry;
    entry->nextOfObject = object.indexEntries_;
    object.indexEntries_ = entry;
}

IndexEntry* HashedObjectCollection::waitOf(const ZEL_BaseObj& object) {
    for (IndexEntry* e = object.indexEntries_; e; e = e->nextOfObject)
        if (e->id.isNull()) return e;
    return nullptr;
}

// Each object whose table is going takes no table, as setRefTable(nullptr) leaves it (its
// compositions and the values it holds too), so that it is never entered in a table made
// later at the same address; that leaves this index. Objects entered here of another
// table's are only forgotten.
void HashedObjectCollection::releaseObjects() {
    auto release = [this](IndexEntry* entry) {
        ZEL_BaseObj* model = entry->model;
        if (!table_ || !model || model->refTable_ != table_) return unlink(entry);
        model->setRefTable(nullptr);
        model->refTable_ = nullptr;  // even when a class's setRefTable never reached the base's
    };
    while (waiting_) release(waiting_);
    for (HashBucket* bucket : buckets_)
        while (bucket && bucket->first) release(bucket->first);
}

// Does nothing if there was no former id or the text has not changed. Otherwise it covers every
// index that holds the object under the former id, not just that of its own table.
bool HashedObjectCollection::followId(ZEL_BaseObj& object, const char* formerId) {
    if (!formerId || sameText(object.storedXid(), formerId)) return false;
    // Gathered first: entering anew puts entries at the front of the object's chain.
    std::vector<IndexEntry*> former;
    for (IndexEntry* e = object.indexEntries_; e; e = e->nextOfObject)
        if (sameText(e->id.get(), formerId)) former.push_back(e);
    const bool entered = !object.xmiId_.empty();
    bool leftOwnTable = false;
    for (IndexEntry* e : former) {
        HashedObjectCollection* index = e->index;
        ObjectBase* entry = e->object;
        // Copied before unlink, which frees the entry that holds it.
        const zel::SharedText uuid = e->uuid;
        index->unlink(e);
        if (entered) index->add(entry, &object, object.xmiId_, uuid);
        else leftOwnTable = leftOwnTable || (index->table_ && index->table_ == object.getRefTable());
    }
    return leftOwnTable;
}

void HashedObjectCollection::followUuid(ZEL_BaseObj& object, const char* formerUuid) {
    for (IndexEntry* e = object.indexEntries_; e; e = e->nextOfObject) {
        if (e->id.isNull()) continue;  // a wait: under no key
        const char* uuid = e->uuid.get();
        if (uuid == formerUuid || (formerUuid && sameText(uuid, formerUuid))) e->uuid = object.uuid_;
    }
}

void HashedObjectCollection::leaveTable(ZEL_BaseObj& object, const RefTablePtr* table) {
    IndexEntry** link = &object.indexEntries_;
    while (IndexEntry* e = *link) {
        if (e->index->table_ == table) e->index->unlink(e);  // *link is the next entry now
        else link = &e->nextOfObject;
    }
}

// ---- The id map ------------------------------------------------------------------------

// Eight bytes at a time, then mixed so that the low bits (the slot) spread: ids are short,
// and one lookup or prefetch hashes one on every reference written or read.
uint32_t HashedObjectCollection::idHash(const char* id, size_t length) {
    constexpr uint64_t mix = 0xFF51AFD7ED558CCDull;
    // The length goes into the starting value. An id of 11 characters is hashed as characters 0 to
    // 7 and then 3 to 10; one of exactly 8 needs only the first step.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, id + i, 8);
        hash = (hash ^ word) * mix;
        hash ^= hash >> 32;
    }
    if (i < length) {
        // The last eight bytes, overlapping those before; a shorter id byte by byte.
        uint64_t word = 0;
        if (length >= 8) std::memcpy(&word, id + length - 8, 8);
        else
            for (size_t k = 0; k < length; ++k) word |= uint64_t{static_cast<unsigned char>(id[k])} << (8 * k);
        hash = (hash ^ word) * mix;
    }
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return static_cast<uint32_t>(hash);
}

// Needs a map that has been allocated and is not full, for only a match or an empty slot ends the
// loop. Comparing hashes first spares most text comparisons.
uint32_t HashedObjectCollection::slotOf(const char* id, uint32_t hash) const {
    const uint32_t mask = idCapacity_ - 1;
    for (uint32_t at = hash & mask;; at = (at + 1) & mask) {
        const IdSlot& slot = ids_[at];
        if (!slot.newest || (slot.hash == hash && std::strcmp(slot.id, id) == 0)) return at;
    }
}

void HashedObjectCollection::growIds() {
    const uint32_t capacity = idCapacity_ ? idCapacity_ * 2 : 16;
    std::unique_ptr<IdSlot[], FreeSlots> old(newSlots(capacity));
    old.swap(ids_);
    const uint32_t oldCapacity = idCapacity_;
    idCapacity_ = capacity;
    const uint32_t mask = capacity - 1;
    // Each slot stores its hash, so the ids are placed again without being read; they are all
    // different, so the first empty slot will do.
    for (uint32_t i = 0; i < oldCapacity; ++i) {
        if (!old[i].newest) continue;
        uint32_t at = old[i].hash & mask;
        while (ids_[at].newest) at = (at + 1) & mask;
        ids_[at] = old[i];
    }
}

// A map of a large document lies on huge pages where the system grants them: its slots are
// reached at random, and on small pages nearly every one would miss the address cache too.
HashedObjectCollection::IdSlot* HashedObjectCollection::newSlots(uint32_t count) {
    constexpr size_t hugePage = size_t{2} << 20;
    const size_t bytes = size_t{count} * sizeof(IdSlot);
    void* block = nullptr;
    if (bytes >= hugePage) {
        block = std::aligned_alloc(hugePage, bytes);  // a multiple of the page: count is a power of two
        // The result is ignored because the memory is usable with or without huge pages.
        if (block) ::madvise(block, bytes, MADV_HUGEPAGE);
    } else {
        block = std::malloc(bytes);
    }
    if (!block) throw std::bad_alloc();
    std::memset(block, 0, bytes);  // every slot empty
    return static_cast<IdSlot*>(block);
}

// Memory from both malloc and aligned_alloc is released with free.
void HashedObjectCollection::FreeSlots::operator()(IdSlot* slots) const { std::free(slots); }

void HashedObjectCollection::eraseSlot(uint32_t hole) {
    const uint32_t mask = idCapacity_ - 1;
    for (uint32_t next = (hole + 1) & mask; ids_[next].newest; next = (next + 1) & mask) {
        // The slot may move back into the hole unless its own place lies after the hole.
        const uint32_t home = ids_[next].hash & mask;
        // With the hole at 3 and a slot at 5, a home of 3 gives 2 >= 2 and the slot moves back; a
        // home of 4 gives 1 >= 2 and it stays, since a probe from 4 never crosses the hole. The
        // mask keeps the distances right when a run wraps past the end of the map.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            ids_[hole] = ids_[next];
            hole = next;
        }
    }
    // Cleared only after the moves, when the hole has reached its final place; an empty slot
    // earlier in the run would cut off the ids behind it.
    ids_[hole] = IdSlot{};
    --idCount_;
}

// ---- Entries ---------------------------------------------------------------------------

IndexEntry* HashedObjectCollection::newEntry() { return new IndexEntry; }

void HashedObjectCollection::freeEntry(IndexEntry* entry) { delete entry; }
