/*
 * Moves the scaled and the real clock forward together, once per frame, and supplies both to the
 * waits in Routine.h.
 */
#include "engine/time/Time.h"

#include "engine/time/Routine.h"

namespace engine {

void Time::Advance(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  // A stall (a dragged window, a breakpoint) must not teleport the ride.
  if (realSeconds > 0.25) realSeconds = 0.25;
  // A negative scale counts as 0, so game time cannot run backwards; at scale 0.5, a 1 s stall
  // adds 0.25 s real and 0.125 s scaled.
  const float scale = timeScale < 0 ? 0.0f : timeScale;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  deltaTime_ = static_cast<float>(realSeconds * scale);
  time_ += realSeconds * scale;
  realtime_ += realSeconds;
  ++frameCount_;
}

void Time::Reset() {
  timeScale = 1.0f;
  targetFrameRate = 60;
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = realtime_ = 0;
  frameCount_ = 0;
}

namespace detail {
double ScaledNow() {
  return Time::timeAsDouble();
}
double RealNow() {
  return Time::realtimeAsDouble();
}
int64_t FrameNow() {
  return Time::frameCount();
}
}  // namespace detail

}  // namespace engine
