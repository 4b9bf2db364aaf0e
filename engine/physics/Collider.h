#pragma once
// Sphere and box colliders. A collider with isTrigger reports overlaps instead of blocking.
// Trigger-enter events are sent for a new overlap between two enabled colliders of active
// objects when at least one is a trigger and at least one belongs to a rigid body (kinematic
// bodies count): once per pair, to both sides.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

struct Bounds {
  Vector3 min, max;
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // normalised
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{};  // local offset

  // The rigid body on this object or the nearest ancestor, or null.
  Rigidbody* attachedRigidbody() const;
  virtual Bounds bounds() const = 0;
  // Distance along the ray to the first hit, if any within maxDistance.
  virtual bool Raycast(const Ray& ray, float maxDistance, float& distance) const = 0;
  bool Overlaps(const Collider& other) const;
  Collider* AsCollider() final { return this; }

 protected:
  Collider() { receivesFrameHooks_ = false; }
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  Vector3 worldCenter() const;
  float worldRadius() const;
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;
};

class BoxCollider final : public Collider {
 public:
  Vector3 size{1, 1, 1};
  Vector3 worldCenter() const;
  Vector3 worldHalfExtents() const;  // along the box's own axes
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;
};

}  // namespace engine
