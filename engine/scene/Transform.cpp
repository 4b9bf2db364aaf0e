/*
 * Derives world values from local ones by walking up the parents on each call; nothing is cached,
 * so a moved parent shows at once in its children. The setters go the other way and convert a
 * world value into the parent's space. SetParent uses both to keep the pose.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Transform::Pose Transform::worldPose() const {
  const Quaternion local = localRotation.normalized();
  if (!parent_) return {localPosition, local, localScale};
  const Pose p = parent_->worldPose();
  const Quaternion r = p.rotation.isIdentity() ? local : (p.rotation * local).normalized();
  // Under an unrotated parent at x = 10 with scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
  return {p.Apply(localPosition), r, Vector3::Scale(p.scale, localScale)};
}

Vector3 Transform::position() const {
  return parent_ ? parent_->worldPose().Apply(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return worldPose().rotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? parent_->rotation().inverse() * world.normalized() : world.normalized();
}

Vector3 Transform::lossyScale() const {
  // Scales multiply axis by axis without regard to rotation, so under a rotated, unevenly scaled
  // parent this is an approximation.
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return worldPose().Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose p = worldPose();
  const Vector3 v = p.rotation.inverse() * (world - p.position);
  // A zero scale flattens its axis and cannot be undone; the coordinate reads 0 instead of
  // infinity.
  auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safe(v.x, p.scale.x), safe(v.y, p.scale.y), safe(v.z, p.scale.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
  if (space == Space::Self) delta = rotation() * delta;
  SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  const Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left for world axes.
    localRotation = (localRotation * q).normalized();
  } else {
    SetRotation((q * rotation()).normalized());
  }
}

void Transform::Rotate(Vector3 e, Space space) {
  const Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self) {
    localRotation = (localRotation * q).normalized();
  } else {
    SetRotation((q * rotation()).normalized());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  // Read before relinking, as all three depend on the old parents.
  const Vector3 p = position();
  const Quaternion r = rotation();
  const Vector3 s = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(r);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 is stored as 3; under 0 the world value itself is
    // stored.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)};
  }
  gameObject()->RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject()->name == name) return c;
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
