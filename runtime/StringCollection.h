#pragma once

#include <cstdint>
#include <cstdlib>

#include "runtime/LinkedList.h"
#include "runtime/QuellanApi.h"

// An ordered list of owned texts. Positions count from 1; Item answers the first entry for
// a position of 1 or less.
class QUELLAN_API StringCollection {
public:
    StringCollection() = default;
    ~StringCollection();
    StringCollection(const StringCollection&) = delete;
    StringCollection& operator=(const StringCollection&) = delete;

    // Appends a copy (null ignored).
    void Add(const char* text);
    // Inserts a copy so that it ends up at position (front for 1 or less, end above the
    // count). Null ignored.
    void AddAt(const char* text, int32_t position);
    const char* Item(int32_t position) const;
    // Removes the first entry equal to text.
    void Remove(const char* text);
    // Removes the entry at position; nothing below 1 or above the count.
    void RemoveAt(int32_t position);
    void RemoveAll();
    int32_t Count() const { return list_.count(); }
    // 1-based position of the first entry equal to text; -1 when none (or text is null).
    int32_t IndexOf(const char* text) const;

    // As Add and AddAt, of prefix followed by text (neither null), without a text between.
    QUELLAN_INTERNAL void AddJoined(const char* prefix, const char* text);
    QUELLAN_INTERNAL void AddJoinedAt(const char* prefix, const char* text, int32_t position);

private:
    // An entry and its text in one block.
    struct Entry {
        Entry* next = nullptr;
        static Entry* make(const char* prefix, const char* text);
        const char* text() const { return reinterpret_cast<const char*>(this + 1); }
        // Unsized: the block is larger than an Entry.
        static void operator delete(void* block) noexcept { ::operator delete(block); }
    };
    zel::LinkedList<Entry> list_;
};
