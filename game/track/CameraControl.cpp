/*
 * Covers a share of the remaining gap each frame: speed 5 and a 0.02 second frame close a tenth of
 * it. Without a carrier the camera stays put.
 */
#include "game/track/CameraControl.h"

#include "engine/time/Time.h"

void CameraControl::Update() {
  const engine::Transform* carrier = evacuator.get();
  if (!carrier) return;
  StartTargetposition = {0, 1.6f, carrier->position().z - 3.5f};
  engine::Transform* t = transform();
  t->SetPosition(
      engine::Vector3::Lerp(t->position(), StartTargetposition, speed * engine::Time::deltaTime()));
}
