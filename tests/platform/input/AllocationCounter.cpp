#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Kept in a file of its own: where the replacement can be inlined into its callers GCC mistakes malloc / free
// pairs behind new / delete for mismatched ones.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace rv::test {
long allocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace rv::test
