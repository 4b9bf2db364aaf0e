#pragma once
// A perspective camera. Screen coordinates are pixels with the origin at the bottom-left and y
// up; a screen point's z is the depth in world units in front of the camera.

#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera final : public Component {
 public:
  Camera() { receivesFrameHooks_ = false; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.02f, 0.02f, 0.06f, 1};

  // The first enabled camera of an active object tagged "MainCamera" in the active scene, or
  // else the first enabled camera; null when there is none.
  static Camera* main();

  float aspect() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline std::vector<Camera*> all_;  // in creation order
};

}  // namespace engine
