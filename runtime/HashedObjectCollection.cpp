#include "runtime/HashedObjectCollection.h"

#include <cstring>

#include "runtime/ZEL_BaseObj.h"

namespace {
bool sameText(const char* key, const char* text) { return key && std::strcmp(key, text) == 0; }
IndexEntry* nextInBucket(const IndexEntry* entry) { return static_cast<IndexEntry*>(entry->next); }
}  // namespace

HashBucket::~HashBucket() = default;

HashedObjectCollection::~HashedObjectCollection() {
    Clear();
    for (HashBucket*& bucket : buckets_) {
        delete bucket;
        bucket = nullptr;
    }
}

int32_t HashedObjectCollection::Hash(const char* key) {
    uint32_t sum = 0;
    if (key)
        for (uint32_t i = 0; key[i]; ++i) sum += static_cast<uint32_t>(static_cast<unsigned char>(key[i])) << (i % 29);
    return static_cast<int32_t>(sum % bucketCount);
}

void HashedObjectCollection::Add(ObjectBase* object, const char* id, const char* uuid) {
    if (!object || !id) return;
    HashBucket*& bucket = buckets_[Hash(id)];
    if (!bucket) bucket = new HashBucket;

    auto* entry = new IndexEntry;
    entry->object = object;
    entry->id.set(id);
    entry->uuid.set(uuid);
    entry->bucket = bucket;
    entry->index = this;
    entry->next = bucket->first;
    if (bucket->first) bucket->first->prev = entry;
    bucket->first = entry;
    ++bucket->count;
    ++count_;
    auto [slot, added] = byId_.try_emplace(entry->id.get(), IdSlot{entry, 1});
    if (!added) {
        ++slot->second.count;
        makeNewest(slot, entry);
    }

    if (auto* model = dynamic_cast<ZEL_BaseObj*>(object)) {
        entry->model = model;
        entry->nextOfObject = model->indexEntries_;
        if (model->indexEntries_) model->indexEntries_->prevOfObject = entry;
        model->indexEntries_ = entry;
    }
    invalidateCursor();
}

ObjectBase* HashedObjectCollection::Item(const char* id) const {
    if (!id) return nullptr;
    auto slot = byId_.find(id);
    return slot == byId_.end() ? nullptr : slot->second.newest->object;
}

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

bool HashedObjectCollection::Holds(const ZEL_BaseObj* object, const char* id) const {
    if (!object || !id) return false;
    for (const IndexEntry* e = object->indexEntries_; e; e = e->nextOfObject)
        if (e->index == this && sameText(e->id.get(), id)) return true;
    return false;
}

void HashedObjectCollection::Remove(const char* id) {
    if (!id || !*id) return;
    auto slot = byId_.find(id);
    if (slot != byId_.end()) unlink(slot->second.newest);
}

void HashedObjectCollection::Clear() {
    for (HashBucket* bucket : buckets_) {
        if (!bucket) continue;
        while (bucket->first) unlink(bucket->first);
    }
}

void HashedObjectCollection::makeNewest(IdMap::iterator slot, IndexEntry* entry) {
    slot->second.newest = entry;
    // The key must not outlive the text it views: it moves to the new newest entry's text.
    auto node = byId_.extract(slot);
    node.key() = entry->id.get();
    byId_.insert(std::move(node));
}

void HashedObjectCollection::unlink(IndexEntry* entry) {
    auto slot = byId_.find(entry->id.get());
    if (--slot->second.count == 0) {
        byId_.erase(slot);
    } else if (slot->second.newest == entry) {
        // Entries of one id share a bucket, newest first: the next newest comes after it.
        IndexEntry* next = nextInBucket(entry);
        while (!sameText(next->id.get(), entry->id.get())) next = nextInBucket(next);
        makeNewest(slot, next);
    }

    HashBucket* bucket = entry->bucket;
    if (entry->prev) entry->prev->next = entry->next;
    else bucket->first = nextInBucket(entry);
    if (entry->next) nextInBucket(entry)->prev = entry->prev;
    --bucket->count;
    --count_;

    if (ZEL_BaseObj* model = entry->model) {
        if (entry->prevOfObject) entry->prevOfObject->nextOfObject = entry->nextOfObject;
        else model->indexEntries_ = entry->nextOfObject;
        if (entry->nextOfObject) entry->nextOfObject->prevOfObject = entry->prevOfObject;
    }
    invalidateCursor();
    delete entry;
}
