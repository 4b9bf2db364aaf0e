/*
 * Converts between world positions and screen pixels for a perspective camera, and finds the
 * camera in use. Awake and OnDestroy keep all_ in step with the living cameras, and main()
 * searches that list. The two point conversions are inverses of each other, and the ray is built
 * from the second.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Camera::Awake() {
  all_.push_back(this);
}
void Camera::OnDestroy() {
  std::erase(all_, this);
}

Camera* Camera::main() {
  const Scene* active = SceneManager::GetActiveScene();
  Camera* fallback = nullptr;
  for (Camera* c : all_) {
    if (!c->isActiveAndEnabled() || c->scene() != active) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Remembers the first usable camera but keeps looking, as a tagged one later in the list takes
    // precedence.
    if (!fallback) fallback = c;
  }
  return fallback;
}

float Camera::aspect() const {
  return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform* t = transform();
  const Vector3 p = t->rotation().normalized().inverse() * (world - t->position());
  const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // A point level with the camera has no projection, so this avoids dividing by almost zero.
  // Points behind it get a negative z and mirrored x and y, so callers should check z.
  if (std::fabs(p.z) < 1e-6f) return {0, 0, p.z};
  const float nx = p.x / (p.z * tanHalf * aspect());
  const float ny = p.y / (p.z * tanHalf);
  return {(nx * 0.5f + 0.5f) * Screen::width, (ny * 0.5f + 0.5f) * Screen::height, p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // Maps pixels to -1..1 across the view: on a screen 1920 wide, x = 1440 gives 0.5.
  const float nx = Screen::width > 0 ? screen.x / Screen::width * 2.0f - 1.0f : 0.0f;
  const float ny = Screen::height > 0 ? screen.y / Screen::height * 2.0f - 1.0f : 0.0f;
  const Vector3 local{nx * screen.z * tanHalf * aspect(), ny * screen.z * tanHalf, screen.z};
  const Transform* t = transform();
  return t->position() + t->rotation().normalized() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 origin = transform()->position();
  // Any positive depth gives the same direction, so 1 is enough.
  const Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
  return {origin, (far - origin).normalized()};
}

}  // namespace engine
