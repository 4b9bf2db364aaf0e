/*
 * Pushes the shared player body up with one impulse, so the speed gained depends on its mass.
 */
#include "game/track/Jumping.h"

#include "game/core/Player.h"

void Jumping::OnTriggerEnter(engine::Collider& /*other*/) {
  if (auto* body = Player::rb.get()) body->AddForce({0, 1.3f, 0}, engine::ForceMode::Impulse);
}
