#include "backends/sdl/MeshBuilder.h"

#include <cmath>

#include "engine/math/Math.h"

namespace prismroll::sdl {
namespace {

using engine::kPi;
using engine::Vector3;

class Builder {
 public:
  MeshData data;

  uint16_t Vertex(Vector3 p, Vector3 n, float u, float v) {
    const Vector3 nn = n.normalized();
    data.vertices.push_back({p.x, p.y, p.z, nn.x, nn.y, nn.z, u, v});
    return static_cast<uint16_t>(data.vertices.size() - 1);
  }
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    data.indices.insert(data.indices.end(), {a, b, c});
  }
  // a, b, c, d in order around the face; the face's normal follows (b - a) x (c - a).
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat polygon with its own vertices, wound so that it faces n.
  void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0;
    if (flip) std::swap(b, d);
    const uint16_t ia = Vertex(a, n, 0, 0), ib = Vertex(b, n, 1, 0), ic = Vertex(c, n, 1, 1),
                   id = Vertex(d, n, 0, 1);
    Quad(ia, ib, ic, id);
  }
  void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0) std::swap(b, c);
    Triangle(Vertex(a, n, 0, 0), Vertex(b, n, 1, 0), Vertex(c, n, 0, 1));
  }
};

Vector3 Circle(float angle, float r, float z) {
  return {std::cos(angle) * r, std::sin(angle) * r, z};
}

MeshData Box() {
  Builder b;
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

MeshData Sphere(int slices, int stacks) {
  Builder b;
  // Rings from the south pole (j = 0) to the north pole (j = stacks).
  for (int j = 0; j <= stacks; ++j) {
    const float lat = -kPi / 2 + kPi * j / stacks;
    for (int i = 0; i <= slices; ++i) {
      const float lon = 2 * kPi * i / slices;
      const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      b.Vertex(n * 0.5f, n, static_cast<float>(i) / slices, static_cast<float>(j) / stacks);
    }
  }
  auto at = [slices](int i, int j) { return static_cast<uint16_t>(j * (slices + 1) + i); };
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      // Going up (+j) and around (+i, towards +z from +x) gives an outward normal this way.
      if (j > 0) b.Triangle(at(i, j), at(i, j + 1), at(i + 1, j));
      if (j < stacks - 1) b.Triangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
    }
  }
  return b.data;
}

// A solid of revolution about z from a profile of (radius, z) points, front (z < 0) to back.
// Consecutive profile points with the same normal share a smooth band; each band gets its
// own vertices so edges stay sharp.
void Lathe(Builder& b, const std::vector<std::pair<float, float>>& profile, int slices) {
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const auto [r0, z0] = profile[k];
    const auto [r1, z1] = profile[k + 1];
    // Normal of the band in the (radius, z) plane: the profile turned a quarter outwards.
    const float dr = r1 - r0, dz = z1 - z0;
    const float nr = dz, nz = -dr;
    const uint16_t base = static_cast<uint16_t>(b.data.vertices.size());
    for (int i = 0; i <= slices; ++i) {
      const float a = 2 * kPi * i / slices;
      const Vector3 n{std::cos(a) * nr, std::sin(a) * nr, nz};
      b.Vertex(Circle(a, r0, z0), n, static_cast<float>(i) / slices, 0);
      b.Vertex(Circle(a, r1, z1), n, static_cast<float>(i) / slices, 1);
    }
    // Around (+angle) then along the profile: (around) x (profile) is the band normal above.
    for (int i = 0; i < slices; ++i) {
      const uint16_t a0 = base + 2 * i, a1 = a0 + 1, c0 = a0 + 2, c1 = a0 + 3;
      b.Quad(a0, c0, c1, a1);
    }
  }
}

// A flat disc at depth z facing n (0, 0, +-1).
void Disc(Builder& b, float r, float z, float nz, int slices) {
  const Vector3 n{0, 0, nz};
  const uint16_t centre = b.Vertex({0, 0, z}, n, 0.5f, 0.5f);
  const uint16_t base = static_cast<uint16_t>(b.data.vertices.size());
  for (int i = 0; i <= slices; ++i) {
    const float a = 2 * kPi * i / slices;
    b.Vertex(Circle(a, r, z), n, 0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f);
  }
  for (int i = 0; i < slices; ++i) {
    const uint16_t p = base + i, q = base + i + 1;
    // Going around +angle, (p - c) x (q - c) points along +z.
    if (nz > 0) {
      b.Triangle(centre, p, q);
    } else {
      b.Triangle(centre, q, p);
    }
  }
}

MeshData Coin() {
  Builder b;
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
  Builder b;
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
  Builder b;
  constexpr int kMajor = 40, kMinor = 16;
  const float R = 0.4f, r = 0.1f;
  for (int i = 0; i <= kMajor; ++i) {
    const float a = 2 * kPi * i / kMajor;
    const Vector3 dir{std::cos(a), std::sin(a), 0};
    for (int j = 0; j <= kMinor; ++j) {
      const float t = 2 * kPi * j / kMinor;
      const Vector3 n = dir * std::cos(t) + Vector3{0, 0, std::sin(t)};
      b.Vertex(dir * R + n * r, n, static_cast<float>(i) / kMajor, static_cast<float>(j) / kMinor);
    }
  }
  auto at = [](int i, int j) { return static_cast<uint16_t>(i * (kMinor + 1) + j); };
  for (int i = 0; i < kMajor; ++i)
    for (int j = 0; j < kMinor; ++j) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return b.data;
}

MeshData Ramp() {
  Builder b;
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
  Builder b;
  const float h = 0.5f;
  // Faces the camera that looks along +z, like a billboard.
  b.FlatQuad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
  return b.data;
}

MeshData Star() {
  Builder b;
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
      return Sphere(32, 16);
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
  return Box();
}

MeshData BuildLowSphere() {
  return Sphere(14, 8);
}

}  // namespace prismroll::sdl
