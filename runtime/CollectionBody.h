#pragma once

#include <cstdint>

class RefTablePtr;

namespace zel {

// What a feature collection holds, in one pointer: most collections of a model stay empty,
// so the body (the entries, and the table then) is made on the first insertion. Until then
// the word holds only the table the collection was given, marked in its lowest bit (a table
// is aligned to a pointer). Body has a member `RefTablePtr* table`.
template <class Body>
class CollectionBody {
public:
    CollectionBody() = default;
    ~CollectionBody() { delete body(); }
    CollectionBody(const CollectionBody&) = delete;
    CollectionBody& operator=(const CollectionBody&) = delete;

    // Null while nothing was ever inserted.
    Body* body() const { return (word_ & tableMark) ? nullptr : reinterpret_cast<Body*>(word_); }
    // The body, made now if need be.
    Body& made() {
        if (Body* existing = body()) return *existing;
        RefTablePtr* kept = table();
        auto* fresh = new Body;
        fresh->table = kept;
        word_ = reinterpret_cast<uintptr_t>(fresh);
        return *fresh;
    }

    RefTablePtr* table() const {
        if (word_ & tableMark) return reinterpret_cast<RefTablePtr*>(word_ & ~tableMark);
        Body* existing = body();
        return existing ? existing->table : nullptr;
    }
    void setTable(RefTablePtr* table) {
        if (Body* existing = body()) existing->table = table;
        else word_ = table ? reinterpret_cast<uintptr_t>(table) | tableMark : 0;
    }

private:
    static constexpr uintptr_t tableMark = 1;
    uintptr_t word_ = 0;
};

}  // namespace zel
