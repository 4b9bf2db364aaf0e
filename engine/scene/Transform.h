#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the hierarchy.

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform() { receivesFrameHooks_ = false; }

  Vector3 localPosition{};
  Quaternion localRotation{};
  Vector3 localScale{1, 1, 1};

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 lossyScale() const;

  // The world pose in one walk up the hierarchy.
  struct Pose {
    Vector3 position;
    Quaternion rotation;  // normalised
    Vector3 scale;
    Vector3 Apply(Vector3 local) const {
      return position + rotation * Vector3::Scale(scale, local);
    }
  };
  Pose worldPose() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

  // Point and direction conversions between this transform's space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // Reparents; with worldPositionStays the object keeps its world pose.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // First direct child with this name, or null.
  Transform* Find(std::string_view name) const;
  Transform* root();

  // Room for this many children, so adding them later takes nothing from the heap.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  // A recycled transform keeps the room of its child list.
  std::vector<Transform*> SpareBuffers() {
    children_.clear();
    return std::move(children_);
  }
  void ReuseBuffers(std::vector<Transform*> room) { children_ = std::move(room); }

 private:
  friend class GameObject;
  friend class Scene;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
