#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/QuellanApi.h"

// Memory for model objects and their small blocks (texts, list entries, collection bodies),
// carved in the order they are asked for from large chunks that lie on huge pages where the
// system grants them: a large model takes few page faults, and what is made together lies
// together. Freed blocks come back to free lists by size; the chunks go back to the heap once
// every block is freed. One thread at a time, as the whole runtime.
class QUELLAN_API ModelHeap {
public:
    static void* allocate(size_t bytes);
    // bytes as given to allocate (any size above the pooled ones for a large block).
    static void release(void* block, size_t bytes) noexcept;
    // What the heap's own mappings hold now (blocks in use or free, not the room not yet
    // carved), which the C library's figures of its heap leave out.
    static size_t bytesHeld();
};

namespace zel {

// A text's block in the model's heap: head bytes, then room for length bytes and a null,
// with the block's size stored just before the text (saturated: a block that large is not
// pooled, whatever its exact size).
inline char* newTextBlock(size_t head, size_t length) {
    using Size = uint32_t;
    const size_t bytes = head + sizeof(Size) + length + 1;
    auto* block = static_cast<char*>(ModelHeap::allocate(bytes));
    const Size stored = bytes > UINT32_MAX ? UINT32_MAX : static_cast<Size>(bytes);
    std::memcpy(block + head, &stored, sizeof(Size));
    return block + head + sizeof(Size);
}
// Frees what newTextBlock made for text (null does nothing).
inline void freeTextBlock(char* text, size_t head) noexcept {
    using Size = uint32_t;
    if (!text) return;
    Size stored;
    std::memcpy(&stored, text - sizeof(Size), sizeof(Size));
    ModelHeap::release(text - sizeof(Size) - head, stored);
}

}  // namespace zel
