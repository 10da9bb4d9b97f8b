#pragma once

namespace rv::bench {

/// Heap allocations made through operator new since the program started. Every benchmark program links the
/// counting allocator, so a benchmark can report allocations per iteration.
long long allocationCount();

}  // namespace rv::bench
