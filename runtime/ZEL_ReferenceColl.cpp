#include "runtime/ZEL_ReferenceColl.h"

#include "runtime/RefTablePtr.h"
#include "runtime/ReferencePrefix.h"
#include "runtime/References.h"
#include "runtime/ZEL_BaseObj.h"

namespace {
// "anid=" + the object's id (made now when it has none); "" when there is nothing to add.
std::string referenceTo(ZEL_BaseObj* object) {
    if (!object) return std::string();
    const char* id = object->getXid();
    return *id ? std::string("anid=") + id : std::string();
}
}  // namespace

ZEL_ReferenceColl::~ZEL_ReferenceColl() = default;

std::string ZEL_ReferenceColl::normalize(const char* reference) {
    if (!reference) return std::string();
    if (zel::hasReferencePrefix(reference)) return reference;
    return std::string("anid=") + reference;
}

void ZEL_ReferenceColl::AddRefTo(const char* reference) {
    if (reference) references_.Add(normalize(reference).c_str());
}

void ZEL_ReferenceColl::AddRefTo(ZEL_BaseObj* object) {
    std::string reference = referenceTo(object);
    if (!reference.empty()) references_.Add(reference.c_str());
}

void ZEL_ReferenceColl::InsertRefTo(const char* reference, int32_t position) {
    if (reference) references_.AddAt(normalize(reference).c_str(), position);
}

void ZEL_ReferenceColl::InsertRefTo(ZEL_BaseObj* object, int32_t position) {
    std::string reference = referenceTo(object);
    if (!reference.empty()) references_.AddAt(reference.c_str(), position);
}

void ZEL_ReferenceColl::RemoveRefTo(const char* reference) {
    if (reference) references_.Remove(normalize(reference).c_str());
}

int32_t ZEL_ReferenceColl::ReferenceIndex(const char* reference) const {
    return reference ? references_.IndexOf(normalize(reference).c_str()) : -1;
}

ZEL_BaseObj* ZEL_ReferenceColl::ReferencedItem(int32_t position) const {
    const char* reference = references_.Item(position);
    if (!reference || !*reference || !table_) return nullptr;
    return ResolveReference(reference, table_->getContext());
}
