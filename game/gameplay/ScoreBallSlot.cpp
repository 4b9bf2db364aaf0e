/*
 * Each LateUpdate carries the widget's centre from canvas to screen to view coordinates, then
 * writes the ball's local position and scale, so both follow the current window size and field of
 * view.
 */
#include "game/gameplay/ScoreBallSlot.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasLayout.h"

void ScoreBallSlot::LateUpdate() {
  const engine::GameObject* widget = slot.get();
  const engine::Camera* camera = view.get();
  engine::UiNode placed;
  if (!widget || !camera || engine::Screen::height <= 0 || !engine::PlaceWidget(*widget, placed))
    return;
  const engine::CanvasViewport viewport = engine::CanvasViewport::Current();
  const engine::Vector2 centre = viewport.ToScreen(placed.rect.center());
  const float tanHalf = std::tan(camera->fieldOfView * 0.5f * engine::kDeg2Rad);
  // Maps pixels to -1..1 across the view: on a 1000 pixel wide screen, 750 gives 0.5, half way
  // from the middle to the right edge.
  const float nx = centre.x / static_cast<float>(engine::Screen::width) * 2 - 1;
  const float ny = centre.y / static_cast<float>(engine::Screen::height) * 2 - 1;
  // The ball hangs from the camera: its local place is the view point at this depth.
  engine::Transform* t = transform();
  t->localPosition = {nx * depth * tanHalf * camera->aspect(), ny * depth * tanHalf, depth};
  // The widget's share of the screen height times the view height at this depth, 2 * depth *
  // tanHalf.
  const float size = placed.rect.height * viewport.scale /
                     static_cast<float>(engine::Screen::height) * 2 * depth * tanHalf;
  t->localScale = {size, size, size};
}
