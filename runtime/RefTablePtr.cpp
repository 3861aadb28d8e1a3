/*
 * Keeps two singly linked chains: a table owns its overrides, which map an id to a document name,
 * and an archive owns the tables added to it. Overrides are searched from the head; tables are
 * appended through last_, so they stay in archiving order.
 */
#include "runtime/RefTablePtr.h"

#include <cstring>

#include "runtime/ZEL_BaseObj.h"

OverrideItem::OverrideItem(const char* id, const char* documentName) : id_(id), documentName_(documentName) {}

OverrideItem::~OverrideItem() {
    // Iteratively, so that a long chain cannot exhaust the stack.
    OverrideItem* item = next_;
    while (item) {
        OverrideItem* after = item->next_;
        // Detached first, so the nested destructor finds no chain and returns at once.
        item->next_ = nullptr;
        delete item;
        item = after;
    }
}

RefTablePtr::RefTablePtr() { objects_.table_ = this; }

// No object keeps the address of a table that is gone.
RefTablePtr::~RefTablePtr() {
    objects_.releaseObjects();
    delete overrides_;
    destroyChain(next_);
}

void RefTablePtr::destroyChain(RefTablePtr* first) {
    while (first) {
        RefTablePtr* after = first->next_;
        first->next_ = nullptr;
        delete first;
        first = after;
    }
}

const char* RefTablePtr::GetOverride(const char* id) const {
    if (!id) return nullptr;
    for (const OverrideItem* item = overrides_; item; item = item->next_)
        if (std::strcmp(item->getId(), id) == 0) return item->getDocumentName();
    return nullptr;
}

// Keeps at most one entry per id: setting "a" to "x", then to "y", unlinks the "x" entry and puts
// "y" at the head. A null argument changes nothing.
void RefTablePtr::setOverride(const char* id, const char* documentName) {
    if (!id || !documentName) return;
    for (OverrideItem** link = &overrides_; *link; link = &(*link)->next_) {
        if (std::strcmp((*link)->getId(), id) == 0) {
            OverrideItem* old = *link;
            *link = old->next_;
            // Without this, deleting old would destroy the entries after it, which are still
            // linked.
            old->next_ = nullptr;
            delete old;
            break;
        }
    }
    auto* item = new OverrideItem(id, documentName);
    item->next_ = overrides_;
    overrides_ = item;
}

RefTableArchive::~RefTableArchive() { RefTablePtr::destroyChain(first_); }

void RefTableArchive::AddToArchive(RefTablePtr* table) {
    if (!table) return;
    table->next_ = nullptr;
    if (last_) last_->next_ = table;
    else first_ = table;
    last_ = table;
}

// Objects with a null or empty id are skipped, as are those already held under it.
void enterObject(RefTablePtr* table, ZEL_BaseObj& object) {
    const char* id = object.storedXid();
    if (!table || !id || !*id || table->getObjects().Holds(&object, id)) return;
    table->getObjects().Add(object);
}
