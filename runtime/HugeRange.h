#pragma once

#include <cstddef>

namespace zel {

constexpr size_t kHugePage = size_t{2} << 20;

// An address range of size bytes whose start is a multiple of the huge page, the rest of
// the range reserved around it given back; null when none is had. Swap is not reserved for
// it (MAP_NORESERVE).
char* alignedRange(size_t size, int protection);

// The same, readable and writable and asked for huge pages, so that all of it lies on them
// where the system grants them.
char* hugeRange(size_t size);

// Small pages are faulted in this much at a time, just ahead of their use: one call that
// fills many pages costs about half as much per page as a fault on each.
constexpr size_t kPopulateStep = size_t{64} << 10;

// The pages of bytes at from (a page boundary) faulted in now, writable; where the system
// cannot, they fault in one by one as they are written.
void populate(char* from, size_t bytes);

// The next step of pages from from (a page boundary), up to end, faulted in; where the
// pages ready now end.
char* populateNext(char* from, char* end);

}  // namespace zel
