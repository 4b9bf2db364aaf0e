#pragma once
// Swipe steering: swipes move the ball's target a lane (0.6) sideways, swipes up and down give
// vertical impulses, and the ball's depth follows the carrier.

#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class SwapControl;

class SwipeScript : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<SwapControl> swipeControls;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::GameObject> evacuator;
  float straifeSpeed = 6.0f;
  float force = 3.0f;

  float speed = 0;
  engine::Vector3 desiredPosition{};
  engine::Ref<engine::Rigidbody> prigidbody;

  void Start() override;
  void Update() override;
};
