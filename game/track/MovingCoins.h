#pragma once
// A group of balls that slides back and forth across the road on the game clock.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class MovingCoins : public engine::Component {
 public:
  engine::Vector3 start{}, end{};  // scene-set world positions; only x and y are used
  float arriveTime = 3.0f;
  bool CanMove = false;

  void Update() override;
};
