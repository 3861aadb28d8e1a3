#pragma once

#include <cstdint>

#include "runtime/LinkedList.h"
#include "runtime/QuellanApi.h"

class SimpleCollMemberBase;

// An owning, ordered list of typed values. Positions count from 1; a position of 1 or less
// means the first member.
class QUELLAN_API SimpleCollection {
public:
    SimpleCollection() = default;
    ~SimpleCollection();  // destroys every member
    SimpleCollection(const SimpleCollection&) = delete;
    SimpleCollection& operator=(const SimpleCollection&) = delete;

    // Appends and takes over the member (null ignored).
    void Add(SimpleCollMemberBase* member);
    SimpleCollMemberBase* Item(int32_t position) const;
    // Destroys the member at position; nothing above the count.
    void Remove(int32_t position);
    int32_t Count() const { return list_.count(); }

private:
    // Owns its member.
    struct Entry {
        explicit Entry(SimpleCollMemberBase* m) : member(m) {}
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        SimpleCollMemberBase* member;
        Entry* next = nullptr;
    };

    zel::LinkedList<Entry> list_;
};
