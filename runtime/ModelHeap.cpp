#include "runtime/ModelHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "runtime/HugeRange.h"

#ifndef __has_feature
#define __has_feature(x) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#define ZEL_MODEL_HEAP_PLAIN 1  // every block its own, so that the sanitizer sees each
#endif

#ifdef ZEL_MODEL_HEAP_PLAIN
void* ModelHeap::allocate(size_t bytes) { return ::operator new(bytes); }
void ModelHeap::release(void* block, size_t) noexcept { ::operator delete(block); }
size_t ModelHeap::bytesHeld() { return 0; }
#else
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kClasses = 64;  // blocks up to 1 KB are pooled; larger ones are not
constexpr size_t kFirstChunk = size_t{64} << 10;
constexpr size_t kLargestChunk = size_t{8} << 20;

struct FreeBlock {
    FreeBlock* next;
};
// The head of every chunk, which keeps the blocks after it aligned.
struct alignas(kGrain) Chunk {
    Chunk* next;
    size_t bytes;
};

// Zero before any constructor runs, and nothing to destroy at exit.
struct State {
    FreeBlock* free[kClasses];
    char* next;
    char* limit;  // where carving stops to fault in more of the chunk, or to take a new one
    char* end;
    Chunk* chunks;
    size_t chunkCount;
    size_t mapped;  // bytes of every chunk
    size_t live;    // pooled blocks handed out and not yet released
};
State state;

size_t classOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }

// A mapping of bytes; from a huge page up on huge pages (HugeRange.h).
char* mapChunk(size_t bytes) {
    if (bytes >= zel::kHugePage) {
        if (char* chunk = zel::hugeRange(bytes)) return chunk;
        throw std::bad_alloc();
    }
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(mapped);
}

// A chunk of small pages: its next pages (from state.limit, on a page boundary) faulted in
// before the blocks carved from them are written.
void populateMore() { state.limit = zel::populateNext(state.limit, state.end); }

// Chunks grow to the largest size, so that a small model holds little and a large one lies
// on huge pages.
void newChunk() {
    const size_t bytes = std::min(kLargestChunk, kFirstChunk << std::min<size_t>(state.chunkCount, 7));
    char* block = mapChunk(bytes);
    state.limit = state.end = block + bytes;
    if (bytes < zel::kHugePage) {
        state.limit = block;
        populateMore();
    }
    state.chunks = new (block) Chunk{state.chunks, bytes};
    ++state.chunkCount;
    state.mapped += bytes;
    state.next = block + sizeof(Chunk);
}

// Room for size more bytes at state.next.
void makeRoom(size_t size) {
    if (static_cast<size_t>(state.end - state.next) < size) newChunk();
    while (static_cast<size_t>(state.limit - state.next) < size) populateMore();
}

void releaseChunks() {
    while (Chunk* chunk = state.chunks) {
        state.chunks = chunk->next;
        ::munmap(chunk, chunk->bytes);
    }
    state = State{};
}

}  // namespace

void* ModelHeap::allocate(size_t bytes) {
    const size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    void* block = state.free[c];
    if (block) {
        state.free[c] = state.free[c]->next;
    } else {
        const size_t size = (c + 1) * kGrain;
        if (static_cast<size_t>(state.limit - state.next) < size) makeRoom(size);
        block = state.next;
        state.next += size;
    }
    ++state.live;
    return block;
}

void ModelHeap::release(void* block, size_t bytes) noexcept {
    if (!block) return;
    const size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator delete(block);
    state.free[c] = new (block) FreeBlock{state.free[c]};
    if (--state.live == 0) releaseChunks();
}

size_t ModelHeap::bytesHeld() { return state.mapped - static_cast<size_t>(state.end - state.next); }
#endif
