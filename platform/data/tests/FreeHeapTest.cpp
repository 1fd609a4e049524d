// Heap trimming pinned: a buffer larger than glibc's first mmap threshold, freed and asked for again,
// comes from the heap kept, not from a new mapping whose pages fault in anew.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "platform/data/FreeHeap.h"

namespace platform {
namespace {

TEST(FreeHeapTest, PinnedTrimmingKeepsLargeBuffersOnTheHeap) {
  PinHeapTrimming(size_t{64} << 20);
  constexpr size_t kBuffer = size_t{1} << 20;  // past glibc's 128 KB first threshold
  for (int round = 0; round < 3; ++round) {
    const size_t mapped = mallinfo2().hblks;
    void* volatile buffer = std::malloc(kBuffer);  // volatile: the compiler may not drop the pair
    ASSERT_NE(buffer, nullptr);
    std::memset(buffer, round, kBuffer);
    EXPECT_EQ(mallinfo2().hblks, mapped) << "round " << round << ": the buffer was mapped of its own";
    std::free(buffer);
  }
}

}  // namespace
}  // namespace platform
