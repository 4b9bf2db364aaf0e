#pragma once
// Keys for a desktop player: the arrows or A and D step the ball one lane left or right, and
// Space or P presses the run's pause button. Steps go through the slide steering the way a
// finger would (a press on its pad, then a drag), so the game's own rules (the road's edges,
// no steering while paused or dead) still decide where the ball may go.

#include "engine/scene/Object.h"

class SlideControl;
namespace engine {
class Transform;
}  // namespace engine

class KeyControls {
 public:
  static constexpr float kLane = 0.6f;

  // Call from the frame loop's input hook, after the window has fed its events.
  void Feed();

  // The lane a step from x leads to: the nearest lane, one over, kept on the road.
  static float Step(float x, int direction);
  bool steering() const { return steering_; }
  float target() const { return target_; }

 private:
  bool Bind();
  void Release();
  void PressPause();

  // The scene load the bindings below belong to; 0 before the first bind (loads count from 1).
  unsigned boundLoad_ = 0;
  engine::Ref<SlideControl> slide_;
  engine::Ref<engine::Transform> ball_;
  float target_ = 0;
  bool steering_ = false;
  bool pressed_ = false;
};
