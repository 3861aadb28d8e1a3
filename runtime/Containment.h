#pragma once

// Where a part stands in the tree of objects that hold it, for the resolution of links: a
// link must never make an object a part of a second owner, of itself or of one of its own
// parts, and the objects it brings in must nest no deeper than the readers allow. Internal
// to the library.
//
// A part knows the collection that holds it; a collection knows its owner once a reader has
// filled it. A placeholder may stand in for a top-level object that no composition holds:
// the object then stands where the placeholder stands, below the placeholder's owner. What
// is known of an object's place is kept until an object that it was worked out through
// moves, so that finding it costs the same at any depth.

#include <cstdint>

#include "runtime/ZEL_BaseObj.h"

class ZEL_ObjectColl;

namespace zel {

// The level of an object at a position of the collection: its owner's level plus one, a
// top-level owner (or one whose own holder is not known) being at level 1.
int32_t levelOfParts(const ZEL_ObjectColl& collection);

// Whether the placeholder, a part of the collection, may stand in for target, an object
// already made: only when target is a top-level object that no composition holds and no
// other placeholder stands in for, and that does not hold the collection itself.
bool mayStandIn(const ZEL_BaseObj& target, const ZEL_ObjectColl& collection, const ZEL_BaseObj& placeholder);

// Records that placeholder now stands in for target.
void noteStandIn(ZEL_BaseObj& placeholder, ZEL_BaseObj& target);

// The target the placeholder stands in for, while both live; null when none.
ZEL_BaseObj* standInTarget(const ZEL_BaseObj& placeholder);

// An object placed before changed its holder (a composition took it or gave it back, or its
// composition learned its owner): what is known of places is worked out again.
void placesChanged();

// Tells that the object changes its holder now; cheap for an object never placed.
inline void moving(const ZEL_BaseObj& object) {
    if (object.isPlaced()) placesChanged();
}

// Forgets the place and every stand-in that involves the object (being destroyed).
void forgetPlace(const ZEL_BaseObj& object);

}  // namespace zel
