#pragma once
// Spins the ball's visual as if it rolled at the ride speed; two fixed-rotation setters for
// display use.

#include "engine/scene/Component.h"

class PlayerRotation : public engine::Component {
 public:
  float Speed = 0;            // degrees per second
  float x = 0, y = 0, z = 0;  // scene-set quaternion components for SetRotation

  void Update() override;
  void SetRotation();
  void SetShopRotation(float zComponent);
};
