#pragma once
// A rigid body: velocity, gravity and impulses. Dynamic bodies are pushed out of solid
// (non-trigger) colliders they fall into; kinematic ones are moved only by code.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody final : public Component {
 public:
  Rigidbody() { receivesFrameHooks_ = false; }

  Vector3 velocity{};
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Forces accumulated since the last physics step, applied and cleared by it.
  Vector3 pendingAcceleration{};
};

}  // namespace engine
