/*
 * Stores owned type codes in order, each beside the id it had when it was added. Three records
 * must stay in step: the list entry, the type code's holder_ pointer and, for a member with an id,
 * its place in the registry. Add fills them in; detach and clear undo them before anything is
 * deleted, so no record is left pointing at a destroyed type code.
 */
#include "typecodes/Dallowe_ObjectColl.h"

#include <cstring>
#include <string>
#include <vector>

#include "typecodes/CorbaTcBase.h"
#include "typecodes/DalloweAccess.h"
#include "typecodes/TypeCodeRegistry.h"

namespace {
constexpr size_t kNone = static_cast<size_t>(-1);
}

struct TypeCodeList {
    struct Entry {
        CorbaTcBase* tc;
        std::string key;  // the id when the type code was added; "" when it had none
    };
    std::vector<Entry> entries;

    // 1 to the count select in order, 0 or less the first; past the end, none.
    size_t indexOf(int32_t position) const {
        // The empty test is needed because position 0 would pass the size test and select index 0.
        // With three entries, 3 gives index 2, 4 gives none and -5 gives 0.
        if (entries.empty() || static_cast<int64_t>(entries.size()) < position) return kNone;
        return position <= 1 ? 0 : static_cast<size_t>(position) - 1;
    }
    size_t indexOf(const char* key) const {
        if (!key) return kNone;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].key == key) return i;
        return kNone;
    }
    size_t indexOf(const CorbaTcBase* tc) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].tc == tc) return i;
        return kNone;
    }
};

// ---- DalloweAccess: the parts that need the list --------------------------------------

void DalloweAccess::detach(CorbaTcBase& tc) {
    Dallowe_ObjectColl* holder = tc.holder_;
    if (!holder) return;
    auto& entries = holder->list_->entries;
    size_t i = holder->list_->indexOf(&tc);
    if (i != kNone) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    // Called for every held type code, although Add enters only those with a non-empty id.
    dallowe::registry::leave(&tc);
    tc.holder_ = nullptr;
}

void DalloweAccess::destroyHeld(CorbaTcBase& tc) {
    // Detaching first means that no list entry or registry place refers to the type code while its
    // destructor runs.
    detach(tc);
    delete &tc;
}

void DalloweAccess::moveAll(Dallowe_ObjectColl& from, Dallowe_ObjectColl& to) {
    // Appending to the list being walked would invalidate the loop, so moving a collection onto
    // itself stops here.
    if (&from == &to) return;
    for (TypeCodeList::Entry& entry : from.list_->entries) {
        // Only the owner changes: keys travel with the entries, and the registry is left alone
        // because the members stay held.
        entry.tc->holder_ = &to;
        to.list_->entries.push_back(std::move(entry));
    }
    // A moved entry keeps its raw pointer, so without this both collections would own the members.
    from.list_->entries.clear();
}

void DalloweAccess::clear(Dallowe_ObjectColl& coll) {
    // Members leave before any is destroyed: a destructor that reaches back into this
    // collection finds it empty.
    std::vector<TypeCodeList::Entry> doomed;
    doomed.swap(coll.list_->entries);
    for (TypeCodeList::Entry& entry : doomed) {
        // Leaving the registry keeps it from destroying the same type code again when the library
        // is unloaded.
        dallowe::registry::leave(entry.tc);
        entry.tc->holder_ = nullptr;
    }
    for (TypeCodeList::Entry& entry : doomed) delete entry.tc;
}

// ---- Dallowe_ObjectColl ---------------------------------------------------------------

Dallowe_ObjectColl::Dallowe_ObjectColl() : list_(std::make_unique<TypeCodeList>()) {}

// The members go while list_ still exists; the unique_ptr frees the list afterwards.
Dallowe_ObjectColl::~Dallowe_ObjectColl() { DalloweAccess::clear(*this); }

void Dallowe_ObjectColl::Add(CorbaTcBase* tc) {
    // Both kinds of owner are checked, so a type code never gets a second one.
    if (!tc || DalloweAccess::isOwned(*tc)) return;
    const char* id = tc->getTcId();
    // The key is a copy, so changing the id later does not change how the member is found.
    list_->entries.push_back({tc, id ? id : ""});
    DalloweAccess::setHolder(*tc, this);
    if (id && *id) dallowe::registry::enter(tc);
}

int32_t Dallowe_ObjectColl::Count() const { return static_cast<int32_t>(list_->entries.size()); }

CorbaTcBase* Dallowe_ObjectColl::Item(int32_t position) const {
    size_t i = list_->indexOf(position);
    return i == kNone ? nullptr : list_->entries[i].tc;
}

CorbaTcBase* Dallowe_ObjectColl::Item(const char* key) const {
    size_t i = list_->indexOf(key);
    return i == kNone ? nullptr : list_->entries[i].tc;
}

void Dallowe_ObjectColl::Remove(int32_t position) {
    if (CorbaTcBase* tc = Item(position)) DalloweAccess::destroyHeld(*tc);
}

void Dallowe_ObjectColl::Remove(const char* key) {
    if (CorbaTcBase* tc = Item(key)) DalloweAccess::destroyHeld(*tc);
}
