/*
 * Wraps each member in a list entry that owns it, so deleting an entry destroys its member too.
 */
#include "runtime/SimpleCollection.h"

#include "runtime/SimpleCollMembers.h"

SimpleCollection::Entry::~Entry() { delete member; }

SimpleCollection::~SimpleCollection() = default;

void SimpleCollection::Add(SimpleCollMemberBase* member) {
    if (member) list_.append(new Entry(member));
}

SimpleCollMemberBase* SimpleCollection::Item(int32_t position) const {
    Entry* entry = list_.at(position);
    return entry ? entry->member : nullptr;
}

// Past the end there is no entry to unlink, and deleting null does nothing.
void SimpleCollection::Remove(int32_t position) { delete list_.unlinkAt(position); }
