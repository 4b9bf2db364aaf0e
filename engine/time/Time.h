#pragma once
// The frame clock. The frame loop advances it; game code reads it and sets timeScale.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Multiplies the game clock: 0 freezes movement and scaled waits, 0.7 slows the ride.
  static inline float timeScale = 1.0f;
  // Frames per second the window paces itself to; headless steps ignore it.
  static inline int targetFrameRate = 60;

  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled seconds since the game started.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  // Real seconds since the game started.
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  static int64_t frameCount() { return frameCount_; }

  // Called once per frame by the frame loop with the real time since the last frame.
  static void Advance(double realSeconds);
  static void Reset();

 private:
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double realtime_ = 0;
  static inline int64_t frameCount_ = 0;
};

}  // namespace engine
