/*
 * Answers overlap and ray queries for spheres and boxes from their current transforms, caching
 * nothing. Tests against a rotated box move the sphere or ray into the box's own axes, where the
 * box is a simple range per axis. World bounds serve as the cheap first check for physics and as
 * the whole test between two boxes.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

float MaxAbs(Vector3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool SphereSphere(const SphereCollider& a, const SphereCollider& b) {
  const float r = a.worldRadius() + b.worldRadius();
  // Comparing squares avoids a square root; spheres that just touch count as overlapping.
  return (a.worldCenter() - b.worldCenter()).sqrMagnitude() <= r * r;
}

bool SphereBox(const SphereCollider& s, const BoxCollider& b) {
  const Quaternion inv = b.transform()->rotation().normalized().inverse();
  const Vector3 local = inv * (s.worldCenter() - b.worldCenter());
  const Vector3 h = b.worldHalfExtents();
  // The point of the box nearest the sphere's centre. A centre inside the box is its own nearest
  // point, so the distance is 0 and they overlap.
  const Vector3 q{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                  std::clamp(local.z, -h.z, h.z)};
  const float r = s.worldRadius();
  return (local - q).sqrMagnitude() <= r * r;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at this object, so its own body wins over an ancestor's.
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
  return nullptr;
}

bool Collider::Overlaps(const Collider& other) const {
  auto* s1 = dynamic_cast<const SphereCollider*>(this);
  auto* s2 = dynamic_cast<const SphereCollider*>(&other);
  if (s1 && s2) return SphereSphere(*s1, *s2);
  // The cast is unchecked and relies on every collider that is not a sphere being a box; a new
  // shape needs its own case before this.
  if (s1) return SphereBox(*s1, static_cast<const BoxCollider&>(other));
  if (s2) return SphereBox(*s2, static_cast<const BoxCollider&>(*this));
  // Two boxes are compared by their world-aligned bounds, not their rotated shapes.
  return bounds().Intersects(other.bounds());
}

Vector3 SphereCollider::worldCenter() const {
  return transform()->TransformPoint(center);
}
float SphereCollider::worldRadius() const {
  // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1, 3,
  // 2) gives 1.5.
  return radius * MaxAbs(transform()->lossyScale());
}

Bounds SphereCollider::bounds() const {
  const Transform::Pose pose = transform()->worldPose();
  const Vector3 c = pose.Apply(center);
  const float r = radius * MaxAbs(pose.scale);
  return {{c.x - r, c.y - r, c.z - r}, {c.x + r, c.y + r, c.z + r}};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  const Vector3 oc = ray.origin - worldCenter();
  const float r = worldRadius();
  const float b = Vector3::Dot(oc, ray.direction);
  const float c = oc.sqrMagnitude() - r * r;
  // The quadratic has no leading factor because the ray direction must be unit length. From z = -5
  // along +z at a unit sphere on the origin, b = -5 and c = 24, so disc = 1 and the hit is at 5 -
  // 1 = 4.
  const float disc = b * b - c;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  // The near hit lies behind the origin, so try the far one; from inside the sphere this is the
  // exit point.
  if (t < 0) t = -b + std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  distance = t;
  return true;
}

Vector3 BoxCollider::worldCenter() const {
  return transform()->TransformPoint(center);
}
Vector3 BoxCollider::worldHalfExtents() const {
  // Abs keeps the extents positive under a mirrored, negative scale, as the range tests need.
  return Abs(Vector3::Scale(size, transform()->lossyScale())) * 0.5f;
}

Bounds BoxCollider::bounds() const {
  const Transform::Pose pose = transform()->worldPose();
  const Vector3 c = pose.Apply(center);
  const Vector3 h = Abs(Vector3::Scale(size, pose.scale)) * 0.5f;
  const Quaternion& r = pose.rotation;
  // Extent of the rotated box along each world axis.
  const Vector3 ax = Abs(r * Vector3{h.x, 0, 0});
  const Vector3 ay = Abs(r * Vector3{0, h.y, 0});
  const Vector3 az = Abs(r * Vector3{0, 0, h.z});
  // A cube with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x
  // and z, and 1 along y.
  const Vector3 e = ax + ay + az;
  return {c - e, c + e};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const {
  const Quaternion inv = transform()->rotation().normalized().inverse();
  const Vector3 o = inv * (ray.origin - worldCenter());
  // Rotation keeps lengths, so distances found in box space are also world distances.
  const Vector3 d = inv * ray.direction;
  const Vector3 h = worldHalfExtents();
  // Starting at 0 ignores hits behind the origin and makes a ray from inside the box report
  // distance 0, unlike the sphere.
  float tmin = 0, tmax = maxDistance;
  const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {h.x, h.y, h.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, and dividing would blow up; it
    // misses unless it already runs between them.
    if (std::fabs(da[i]) < 1e-9f) {
      if (oa[i] < -ha[i] || oa[i] > ha[i]) return false;
      continue;
    }
    float t1 = (-ha[i] - oa[i]) / da[i];
    float t2 = (ha[i] - oa[i]) / da[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    // The ray leaves one pair of faces before entering another, so it misses; distance is left
    // untouched.
    if (tmin > tmax) return false;
  }
  distance = tmin;
  return true;
}

}  // namespace engine
