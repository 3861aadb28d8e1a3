#include "runtime/Containment.h"

#include <unordered_map>
#include <vector>

#include "runtime/ZEL_BaseObj.h"
#include "runtime/ZEL_ObjectColl.h"

namespace zel {

namespace {

// What is known of an object's place: valid while no placed object has moved since.
struct Place {
    int32_t level = 0;  // 0 while it is being worked out
    const ZEL_BaseObj* top = nullptr;
    uint64_t generation = 0;
};

struct Places {
    std::unordered_map<const ZEL_BaseObj*, ZEL_BaseObj*> targetOf;         // placeholder to target
    std::unordered_map<const ZEL_BaseObj*, const ZEL_BaseObj*> standInOf;  // target to placeholder
    std::unordered_map<const ZEL_BaseObj*, Place> known;
    uint64_t generation = 1;
};

Places& places() {
    static auto* all = new Places;
    return *all;
}

// The object the object stands below, and how many levels below it: the owner of its
// composition one level up, or for a target that a placeholder stands in for, the placeholder
// on its level. Null for a top-level object, or one whose holder is not known.
const ZEL_BaseObj* holderOf(const ZEL_BaseObj& object, int32_t& step) {
    if (const ZEL_ObjectColl* collection = object.container()) {
        if (const ZEL_BaseObj* owner = collection->owner()) {
            step = 1;
            return owner;
        }
    }
    if (object.standsInOrFor()) {
        auto standIn = places().standInOf.find(&object);
        if (standIn != places().standInOf.end()) {
            step = 0;
            return standIn->second;
        }
    }
    return nullptr;
}

// The object's place, worked out upward until an object whose place is known (or the top)
// and kept for every object on the way: each object is walked through once until something
// placed moves.
Place placeOf(ZEL_BaseObj& start) {
    Places& all = places();
    struct Step {
        const ZEL_BaseObj* object;
        int32_t step;  // to its holder
    };
    std::vector<Step> path;
    Place above;  // of the holder of the last object on the path; level 0 when it has none
    for (const ZEL_BaseObj* object = &start; object;) {
        Place& place = all.known[object];
        if (place.generation == all.generation) {
            if (place.level > 0) above = place;
            break;  // known, or on the path already: the holders form a loop, cut here
        }
        place = Place{0, nullptr, all.generation};
        const_cast<ZEL_BaseObj*>(object)->markPlaced();
        int32_t step = 0;
        const ZEL_BaseObj* holder = holderOf(*object, step);
        path.push_back({object, step});
        object = holder;
    }
    Place below = above;
    for (auto at = path.rbegin(); at != path.rend(); ++at) {
        if (below.level == 0) {
            below = Place{1, at->object, all.generation};
        } else {
            const int64_t level = static_cast<int64_t>(below.level) + at->step;
            below.level = level > INT32_MAX ? INT32_MAX : static_cast<int32_t>(level);
        }
        all.known[at->object] = below;
    }
    return below;
}

}  // namespace

int32_t levelOfParts(const ZEL_ObjectColl& collection) {
    ZEL_BaseObj* owner = collection.owner();
    if (!owner) return 1;
    const int32_t level = placeOf(*owner).level;
    return level < INT32_MAX ? level + 1 : level;
}

bool mayStandIn(const ZEL_BaseObj& target, const ZEL_ObjectColl& collection, const ZEL_BaseObj& placeholder) {
    if (target.standsInOrFor()) {
        auto standIn = places().standInOf.find(&target);
        if (standIn != places().standInOf.end()) return standIn->second == &placeholder;
    }
    if (target.container()) return false;  // a part of a composition already
    // A top-level object holds the collection when it is the top above it.
    ZEL_BaseObj* owner = collection.owner();
    return !owner || placeOf(*owner).top != &target;
}

void noteStandIn(ZEL_BaseObj& placeholder, ZEL_BaseObj& target) {
    Places& all = places();
    auto known = all.targetOf.find(&placeholder);
    if (known != all.targetOf.end()) {
        if (known->second == &target) return;
        all.standInOf.erase(known->second);
        all.targetOf.erase(known);
    }
    moving(target);
    all.targetOf.emplace(&placeholder, &target);
    all.standInOf[&target] = &placeholder;
    placeholder.markStandIn();
    target.markStandIn();
}

ZEL_BaseObj* standInTarget(const ZEL_BaseObj& placeholder) {
    if (!placeholder.standsInOrFor()) return nullptr;
    auto target = places().targetOf.find(&placeholder);
    return target == places().targetOf.end() ? nullptr : target->second;
}

void placesChanged() { ++places().generation; }

void forgetPlace(const ZEL_BaseObj& object) {
    Places& all = places();
    all.known.erase(&object);
    auto target = all.targetOf.find(&object);
    if (target != all.targetOf.end()) {
        all.standInOf.erase(target->second);
        all.targetOf.erase(target);
    }
    auto standIn = all.standInOf.find(&object);
    if (standIn != all.standInOf.end()) {
        all.targetOf.erase(standIn->second);
        all.standInOf.erase(standIn);
    }
    // Objects placed below it, or standing in its place, stand elsewhere now.
    placesChanged();
}

}  // namespace zel
