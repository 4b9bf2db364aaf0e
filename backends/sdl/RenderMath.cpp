/*
 * Builds the model, view and projection matrices and multiplies or applies them to column vectors.
 * In a product the right-hand matrix acts first, so a full transform reads projection * view *
 * model. Apply leaves the divide by w to its caller.
 */
#include "backends/sdl/RenderMath.h"

#include <cmath>

namespace prismroll::sdl {

using engine::Quaternion;
using engine::Vector3;

Mat4 Mat4::Identity() {
  Mat4 r;
  for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
  return r;
}

Mat4 Mat4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  // Each column is where the rotation sends one scaled axis, so no separate rotation or scale
  // matrix is built. Listed column by column, the translation lands in m[12] to m[14].
  const Vector3 x = q * Vector3{s.x, 0, 0};
  const Vector3 y = q * Vector3{0, s.y, 0};
  const Vector3 z = q * Vector3{0, 0, s.z};
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  return r;
}

Mat4 Mat4::View(Vector3 p, Quaternion q) {
  // The camera's transform is undone by turning back with the inverse rotation; the translation is
  // -p turned the same way, so the camera's own position maps to the origin.
  const Quaternion inv = q.normalized().inverse();
  const Vector3 x = inv * Vector3{1, 0, 0};
  const Vector3 y = inv * Vector3{0, 1, 0};
  const Vector3 z = inv * Vector3{0, 0, 1};
  const Vector3 t = inv * (p * -1.0f);
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  return r;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovY * 0.5f * engine::kDeg2Rad);
  Mat4 r;
  // A zero or negative aspect falls back to a square view instead of dividing by zero.
  r.at(0, 0) = aspect > 0 ? t / aspect : t;
  r.at(1, 1) = t;
  // With n = 1 and f = 3 these two entries are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
  // gives 3 / 3 = 1. Equal planes would divide by zero.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1;  // clip w is the depth in front of the camera
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

std::array<float, 4> Mat4::Apply(Vector3 p) const {
  std::array<float, 4> out{};
  for (int row = 0; row < 4; ++row)
    out[static_cast<size_t>(row)] =
        at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
  return out;
}

}  // namespace prismroll::sdl
