#pragma once
// Keeps the camera on the road's centre line, 1.6 up and 3.5 behind the carrier.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class CameraControl : public engine::Component {
 public:
  engine::Ref<engine::Transform> evacuator;  // scene-set: the carrier
  float speed = 5.0f;                        // scene-set: follow rate per second
  engine::Vector3 StartTargetposition{};

  void Update() override;
};
