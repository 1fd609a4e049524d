#include "platform/data/FreeHeap.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace platform {

namespace {

size_t Rezydentne() {
  std::ifstream statm("/proc/self/statm");
  size_t rozmiar = 0, strony = 0;
  statm >> rozmiar >> strony;
  return strony * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The process's resident memory after the last trim, or the least seen since.
size_t rezydentnePoPrzycieciu = 0;

}  // namespace

void PinHeapTrimming(size_t keep) {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(keep));
}

void ReleaseFreeHeap() {
  if (mallinfo2().fordblks <= kKeptFreeHeap) return;
  // glibc counts the pages a trim gave back as free still: what a trim would give back again is told by
  // what the process took since.
  const size_t rezydentne = Rezydentne();
  if (rezydentne <= rezydentnePoPrzycieciu + kKeptFreeHeap) {
    if (rezydentne < rezydentnePoPrzycieciu) rezydentnePoPrzycieciu = rezydentne;
    return;
  }
  malloc_trim(0);
  rezydentnePoPrzycieciu = Rezydentne();
}

}  // namespace platform
