// Heap trimming pinned: a buffer larger than glibc's first mmap threshold, freed and asked for again,
// comes from the heap kept, not from a new mapping whose pages fault in anew.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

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

// Resident pages of the process.
size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The heap a big build freed goes back to the system once; the pages a smaller build takes again stay,
// while the free heap still counts more than is kept (glibc counts the pages given back as free all the
// same: trimming by that count, every build after a big one faulted its heap in anew).
TEST(FreeHeapTest, FreedHeapGoesBackOnceNotAtEveryBuild) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "the address sanitizer's allocator keeps its own heap, which glibc's trimming does not reach";
#endif
  PinHeapTrimming(kKeptFreeHeap);
  constexpr size_t kBlok = size_t{1} << 20;
  auto budowa = [&](size_t bloki) {
    std::vector<void*> b;
    for (size_t i = 0; i < bloki; ++i) {
      b.push_back(std::malloc(kBlok));
      std::memset(b.back(), 1, kBlok);
    }
    // The last block held past the build: the others freed stay below it, not at the heap's top.
    for (size_t i = 0; i + 1 < b.size(); ++i) std::free(b[i]);
    return b.back();
  };
  constexpr size_t kDuza = (kKeptFreeHeap >> 20) * 3 / 2, kMala = (kKeptFreeHeap >> 20) / 2;
  void* duza = budowa(kDuza);
  const size_t przed = Resident();
  ReleaseFreeHeap();
  EXPECT_LT(Resident() + kDuza * kBlok / 2, przed) << "the big build's freed heap was kept";
  void* mala = budowa(kMala);
  const size_t poMalej = Resident();
  ReleaseFreeHeap();
  EXPECT_GT(Resident() + kMala * kBlok / 2, poMalej) << "the small build's heap was given back";
  std::free(duza);
  std::free(mala);
}

}  // namespace
}  // namespace platform
