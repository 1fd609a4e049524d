// Heap handed back to the system after a big piece of work. The trim threshold is pinned high (the host's
// main, PostgresDatabase) so that long walks do not fault their pages in anew; the price is that the heap
// a build of many rows freed stays resident until something asks for it.
#pragma once

#include <cstddef>

namespace platform {

// Free heap kept for the next piece of work: trimming less made every following build of a 10,000-document
// VAT register twice as slow (its heap faulted in anew).
constexpr size_t kKeptFreeHeap = size_t{64} << 20;

// Gives the free heap back to the system (glibc's malloc_trim) when more than kKeptFreeHeap of it is free;
// call once a big build is done.
void ReleaseFreeHeap();

}  // namespace platform
