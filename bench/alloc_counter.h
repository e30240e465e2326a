// Counts every operator new of the program it is linked into (the benchmark
// binaries), so a benchmark can report the allocations of a frame.
#pragma once

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
uint64_t AllocatedBytes();
}  // namespace bench
