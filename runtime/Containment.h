#pragma once

// Where a part stands in the tree of objects that hold it, for the resolution of links: a
// link must never make an object a part of itself or of one of its own parts, and the objects
// it brings in must nest no deeper than the readers allow. Internal to the library.
//
// A part knows the collection that holds it; a collection knows its owner once a reader has
// filled it. A placeholder whose target was already loaded elsewhere stands in for it: the
// target then counts as a part of the placeholder's owner too.

#include <cstdint>

class ZEL_BaseObj;
class ZEL_ObjectColl;

namespace zel {

// Whether target is the owner of the collection, or holds it through any chain of parts
// and stand-ins: then answering target from the collection would close a cycle.
bool holdsCollection(const ZEL_BaseObj& target, const ZEL_ObjectColl& collection);

// The level of an object at a position of the collection: its owner's level plus one, a
// top-level owner (or one whose own holder is not known) being at level 1.
int32_t levelOfParts(const ZEL_ObjectColl& collection);

// Records that placeholder now stands in for target, which some other collection holds.
void noteStandIn(ZEL_BaseObj& placeholder, ZEL_BaseObj& target);

// Forgets every stand-in that involves the object (being destroyed).
void forgetStandIns(const ZEL_BaseObj& object);

}  // namespace zel
