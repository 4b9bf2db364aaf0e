#pragma once
// Component: a piece of behaviour or data attached to a GameObject. Behaviours override the
// lifecycle hooks; the frame loop (engine/time/FrameLoop.cpp) calls them in its fixed order.

#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroying_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Starts a timed routine owned by this component: its first step runs now, up to its first
  // wait. The routine is abandoned when this component is destroyed or its scene unloaded.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Lifecycle hooks, in the order an object meets them.
  virtual void Awake() {}  // creation: every object of a new scene before any Start
  virtual void OnEnable() {}
  virtual void Start() {}  // before the first Update
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnMouseDown() {}  // pointer pressed on this object's collider
  virtual void OnMouseDrag() {}  // every frame while that press is held
  virtual void OnMouseUp() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // This component as a collider, or null. The physics step asks it of every component under
  // its bodies each frame, where a dynamic_cast costs more than the rest of the step's
  // bookkeeping.
  virtual Collider* AsCollider() { return nullptr; }

 protected:
  Component() = default;
  // Data-only components (colliders, renderers, widgets) clear this so the frame loop does not
  // call their empty Start/Update/LateUpdate.
  bool receivesFrameHooks_ = true;

 private:
  friend class GameObject;
  friend class Scene;
  friend class FrameLoop;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
  bool destroying_ = false;
};

}  // namespace engine
