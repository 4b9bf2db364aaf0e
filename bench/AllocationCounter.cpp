/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * allocations and, while tracing is on, write each one's size and call stack to stderr.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<bool> tracing{false};
// Per thread, so an allocation made while printing a stack doesn't recurse, yet other threads
// still print theirs.
thread_local bool insideTrace = false;

void PrintStack(std::size_t size) {
  if (insideTrace) return;
  insideTrace = true;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", size);
  if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(n));
  void* frames[24];
  backtrace_symbols_fd(frames, backtrace(frames, 24), STDERR_FILENO);
  insideTrace = false;
}
}  // namespace

namespace bench {
uint64_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}
void TraceAllocations(bool on) {
  // Read once, at the first call; even an empty value allows tracing.
  static const bool allowed = std::getenv("PRISMROLL_ALLOC_TRACE") != nullptr;
  tracing.store(on && allowed, std::memory_order_relaxed);
}
}  // namespace bench

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing.load(std::memory_order_relaxed)) PrintStack(size);
  // malloc(0) may return null, which would look like exhausted memory, so zero bytes become one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Forwarding counts an array once.
  return ::operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
