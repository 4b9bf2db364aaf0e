#pragma once
// Counts heap allocations made by the benchmark process, so a benchmark can report how many a
// warm frame makes (the goal is none).

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
