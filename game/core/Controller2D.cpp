/*
 * Moves Player towards the pointer while a drag lasts, by at most speed times the frame time: 600
 * units for speed 30000 and 0.02 s.
 */
#include "game/core/Controller2D.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

using engine::Vector3;

void Controller2D::OnMouseDrag() {
  engine::GameObject* target = Player.get();
  const engine::Camera* cam = engine::Camera::main();
  if (!target || !cam) return;
  const engine::Vector2 p = engine::Input::mousePosition();
  const Vector3 world = cam->ScreenToWorldPoint({p.x, p.y, 0});
  engine::Transform* t = target->transform();
  const Vector3 now = t->position();
  // Both ends lie at z 0, so depth uses up none of the step.
  const Vector3 moved = Vector3::MoveTowards({now.x, now.y, 0}, {world.x, world.y, 0},
                                             speed * engine::Time::deltaTime());
  t->SetPosition({moved.x, moved.y, 0});
}
