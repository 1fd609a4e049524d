#include "platform/data/FreeHeap.h"

#include <malloc.h>

namespace platform {

void PinHeapTrimming(size_t keep) {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(keep));
}

void ReleaseFreeHeap() {
  if (mallinfo2().fordblks > kKeptFreeHeap) malloc_trim(0);
}

}  // namespace platform
