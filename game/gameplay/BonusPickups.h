#pragma once
// The bonus pickups dropped on the road: the three timed bonuses add to the run's count of
// their kind, the reward box to the boxes the menu opens later; each gives some points at once.

#include <array>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"

class BonusPickup : public engine::Component {
 public:
  BonusPickup() { receivesFrameHooks_ = false; }

  // How many pickups of each kind (white, slow-down, double, reward box) this process saw,
  // for tools.
  static inline std::array<int, 4> pickedUp{};
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

 protected:
  // Points by goal kind 0..4: score points in kinds 0 and 4, seconds off the timer in kind 3.
  using Points = std::array<int, 5>;
  // The part every pickup shares, after its own: sound, effects, points, display, gone.
  void Collect(const Points& points, bool givePoints, bool rewardBox);

  int SavedCombo = 0;
};

class BonusWhite : public BonusPickup {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
class BonusSlowdown : public BonusPickup {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
class BonusX2 : public BonusPickup {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
class BonusRewardBox : public BonusPickup {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
