/*
 * Impulse and VelocityChange alter velocity at once, while Force and Acceleration add up in
 * pendingAcceleration; a mass of zero or below counts as 1.
 */
#include "engine/physics/Rigidbody.h"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  const float m = mass > 0 ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
    case ForceMode::Force:
      pendingAcceleration += force / m;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration += force;
      break;
  }
}

}  // namespace engine
