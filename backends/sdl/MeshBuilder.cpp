#include "backends/sdl/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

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

// ---- the ball's skins ----

// Turns the vertices from `first` on: positions and normals alike.
void Turn(Builder& b, size_t first, engine::Quaternion q) {
  for (size_t i = first; i < b.data.vertices.size(); ++i) {
    MeshVertex& v = b.data.vertices[i];
    const Vector3 p = q * Vector3{v.px, v.py, v.pz};
    const Vector3 n = q * Vector3{v.nx, v.ny, v.nz};
    v = {p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
  }
}

// Moves the vertices from `first` on.
void Move(Builder& b, size_t first, Vector3 offset) {
  for (size_t i = first; i < b.data.vertices.size(); ++i) {
    MeshVertex& v = b.data.vertices[i];
    v.px += offset.x;
    v.py += offset.y;
    v.pz += offset.z;
  }
}

Vector3 Direction(float lat, float lon) {
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

// A smooth closed surface around the centre whose distance from it depends on the direction
// (radius(dir) <= 0.5), laid out like the sphere, with normals from the surface itself.
template <class Radius>
void RadialSurface(Builder& b, int slices, int stacks, Radius radius) {
  const uint16_t base = static_cast<uint16_t>(b.data.vertices.size());
  auto point = [&](float lat, float lon) {
    const Vector3 d = Direction(lat, lon);
    return d * radius(d);
  };
  const float e = 1e-3f;
  for (int j = 0; j <= stacks; ++j) {
    const float lat = -kPi / 2 + kPi * j / stacks;
    for (int i = 0; i <= slices; ++i) {
      const float lon = 2 * kPi * i / slices;
      const Vector3 d = Direction(lat, lon);
      const Vector3 along = (point(lat, lon + e) - point(lat, lon - e)) * (0.5f / e);
      const Vector3 up = (point(lat + e, lon) - point(lat - e, lon)) * (0.5f / e);
      Vector3 n = Vector3::Cross(along, up);
      if (n.magnitude() < 1e-4f) n = d;  // the poles
      if (Vector3::Dot(n, d) < 0) n = n * -1.0f;
      b.Vertex(d * radius(d), n, static_cast<float>(i) / slices, static_cast<float>(j) / stacks);
    }
  }
  auto at = [base, slices](int i, int j) {
    return static_cast<uint16_t>(base + j * (slices + 1) + i);
  };
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      if (j > 0) b.Triangle(at(i, j), at(i, j + 1), at(i + 1, j));
      if (j < stacks - 1) b.Triangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
    }
  }
}

// The twelve corners of an icosahedron, on the unit sphere.
std::vector<Vector3> IcosahedronCorners() {
  const float t = (1.0f + std::sqrt(5.0f)) / 2;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : v) p = p.normalized();
  return v;
}

struct Face {
  int a, b, c;
};

const std::vector<Face>& IcosahedronFaces() {
  static const std::vector<Face> faces = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  return faces;
}

// Flat-shaded triangles, each facing away from the centre.
void FlatFaces(Builder& b, const std::vector<Vector3>& corners, const std::vector<Face>& faces) {
  for (const Face& f : faces) {
    const Vector3 a = corners[static_cast<size_t>(f.a)], c1 = corners[static_cast<size_t>(f.b)],
                  c2 = corners[static_cast<size_t>(f.c)];
    Vector3 n = Vector3::Cross(c1 - a, c2 - a).normalized();
    if (Vector3::Dot(n, a + c1 + c2) < 0) n = n * -1.0f;
    b.FlatTriangle(a, c1, c2, n);
  }
}

// A cut gem: the icosahedron with every face split in four, corners pushed to the sphere.
MeshData Gem() {
  std::vector<Vector3> corners = IcosahedronCorners();
  std::vector<Face> faces;
  std::map<std::pair<int, int>, int> middles;
  auto middle = [&](int i, int j) {
    const auto key = std::minmax(i, j);
    if (auto it = middles.find(key); it != middles.end()) return it->second;
    corners.push_back(
        ((corners[static_cast<size_t>(i)] + corners[static_cast<size_t>(j)]) * 0.5f).normalized());
    return middles[key] = static_cast<int>(corners.size() - 1);
  };
  for (const Face& f : IcosahedronFaces()) {
    const int ab = middle(f.a, f.b), bc = middle(f.b, f.c), ca = middle(f.c, f.a);
    faces.insert(faces.end(), {{f.a, ab, ca}, {f.b, bc, ab}, {f.c, ca, bc}, {ab, bc, ca}});
  }
  for (Vector3& p : corners) p = p * 0.5f;
  Builder b;
  FlatFaces(b, corners, faces);
  return b.data;
}

// An eight-sided gem, taller than wide.
MeshData Diamond() {
  const std::vector<Vector3> corners = {{0.36f, 0, 0}, {-0.36f, 0, 0}, {0, 0.5f, 0},
                                        {0, -0.5f, 0}, {0, 0, 0.36f},  {0, 0, -0.36f}};
  const std::vector<Face> faces = {{2, 0, 4}, {2, 4, 1}, {2, 1, 5}, {2, 5, 0},
                                   {3, 4, 0}, {3, 1, 4}, {3, 5, 1}, {3, 0, 5}};
  Builder b;
  FlatFaces(b, corners, faces);
  return b.data;
}

// A torus of the given radii about z, turned by q.
void Torus(Builder& b, float major, float minor, engine::Quaternion q) {
  const size_t first = b.data.vertices.size();
  constexpr int kMajor = 40, kMinor = 12;
  const uint16_t base = static_cast<uint16_t>(first);
  for (int i = 0; i <= kMajor; ++i) {
    const float a = 2 * kPi * i / kMajor;
    const Vector3 dir{std::cos(a), std::sin(a), 0};
    for (int j = 0; j <= kMinor; ++j) {
      const float t = 2 * kPi * j / kMinor;
      const Vector3 n = dir * std::cos(t) + Vector3{0, 0, std::sin(t)};
      b.Vertex(dir * major + n * minor, n, static_cast<float>(i) / kMajor,
               static_cast<float>(j) / kMinor);
    }
  }
  auto at = [base](int i, int j) { return static_cast<uint16_t>(base + i * (kMinor + 1) + j); };
  for (int i = 0; i < kMajor; ++i)
    for (int j = 0; j < kMinor; ++j) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  Turn(b, first, q);
}

// A small planet with a broad flat ring, tilted towards the camera.
MeshData Saturn() {
  Builder b;
  RadialSurface(b, 32, 16, [](Vector3) { return 0.3f; });
  const size_t first = b.data.vertices.size();
  Lathe(b, {{0.36f, -0.018f}, {0.5f, -0.018f}, {0.5f, 0.018f}, {0.36f, 0.018f}, {0.36f, -0.018f}},
        48);
  Turn(b, first, engine::Quaternion::Euler(70, 0, 20));
  return b.data;
}

// A nucleus with three crossing orbits.
MeshData Atom() {
  Builder b;
  RadialSurface(b, 24, 12, [](Vector3) { return 0.2f; });
  Torus(b, 0.45f, 0.05f, engine::Quaternion::Euler(90, 0, 0));
  Torus(b, 0.45f, 0.05f, engine::Quaternion::Euler(30, 90, 0));
  Torus(b, 0.45f, 0.05f, engine::Quaternion::Euler(-30, 90, 0));
  return b.data;
}

// A toothed wheel that rolls about x.
MeshData Cog() {
  Builder b;
  constexpr int kTeeth = 10;
  const float outer = 0.5f, inner = 0.38f, half = 0.2f;
  std::vector<Vector3> rim;  // around +angle in the xy plane
  for (int t = 0; t < kTeeth; ++t) {
    const float a = 2 * kPi * t / kTeeth, step = 2 * kPi / kTeeth;
    rim.push_back(Circle(a, inner, 0));
    rim.push_back(Circle(a + step * 0.2f, outer, 0));
    rim.push_back(Circle(a + step * 0.5f, outer, 0));
    rim.push_back(Circle(a + step * 0.7f, inner, 0));
  }
  const Vector3 front{0, 0, -half}, back{0, 0, half};
  for (size_t i = 0; i < rim.size(); ++i) {
    const Vector3 p = rim[i], q = rim[(i + 1) % rim.size()];
    b.FlatTriangle(front, p + front, q + front, {0, 0, -1});
    b.FlatTriangle(back, p + back, q + back, {0, 0, 1});
    const Vector3 edge = q - p;
    const Vector3 n = Vector3::Cross(Vector3{0, 0, 1}, edge).normalized() * -1.0f;
    b.FlatQuad(p + front, q + front, q + back, p + back, n);
  }
  Turn(b, 0, engine::Quaternion::Euler(0, 90, 0));
  return b.data;
}

// Smooth bumps of the given sharpness around the directions, each rising by height.
float Bumps(Vector3 d, const std::vector<Vector3>& at, float sharpness, float height) {
  float best = 0;
  for (const Vector3& p : at) best = std::max(best, Vector3::Dot(d, p));
  return height * std::pow(std::max(best, 0.0f), sharpness);
}

// Directions spread evenly over the sphere.
std::vector<Vector3> SpreadDirections(int count) {
  std::vector<Vector3> out;
  const float golden = kPi * (3.0f - std::sqrt(5.0f));
  for (int i = 0; i < count; ++i) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float r = std::sqrt(1.0f - y * y);
    const float a = golden * static_cast<float>(i);
    out.push_back({std::cos(a) * r, y, std::sin(a) * r});
  }
  return out;
}

MeshData SkinSurface(engine::MeshKind kind) {
  Builder b;
  switch (kind) {
    case engine::MeshKind::SkinBands:
      // Five raised bands around the ball.
      RadialSurface(b, 32, 60, [](Vector3 d) {
        const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
        const float wave = std::cos(lat * 10.0f);
        return 0.44f + 0.06f * std::clamp(wave * 3.0f, 0.0f, 1.0f);
      });
      break;
    case engine::MeshKind::SkinStuds:
      // Twelve round studs set into the ball.
      RadialSurface(b, 32, 16, [](Vector3) { return 0.4f; });
      for (const Vector3& p : IcosahedronCorners()) {
        const size_t first = b.data.vertices.size();
        RadialSurface(b, 16, 8, [](Vector3) { return 0.1f; });
        Move(b, first, p * 0.4f);
      }
      break;
    case engine::MeshKind::SkinCube:
      // |x|^6 + |y|^6 + |z|^6 = 0.5^6: a cube with well-rounded edges.
      RadialSurface(b, 48, 24, [](Vector3 d) {
        const float p = 6.0f;
        const float s =
            std::pow(std::fabs(d.x), p) + std::pow(std::fabs(d.y), p) + std::pow(std::fabs(d.z), p);
        return 0.5f / std::pow(s, 1.0f / p);
      });
      break;
    case engine::MeshKind::SkinUrchin: {
      static const std::vector<Vector3> spikes = SpreadDirections(26);
      RadialSurface(b, 72, 36, [](Vector3 d) { return 0.3f + Bumps(d, spikes, 90.0f, 0.2f); });
      break;
    }
    case engine::MeshKind::SkinPumpkin:
      // Eight lobes from pole to pole, slightly squat.
      RadialSurface(b, 64, 24, [](Vector3 d) {
        const float lon = std::atan2(d.z, d.x);
        const float lobe = std::sqrt(std::fabs(std::cos(lon * 4.0f))) * (1.0f - d.y * d.y);
        return 0.5f * (0.84f + 0.16f * lobe) * (1.0f - 0.1f * d.y * d.y);
      });
      break;
    case engine::MeshKind::SkinTwist:
      // Six ridges winding from pole to pole.
      RadialSurface(b, 72, 36, [](Vector3 d) {
        const float lon = std::atan2(d.z, d.x);
        const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
        const float ridge = 0.5f + 0.5f * std::cos(lon * 6.0f + lat * 5.0f);
        return 0.43f + 0.07f * ridge * std::cos(lat);
      });
      break;
    default:
      return Sphere(32, 16);
  }
  return b.data;
}

// Scales the mesh so that it just fills the unit box.
MeshData FillUnitBox(MeshData m) {
  float extent = 0;
  for (const MeshVertex& v : m.vertices)
    extent = std::max({extent, std::fabs(v.px), std::fabs(v.py), std::fabs(v.pz)});
  if (extent <= 0) return m;
  const float s = 0.5f / extent;
  for (MeshVertex& v : m.vertices) {
    v.px *= s;
    v.py *= s;
    v.pz *= s;
  }
  return m;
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
    case engine::MeshKind::SkinGem:
      return FillUnitBox(Gem());
    case engine::MeshKind::SkinSaturn:
      return FillUnitBox(Saturn());
    case engine::MeshKind::SkinDiamond:
      return FillUnitBox(Diamond());
    case engine::MeshKind::SkinAtom:
      return FillUnitBox(Atom());
    case engine::MeshKind::SkinCog:
      return FillUnitBox(Cog());
    case engine::MeshKind::SkinBands:
    case engine::MeshKind::SkinStuds:
    case engine::MeshKind::SkinCube:
    case engine::MeshKind::SkinUrchin:
    case engine::MeshKind::SkinPumpkin:
    case engine::MeshKind::SkinTwist:
      return FillUnitBox(SkinSurface(kind));
  }
  return Box();
}

MeshData BuildLowSphere() {
  return Sphere(14, 8);
}

}  // namespace prismroll::sdl
