#pragma once
// Keeps the colour goal's target ball (a real ball in front of the camera, so it wears the
// ball's materials) on a place of the heads-up display, sized to it, at any window size.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class ScoreBallSlot : public engine::Component {
 public:
  // Scene-set: the display widget the ball fills, and the camera the ball hangs from.
  engine::Ref<engine::GameObject> slot;
  engine::Ref<engine::Camera> view;
  float depth = 2.4f;  // in front of the camera

  void LateUpdate() override;
};
