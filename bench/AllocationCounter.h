#pragma once
// Counts heap allocations made by the benchmark process, so a benchmark can report how many a
// warm frame makes (the goal is none).
//
// With PRISMROLL_ALLOC_TRACE set in the environment, every allocation made while tracing is on
// prints its call stack to stderr (resolve it with addr2line or a RelWithDebInfo build), which
// is how a stray allocation in a warm frame is found.

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
// Allocations made inside fn: the benchmarks count their autopilot's apart from the game's.
template <class Fn>
uint64_t CountAllocations(Fn&& fn) {
  const uint64_t before = AllocationCount();
  fn();
  return AllocationCount() - before;
}
// Turns the stack printing on or off; without PRISMROLL_ALLOC_TRACE it stays off.
void TraceAllocations(bool on);
}  // namespace bench
