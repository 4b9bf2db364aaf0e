/*
 * Moves the ball between lanes from SwapControl's flags. A sideways swipe shifts the target x, and
 * each frame slides the ball towards it, while vertical swipes push the rigidbody.
 */
#include "game/core/SwipeScript.h"

#include "engine/time/Time.h"
#include "game/core/SwapControl.h"

using engine::Vector3;

void SwipeScript::Start() {
  prigidbody = GetComponent<engine::Rigidbody>();
  if (auto* ball = player.get()) desiredPosition = ball->position();
}

void SwipeScript::Update() {
  SwapControl* swipes = swipeControls.get();
  engine::Transform* ball = player.get();
  if (!swipes || !ball) return;
  const Vector3 p = ball->position();
  // The check uses the ball's current x, so a ball already at -0.6 takes no further left swipe.
  if (swipes->SwipeLeft() && p.x >= -0.5f) {
    speed = straifeSpeed;
    desiredPosition.x -= 0.6f;
  }
  if (swipes->SwipeRight() && p.x <= 0.5f) {
    speed = straifeSpeed;
    desiredPosition.x += 0.6f;
  }
  if (auto* body = prigidbody.get()) {
    if (swipes->SwipeUp() && p.y <= 0.3f) body->AddForce({0, force, 0}, engine::ForceMode::Impulse);
    if (swipes->SwipeDown() && p.y >= 0.17f)
      body->AddForce({0, -2.0f * force, 0}, engine::ForceMode::Impulse);
  }
  const Vector3 now = ball->position();
  // Both points share y and z, so only x moves here. At speed 6 a 0.02 second frame covers 0.12,
  // five frames for a lane.
  const Vector3 moved = Vector3::MoveTowards({now.x, now.y, 0}, {desiredPosition.x, now.y, 0},
                                             speed * engine::Time::deltaTime());
  const engine::GameObject* carrier = evacuator.get();
  const float z = carrier ? carrier->transform()->position().z : now.z;
  ball->SetPosition({moved.x, moved.y, z});
}
