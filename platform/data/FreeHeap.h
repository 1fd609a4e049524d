// Heap handed back to the system after a big piece of work. The trim threshold is pinned high (the host's
// main, PostgresDatabase: PinHeapTrimming) so that long walks do not fault their pages in anew; the price is
// that the heap a build of many rows freed stays resident until something asks for it.
#pragma once

#include <cstddef>

namespace platform {

// Free heap kept for the next piece of work: trimming less made every following build of a 10,000-document
// VAT register twice as slow (its heap faulted in anew).
constexpr size_t kKeptFreeHeap = size_t{64} << 20;

// Keeps up to keep bytes of free heap instead of giving it back to the system at once. Pinning that turns
// glibc's sliding mmap threshold off, so the threshold is pinned too, at glibc's own ceiling (32 MB): left
// at its 128 KB start, every larger buffer was mapped and unmapped anew and faulted its pages in each time
// (a SQLite table-area walk of 100,000 rows took 2.3 to 2.7 times a query walk's CPU, 1.3 with it pinned).
void PinHeapTrimming(size_t keep);

// Gives the free heap back to the system (glibc's malloc_trim) when more than kKeptFreeHeap of it is free
// and the process took more than that since it last gave heap back (glibc counts the pages given back as
// free still); call once a big build is done.
void ReleaseFreeHeap();

}  // namespace platform
