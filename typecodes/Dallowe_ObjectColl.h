#pragma once

#include <cstdint>
#include <memory>

#include "typecodes/DalloweApi.h"

struct CorbaTcBase;
struct DalloweAccess;
struct TypeCodeList;

// Ordered, owning collection of nested type codes: positions from 1, lookup by the id a
// member had when it was added. A member with an id is also listed in the library's
// registry, which destroys, when the library is unloaded, what collections still hold.
class DALLOWE_API Dallowe_ObjectColl {
public:
    Dallowe_ObjectColl();
    // Destroys every member.
    ~Dallowe_ObjectColl();
    Dallowe_ObjectColl(const Dallowe_ObjectColl&) = delete;
    Dallowe_ObjectColl& operator=(const Dallowe_ObjectColl&) = delete;

    // Appends and takes ownership. Does nothing for null and for a type code that a
    // collection or an enclosing type code already owns.
    void Add(CorbaTcBase* tc);
    int32_t Count() const;
    // The member at a 1-based position; the first for 1 or less; null past the end.
    CorbaTcBase* Item(int32_t position) const;
    // The first member whose key equals the text exactly; null for null or none.
    CorbaTcBase* Item(const char* key) const;
    // Destroy the member that Item would answer; nothing when there is none.
    void Remove(int32_t position);
    void Remove(const char* key);

private:
    friend struct DalloweAccess;
    std::unique_ptr<TypeCodeList> list_;
};
