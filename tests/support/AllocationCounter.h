#pragma once
// Heap allocations counted, for tests and benchmarks that hold a steady frame to none.

namespace rv::test {

/// Heap allocations made through any form of operator new since the program started. A program that links the
/// counting allocator (tests/support/AllocationCounter.cpp, as the `rivora_allocation_counter` library, whole)
/// has every global operator new and delete replaced by counting ones, plain malloc and free underneath.
long long allocationCount();

}  // namespace rv::test
