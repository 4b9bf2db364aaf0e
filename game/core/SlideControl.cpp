/*
 * Steers by dragging: a press records the ball's depth and its offset from the scaled pointer, and
 * each drag adds that offset back to get the new x. Y and z are left alone.
 */
#include "game/core/SlideControl.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/gameplay/Coin.h"
#include "game/services/Settings.h"

using engine::Vector3;

void SlideControl::Start() {
  Sensitivity = Settings::SensetivityValue + 0.8f;
}

Vector3 SlideControl::ScaledPointer() const {
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vector2 p = engine::Input::mousePosition();
  const Vector3 screen{p.x * Sensitivity, p.y * Sensitivity, mZCoord};
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void SlideControl::OnMouseDown() {
  engine::Transform* ball = player.get();
  const engine::Camera* cam = engine::Camera::main();
  if (!ball || !cam) return;
  // Must be set before ScaledPointer runs, which uses it as the depth to unproject at.
  mZCoord = cam->WorldToScreenPoint(ball->position()).z;
  // Keeping the offset stops the ball from jumping to the finger. With the ball at 0.1 and the
  // pointer at 0.2 it is -0.1, so a pointer at 0.9 asks for 0.8 and is clamped to 0.6.
  pz = ball->position() - ScaledPointer();
}

void SlideControl::OnMouseDrag() {
  if (Game::isPaused || Coin::isDeath) return;
  engine::Transform* t = transform();
  Vector3 p = t->position();
  if (p.x >= -kRoadHalfWidth && p.x <= kRoadHalfWidth)
    t->SetPosition({ScaledPointer().x + pz.x, p.y, p.z});
  p = t->position();
  if (p.x < -kRoadHalfWidth) t->SetPosition({-kRoadHalfWidth, p.y, p.z});
  p = t->position();
  if (p.x > kRoadHalfWidth) t->SetPosition({kRoadHalfWidth, p.y, p.z});
}
