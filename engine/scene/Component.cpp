/*
 * Reaches the transform, scene and routines through the owning GameObject, so a component needs
 * its object before these calls, and pairs each OnEnable with one OnDisable.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
  return gameObject_->transform();
}
Scene* Component::scene() const {
  return gameObject_->scene();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag has changed already; a component not yet awake or on an inactive object gets its
  // OnEnable from the scene when it wakes or activates.
  if (!awoken_ || destroying_ || !gameObject_->activeInHierarchy()) return;
  if (value && !enableNotified_) {
    enableNotified_ = true;
    OnEnable();
  } else if (!value && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  if (destroying_) return 0;
  return scene()->Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  scene()->Stop(id);
}
void Component::StopAllCoroutines() {
  scene()->StopAll(*this);
}

}  // namespace engine
