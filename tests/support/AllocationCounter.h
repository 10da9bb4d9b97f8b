#pragma once

namespace rv::test {

/// Heap allocations made through operator new since the program started. The platform test executable replaces
/// the global operator new with a counting one (plain malloc underneath).
long allocationCount();

}  // namespace rv::test
