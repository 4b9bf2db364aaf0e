/*
 * Slides the group between two x, y points on the game clock while its z stays whatever it
 * currently is.
 */
#include "game/track/MovingCoins.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void MovingCoins::Update() {
  if (!CanMove || arriveTime <= 0) return;
  engine::Transform* t = transform();
  const float z = t->position().z;
  // With arriveTime 3, f is 0.5 at 1.5 s, 1 at 3 s and back to 0 at 6 s.
  const float f = engine::Mathf::PingPong(engine::Time::time() / arriveTime, 1.0f);
  t->SetPosition(engine::Vector3::Lerp({start.x, start.y, z}, {end.x, end.y, z}, f));
}
