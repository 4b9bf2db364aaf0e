/*
 * Converts between a widget's place on the canvas and world units, for code that animates widgets
 * across the screen.
 */
#include "game/meta/MapSpace.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"

namespace mapspace {

namespace {
constexpr engine::Vector2 kCanvasCentre{engine::kCanvasWidth * 0.5f, engine::kCanvasHeight * 0.5f};
}

engine::Vector3 WorldPosition(const engine::GameObject& widget) {
  engine::UiNode node;
  const engine::Vector3 own = widget.transform()->position();
  if (!engine::PlaceWidget(widget, node)) return own;
  // A widget centred 250 units right of the canvas centre gets x = 2.5.
  const engine::Vector2 c = (node.rect.center() - kCanvasCentre) / kCanvasUnitsPerWorldUnit;
  return {c.x, c.y, own.z};
}

void SetWorldPosition(engine::GameObject& widget, engine::Vector3 point) {
  engine::UiNode node;
  if (!engine::PlaceWidget(widget, node)) return;
  const engine::Vector2 target =
      kCanvasCentre + engine::Vector2{point.x, point.y} * kCanvasUnitsPerWorldUnit;
  // Shifting by the difference keeps the widget's own offset between Transform and centre intact.
  const engine::Vector2 move = target - node.rect.center();
  engine::Transform* t = widget.transform();
  t->localPosition.x += move.x;
  t->localPosition.y += move.y;
}

}  // namespace mapspace
