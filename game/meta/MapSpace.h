#pragma once
// Positions of the menu's widgets as the map's boxes and flying rewards move them: a point of
// the screen in world units, with the origin at the canvas's centre, x right and y up. Moving a
// widget to a point moves its Transform, which moves its whole subtree on the canvas.

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace mapspace {

// Canvas units per world unit: the 1920-unit canvas is 19.2 world units tall.
inline constexpr float kCanvasUnitsPerWorldUnit = 100;

// The widget's centre on the screen, z its Transform's; its Transform's position when it is not
// on an active canvas.
engine::Vector3 WorldPosition(const engine::GameObject& widget);
// Moves the widget so that its centre is at the point (z is kept).
void SetWorldPosition(engine::GameObject& widget, engine::Vector3 point);

}  // namespace mapspace
