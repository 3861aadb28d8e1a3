/*
 * Tracks which objects hold which, so that resolving a link can neither close a cycle nor lose
 * count of depth. Two process-wide maps mirror each other: each placeholder has one target, and a
 * target may have several placeholders. noteStandIn and forgetStandIns change both maps together,
 * while holdsCollection and levelOfParts only read them as they climb from a collection's owner to
 * its holders.
 */
#include "runtime/Containment.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_ObjectColl.h"

namespace zel {

namespace {

// Placeholder to target, and target to its placeholders; few, as only loaded targets count.
std::unordered_map<const ZEL_BaseObj*, const ZEL_BaseObj*>& targets() {
    // Allocated once and never deleted, so objects destroyed during program exit can still reach
    // it.
    static auto* map = new std::unordered_map<const ZEL_BaseObj*, const ZEL_BaseObj*>;
    return *map;
}
std::unordered_multimap<const ZEL_BaseObj*, const ZEL_BaseObj*>& standIns() {
    static auto* map = new std::unordered_multimap<const ZEL_BaseObj*, const ZEL_BaseObj*>;
    return *map;
}

const ZEL_BaseObj* ownerOf(const ZEL_BaseObj& part) {
    const ZEL_ObjectColl* collection = part.container();
    return collection ? collection->owner() : nullptr;
}

// Several placeholders may share the target, so the pair is searched for; noteStandIn keeps each
// pair once, so one erase is enough.
void eraseStandIn(const ZEL_BaseObj* target, const ZEL_BaseObj* placeholder) {
    auto range = standIns().equal_range(target);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == placeholder) {
            standIns().erase(it);
            return;
        }
    }
}

}  // namespace

bool holdsCollection(const ZEL_BaseObj& target, const ZEL_ObjectColl& collection) {
    const ZEL_BaseObj* start = collection.owner();
    if (!start) return false;
    // Upward from the collection's owner, through the holders and the stand-ins of each.
    std::vector<const ZEL_BaseObj*> todo{start};
    // Each object is queued at most once, which ends the walk even if the holders already form a
    // loop.
    std::unordered_set<const ZEL_BaseObj*> seen{start};
    while (!todo.empty()) {
        const ZEL_BaseObj* object = todo.back();
        todo.pop_back();
        if (object == &target) return true;
        auto visit = [&](const ZEL_BaseObj* holder) {
            if (holder && seen.insert(holder).second) todo.push_back(holder);
        };
        visit(ownerOf(*object));
        // Example: A holds T, and a placeholder in B stands in for T. From a collection owned by T
        // the walk reaches both A and B.
        if (object->standsInOrFor()) {
            auto range = standIns().equal_range(object);
            for (auto it = range.first; it != range.second; ++it) visit(ownerOf(*it->second));
        }
    }
    return false;
}

int32_t levelOfParts(const ZEL_ObjectColl& collection) {
    // No owner gives 1, an owner without a holder gives 2, and an owner held by one further object
    // gives 3.
    int32_t level = 1;
    std::unordered_set<const ZEL_BaseObj*> seen;
    for (const ZEL_BaseObj* object = collection.owner(); object && seen.insert(object).second;) {
        if (level < INT32_MAX) ++level;
        const ZEL_BaseObj* holder = ownerOf(*object);
        if (!holder && object->standsInOrFor()) {
            auto standIn = standIns().find(object);
            if (standIn != standIns().end()) holder = ownerOf(*standIn->second);
        }
        object = holder;
    }
    return level;
}

void noteStandIn(ZEL_BaseObj& placeholder, ZEL_BaseObj& target) {
    auto known = targets().find(&placeholder);
    if (known != targets().end()) {
        // Repeating a pair changes nothing; a new target first removes the old pair from both
        // maps.
        if (known->second == &target) return;
        eraseStandIn(known->second, &placeholder);
        targets().erase(known);
    }
    targets().emplace(&placeholder, &target);
    standIns().emplace(&target, &placeholder);
    placeholder.markStandIn();
    target.markStandIn();
}

void forgetStandIns(const ZEL_BaseObj& object) {
    auto known = targets().find(&object);
    if (known != targets().end()) {
        eraseStandIn(known->second, &object);
        targets().erase(known);
    }
    auto range = standIns().equal_range(&object);
    // The object may also be a target: its placeholders leave targets() while the range is still
    // valid, and only then is the range erased.
    for (auto it = range.first; it != range.second; ++it) targets().erase(it->second);
    standIns().erase(range.first, range.second);
}

}  // namespace zel
