#pragma once
// A jump pad: lifts the player's ball whenever anything enters its trigger.

#include "engine/scene/Component.h"

class Jumping : public engine::Component {
 public:
  Jumping() { receivesFrameHooks_ = false; }
  void OnTriggerEnter(engine::Collider& other) override;
};
