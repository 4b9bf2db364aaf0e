/*
 * Turns the ball visual at a rate derived from Moving::ridespeed, so the spin follows each speed
 * change.
 */
#include "game/core/PlayerRotation.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Moving.h"

void PlayerRotation::Update() {
  Speed = Moving::ridespeed * 88.5f;
  // The world axis keeps the roll direction steady while the object's own axes turn.
  transform()->Rotate(engine::Vector3::right(), Speed * engine::Time::deltaTime(),
                      engine::Space::World);
}

void PlayerRotation::SetRotation() {
  transform()->SetRotation({x, y, z, 1});
}

void PlayerRotation::SetShopRotation(float zComponent) {
  transform()->SetRotation({0, 0, zComponent, 1});
}
