#pragma once
// Slide steering: the ball follows the finger sideways, the finger's movement scaled by the
// sensitivity setting, clamped to the road. Drags are ignored while the run is paused or dead.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class SlideControl : public engine::Component {
 public:
  static constexpr float kRoadHalfWidth = 0.6f;

  engine::Ref<engine::Transform> player;  // scene-set: the ball
  float Sensitivity = 1.0f;
  float mZCoord = 0;
  engine::Vector3 pz{};

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;

  engine::Vector3 ScaledPointer() const;
};
