/*
 * Keeps references as prefixed text and looks up the object behind one only when ReferencedItem is
 * asked. Adding, inserting, removing and searching by text share one prefix rule, so "a1" and
 * "anid=a1" name the same entry. Adding makes the list when it is needed; removing and searching
 * do not.
 */
#include "runtime/ZEL_ReferenceColl.h"

#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/References.h"
#include "runtime/ZEL_BaseObj.h"

namespace {
// The prefix that normalizes a reference text: none when it has one already.
const char* prefixFor(const char* reference) { return zel::hasReferencePrefix(reference) ? "" : "anid="; }

// The id a reference to the object names (made now when it has none); null when there is
// nothing to add.
const char* idOf(ZEL_BaseObj* object) {
    // A null object and an empty id both come back as null, so callers need one test before they
    // touch the list.
    if (!object) return nullptr;
    const char* id = object->getXid();
    return *id ? id : nullptr;
}
}  // namespace

ZEL_ReferenceColl::~ZEL_ReferenceColl() = default;

std::string ZEL_ReferenceColl::normalize(const char* reference) {
    if (!reference) return std::string();
    return prefixFor(reference) + std::string(reference);
}

void ZEL_ReferenceColl::AddRefTo(const char* reference) {
    // Prefix and text go in separately, so no joined string is built here.
    if (reference) body_.made().references.AddJoined(prefixFor(reference), reference);
}

void ZEL_ReferenceColl::AddRefTo(ZEL_BaseObj* object) {
    if (const char* id = idOf(object)) body_.made().references.AddJoined("anid=", id);
}

void ZEL_ReferenceColl::InsertRefTo(const char* reference, int32_t position) {
    if (reference) body_.made().references.AddJoinedAt(prefixFor(reference), reference, position);
}

void ZEL_ReferenceColl::InsertRefTo(ZEL_BaseObj* object, int32_t position) {
    if (const char* id = idOf(object)) body_.made().references.AddJoinedAt("anid=", id, position);
}

void ZEL_ReferenceColl::RemoveRefTo(const char* reference) {
    if (Body* body = body_.body(); body && reference) body->references.Remove(normalize(reference).c_str());
}

int32_t ZEL_ReferenceColl::ReferenceIndex(const char* reference) const {
    Body* body = body_.body();
    if (!reference) return -1;
    // -1 stands for a null text and for a collection with no list yet.
    return body ? body->references.IndexOf(normalize(reference).c_str()) : -1;
}

ZEL_BaseObj* ZEL_ReferenceColl::ReferencedItem(int32_t position) const {
    const char* reference = ItemRef(position);
    RefTablePtr* table = GetRefTable();
    if (!reference || !*reference || !table) return nullptr;
    // The result is not kept here: each call resolves the text again in the table's context.
    return ResolveReference(reference, table->getContext());
}
