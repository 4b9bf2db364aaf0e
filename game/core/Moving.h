#pragma once
// Carries the run forward: every frame its object advances along its forward direction at the
// ride speed.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"

class Moving : public engine::Component {
 public:
  static inline float ridespeed = 0;   // scene units per second
  static inline float StartSpeed = 0;  // the level's speed, set by the launch
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  void Awake() override;
  void Update() override;
};
