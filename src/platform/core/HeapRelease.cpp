#include "platform/core/HeapRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rv {

bool HeapRelease::returnFreed() {
#if defined(__GLIBC__)
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

void HeapRelease::mapLargeBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(largeBlockBytes));
#endif
}

}  // namespace rv
