#pragma once
// Column-major 4 x 4 matrices for the renderer, in the engine's left-handed, y-up world with
// cameras looking along +z. The projection matches engine::Camera::WorldToScreenPoint, so what
// the player taps is what the world ray cast hits.

#include <array>

#include "engine/math/Math.h"

namespace prismroll::sdl {

struct Mat4 {
  std::array<float, 16> m{};  // column-major: m[column * 4 + row]

  static Mat4 Identity();
  // Translation, rotation, then scale applied to a point: T * R * S.
  static Mat4 TRS(engine::Vector3 t, engine::Quaternion r, engine::Vector3 s);
  // World to view for a camera at position p with rotation r (no scale).
  static Mat4 View(engine::Vector3 p, engine::Quaternion r);
  // View to clip: depth in front of the camera maps near..far to -1..1.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

  Mat4 operator*(const Mat4& o) const;
  // Transforms (x, y, z, 1) and returns the four clip coordinates.
  std::array<float, 4> Apply(engine::Vector3 p) const;
  float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
};

}  // namespace prismroll::sdl
