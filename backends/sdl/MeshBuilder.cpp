#include "backends/sdl/MeshBuilder.h"

#include <cmath>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRegistry.h"

namespace prismroll::sdl {
namespace {

using engine::Circle;
using engine::Disc;
using engine::kPi;
using engine::Lathe;
using engine::MeshBuilder;
using engine::Vector3;

MeshData Box() {
  MeshBuilder b;
  const float h = 0.5f;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float s : {-1.0f, 1.0f}) {
      const Vector3 n = axes[a] * s;
      const Vector3 u = axes[(a + 1) % 3] * h, v = axes[(a + 2) % 3] * h;
      const Vector3 c = n * h;
      b.FlatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return b.data;
}

MeshData Coin() {
  MeshBuilder b;
  constexpr int kSlices = 40;
  // Thin bevelled disc facing the road's direction: faces at z = +-0.07, rim bevels to r 0.5.
  const float face = 0.40f, t = 0.07f, band = 0.03f;
  Lathe(b, {{face, -t}, {0.5f, -band}, {0.5f, band}, {face, t}}, kSlices);
  Disc(b, face, -t, -1, kSlices);
  Disc(b, face, t, 1, kSlices);
  return b.data;
}

MeshData Cylinder() {
  // Built about z, then turned so that its axis is y.
  MeshBuilder b;
  constexpr int kSlices = 32;
  Lathe(b, {{0.5f, -0.5f}, {0.5f, 0.5f}}, kSlices);
  Disc(b, 0.5f, -0.5f, -1, kSlices);
  Disc(b, 0.5f, 0.5f, 1, kSlices);
  // (x, y, z) -> (x, z, -y) is a proper rotation, so windings and normals stay outward.
  for (MeshVertex& v : b.data.vertices) {
    const float y = v.py, ny = v.ny;
    v.py = v.pz;
    v.pz = -y;
    v.ny = v.nz;
    v.nz = -ny;
  }
  return b.data;
}

MeshData Ring() {
  MeshBuilder b;
  engine::Torus(b, 0.4f, 0.1f, 40, 16);
  return b.data;
}

MeshData Ramp() {
  MeshBuilder b;
  const float h = 0.5f;
  // Rises along +z from the road (y = -0.5 at z = -0.5) to the top (y = 0.5 at z = 0.5).
  const Vector3 f0{-h, -h, -h}, f1{h, -h, -h}, t0{-h, h, h}, t1{h, h, h}, b0{-h, -h, h},
      b1{h, -h, h};
  b.FlatQuad(f0, f1, b1, b0, {0, -1, 0});                      // bottom
  b.FlatQuad(b0, b1, t1, t0, {0, 0, 1});                       // back wall
  b.FlatQuad(f0, f1, t1, t0, Vector3{0, 1, -1}.normalized());  // slope
  b.FlatTriangle(f0, b0, t0, {-1, 0, 0});
  b.FlatTriangle(f1, b1, t1, {1, 0, 0});
  return b.data;
}

MeshData QuadMesh() {
  MeshBuilder b;
  const float h = 0.5f;
  // Faces the camera that looks along +z, like a billboard.
  b.FlatQuad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
  return b.data;
}

MeshData Star() {
  MeshBuilder b;
  constexpr int kPoints = 5;
  const float outer = 0.5f, inner = 0.2f, t = 0.1f;
  std::vector<Vector3> rim;
  for (int i = 0; i < kPoints * 2; ++i) {
    const float a = kPi / 2 + kPi * i / kPoints;  // first point straight up
    rim.push_back(Circle(a, i % 2 == 0 ? outer : inner, 0));
  }
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 n{0, 0, side};
    const Vector3 lift{0, 0, side * t};
    for (size_t i = 0; i < rim.size(); ++i)
      b.FlatTriangle(lift, rim[i] + lift, rim[(i + 1) % rim.size()] + lift, n);
  }
  for (size_t i = 0; i < rim.size(); ++i) {
    const Vector3 p = rim[i], q = rim[(i + 1) % rim.size()];
    const Vector3 edge = q - p;
    const Vector3 n = Vector3::Cross(Vector3{0, 0, 1}, edge).normalized() * -1.0f;
    b.FlatQuad(p + Vector3{0, 0, -t}, q + Vector3{0, 0, -t}, q + Vector3{0, 0, t},
               p + Vector3{0, 0, t}, n);
  }
  return b.data;
}

}  // namespace

MeshData BuildMesh(engine::MeshKind kind) {
  switch (kind) {
    case engine::MeshKind::Sphere:
      return engine::SphereMesh(32, 16);
    case engine::MeshKind::Box:
      return Box();
    case engine::MeshKind::Coin:
      return Coin();
    case engine::MeshKind::Ramp:
      return Ramp();
    case engine::MeshKind::Quad:
      return QuadMesh();
    case engine::MeshKind::Cylinder:
      return Cylinder();
    case engine::MeshKind::Ring:
      return Ring();
    case engine::MeshKind::Star:
      return Star();
  }
  const engine::MeshRecipe recipe = engine::RecipeOf(kind);
  return recipe ? recipe() : MeshData{};
}

MeshData BuildLowSphere() {
  return engine::SphereMesh(14, 8);
}

}  // namespace prismroll::sdl
