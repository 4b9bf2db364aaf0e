#include "engine/time/Routine.h"

#include <array>
#include <new>
#include <vector>

// Under the address sanitizer every frame is a fresh allocation, so a routine used after its end
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define PRISMROLL_RECYCLE_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRISMROLL_RECYCLE_FRAMES 0
#endif
#endif
#ifndef PRISMROLL_RECYCLE_FRAMES
#define PRISMROLL_RECYCLE_FRAMES 1
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 64;    // frame sizes are rounded up to this
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain;
}

// Never destroyed: routines of persistent objects may end during static destruction.
std::vector<void*>& FreeFrames(std::size_t sizeClass) {
  static auto* lists = new std::array<std::vector<void*>, kClasses>();
  return (*lists)[sizeClass];
}

}  // namespace

void* TakeFrame(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (!PRISMROLL_RECYCLE_FRAMES || sizeClass >= kClasses) return ::operator new(size);
  std::vector<void*>& free = FreeFrames(sizeClass);
  if (free.empty()) return ::operator new(sizeClass* kGrain);
  void* frame = free.back();
  free.pop_back();
  return frame;
}

void GiveFrame(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (!PRISMROLL_RECYCLE_FRAMES || sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  FreeFrames(sizeClass).push_back(frame);
}

}  // namespace engine::detail
