#pragma once
// Turns its object steadily about its own vertical axis, in real time, so a display piece keeps
// turning whatever the game's time scale.

#include "engine/scene/Component.h"

class Turntable : public engine::Component {
 public:
  float DegreesPerSecond = 40;

  void Update() override;
};
