#pragma once
// Runs the game without a window at a fixed step (1/60 s unless told otherwise): boots a scene,
// runs frames or seconds, and leaves the scenes open for inspection. Deterministic for a seed.

#include <cstdint>

#include "engine/scene/SceneManager.h"

namespace engine {

class HeadlessRuntime {
 public:
  explicit HeadlessRuntime(uint64_t seed = 0, double stepSeconds = 1.0 / 60.0);
  ~HeadlessRuntime();
  HeadlessRuntime(const HeadlessRuntime&) = delete;
  HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

  // Loads a registered scene at once; false when no such scene exists.
  bool Boot(int sceneIndex);
  void Step();
  void RunFrames(int frames);
  void RunSeconds(double seconds);

  // Fixed step in real seconds; 1/45 plays the game at 45 frames per second.
  void SetStep(double seconds) { step_ = seconds; }
  double step() const { return step_; }
  Scene* scene() const { return SceneManager::GetActiveScene(); }
  int64_t frames() const { return frames_; }

 private:
  double step_;
  int64_t frames_ = 0;
};

}  // namespace engine
