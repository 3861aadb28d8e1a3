/*
 * Maps one huge page more than asked, trims the range to a huge page boundary and lets callers
 * fault its pages in ahead of use, a step at a time.
 */
#include "runtime/HugeRange.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace zel {

char* alignedRange(size_t size, int protection) {
    const size_t reserved = size + kHugePage;
    void* range = ::mmap(nullptr, reserved, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED) return nullptr;
    char* start = static_cast<char*>(range);
    // Rounds up to the next 2 MiB boundary: 0x300000 becomes 0x400000, while 0x400000 stays and
    // the whole extra page is cut from the tail.
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1));
    if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
    if (char* end = start + reserved; end > aligned + size) ::munmap(aligned + size, static_cast<size_t>(end - (aligned + size)));
    return aligned;
}

char* hugeRange(size_t size) {
    char* range = alignedRange(size, PROT_READ | PROT_WRITE);
    if (range) ::madvise(range, size, MADV_HUGEPAGE);
    return range;
}

void populate(char* from, size_t bytes) { ::madvise(from, bytes, MADV_POPULATE_WRITE); }

char* populateNext(char* from, char* end) {
    // The last step may be shorter; from must not lie past end, or the unsigned difference wraps.
    const size_t bytes = std::min(kPopulateStep, static_cast<size_t>(end - from));
    populate(from, bytes);
    return from + bytes;
}

}  // namespace zel
