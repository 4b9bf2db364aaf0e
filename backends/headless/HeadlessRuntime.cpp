#include "backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/media/Media.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(uint64_t seed, double stepSeconds) : step_(stepSeconds) {
  // Keep the registered scenes: callers register before or after constructing the runtime.
  Time::Reset();
  Random::InitState(seed);
  FrameLoop::AddService(&MediaClock::instance());
}

HeadlessRuntime::~HeadlessRuntime() = default;

bool HeadlessRuntime::Boot(int sceneIndex) {
  // Playback positions advance headless as in the window (the music reads its position to change
  // tracks). Registered here as well as at construction because ResetEngine clears the frame
  // services.
  FrameLoop::AddService(&MediaClock::instance());
  return SceneManager::LoadNow(sceneIndex);
}

void HeadlessRuntime::Step() {
  FrameLoop::Frame(step_);
  ++frames_;
}

void HeadlessRuntime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void HeadlessRuntime::RunSeconds(double seconds) {
  RunFrames(static_cast<int>(std::llround(seconds / step_)));
}

}  // namespace engine
