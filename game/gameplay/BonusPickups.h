#pragma once
// The timed-bonus and reward-box pickups dropped on the road.

#include "engine/scene/Component.h"

class BonusPickup : public engine::Component {
 public:
  BonusPickup() { receivesFrameHooks_ = false; }

 protected:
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
