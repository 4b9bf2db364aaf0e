#pragma once
// A ball row whose place along the track follows the spacing divisor.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"

class BallsZ : public engine::Component {
 public:
  BallsZ() { receivesFrameHooks_ = false; }
  static inline float Distance = 0;  // the spacing divisor
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  float baseZ = 0;

  void Awake() override;
  void DistanceChange();

  // The divisor as the track uses it: a divisor of 0 (or less) would send rows and the road to
  // infinity, so it counts as 1.
  static float Divisor();
};
