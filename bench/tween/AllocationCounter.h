#pragma once

namespace bench {
// Heap allocations made by the program so far (the global operator new counts them).
long AllocationCount();
}  // namespace bench
