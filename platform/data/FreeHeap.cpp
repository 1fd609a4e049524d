#include "platform/data/FreeHeap.h"

#include <malloc.h>

namespace platform {

void ReleaseFreeHeap() {
  if (mallinfo2().fordblks > kKeptFreeHeap) malloc_trim(0);
}

}  // namespace platform
