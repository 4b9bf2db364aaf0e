/*
 * Builds vertex and index lists for the engine's shapes on the CPU. Lathe, Torus and Disc append
 * to the caller's MeshBuilder and index from the vertex count they found there, so several parts
 * can share one mesh. Turn and Move then pose a part, given the index of its first vertex, and
 * FillUnitBox rescales the finished data. Indices are 16 bits wide, so one mesh can address at
 * most 65536 vertices.
 */
#include "engine/render/MeshGeometry.h"

#include <algorithm>

namespace engine {

// Swapping b and d walks the same outline the other way round, a, d, c, b. The swap comes before
// the vertices are made, so the texture corners follow the new order and (1, 0) lands on the
// caller's d.
void MeshBuilder::FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0;
  if (flip) std::swap(b, d);
  const uint16_t ia = Vertex(a, n, 0, 0), ib = Vertex(b, n, 1, 0), ic = Vertex(c, n, 1, 1),
                 id = Vertex(d, n, 0, 1);
  Quad(ia, ib, ic, id);
}

void MeshBuilder::FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
  if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0) std::swap(b, c);
  // C++ leaves the order of these three Vertex calls open, so the vertices may be stored in any
  // order; each index still reaches its own place in the triangle.
  Triangle(Vertex(a, n, 0, 0), Vertex(b, n, 1, 0), Vertex(c, n, 0, 1));
}

Vector3 Circle(float angle, float r, float z) {
  return {std::cos(angle) * r, std::sin(angle) * r, z};
}

// Latitude 0 with longitude 0 is +x, longitude pi/2 is +z, and latitude pi/2 is +y whatever the
// longitude.
Vector3 Direction(float lat, float lon) {
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

MeshData SphereMesh(int slices, int stacks) {
  MeshBuilder b;
  // Rings from the south pole (j = 0) to the north pole (j = stacks).
  for (int j = 0; j <= stacks; ++j) {
    const float lat = -kPi / 2 + kPi * j / stacks;
    // The last column repeats the first one's positions with u = 1, so the texture does not run
    // backwards across the seam. 16 slices and 8 stacks make 17 * 9 = 153 vertices.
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
      // In the bottom row the first triangle would have two corners on the pole, and in the top
      // row this one would; both are left out as they have no area. 16 slices and 8 stacks give 16
      // * (2 * 8 - 2) = 224 triangles.
      if (j < stacks - 1) b.Triangle(at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
    }
  }
  return b.data;
}

void Lathe(MeshBuilder& b, const std::vector<std::pair<float, float>>& profile, int slices) {
  // Comparing k + 1 keeps an empty profile from wrapping the unsigned size below zero; fewer than
  // two points add nothing.
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const auto [r0, z0] = profile[k];
    const auto [r1, z1] = profile[k + 1];
    // Normal of the band in the (radius, z) plane: the profile turned a quarter outwards.
    const float dr = r1 - r0, dz = z1 - z0;
    // From (0.5, -0.5) to (0.5, 0.5) dr is 0 and dz is 1, so the normal is (1, 0), straight out. A
    // profile run the other way would face inwards. Vertex normalizes the result.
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
      // Even offsets lie on the band's first edge and odd ones on its second, so adding 2 moves
      // one step around.
      const uint16_t a0 = base + 2 * i, a1 = a0 + 1, c0 = a0 + 2, c1 = a0 + 3;
      b.Quad(a0, c0, c1, a1);
    }
  }
}

void Torus(MeshBuilder& b, float major, float minor, int around, int across) {
  const uint16_t base = static_cast<uint16_t>(b.data.vertices.size());
  for (int i = 0; i <= around; ++i) {
    const float a = 2 * kPi * i / around;
    const Vector3 dir{std::cos(a), std::sin(a), 0};
    for (int j = 0; j <= across; ++j) {
      const float t = 2 * kPi * j / across;
      // Angle t = 0 points away from the axis and t = pi/2 along +z.
      const Vector3 n = dir * std::cos(t) + Vector3{0, 0, std::sin(t)};
      b.Vertex(dir * major + n * minor, n, static_cast<float>(i) / around,
               static_cast<float>(j) / across);
    }
  }
  auto at = [base, across](int i, int j) {
    return static_cast<uint16_t>(base + i * (across + 1) + j);
  };
  // At i = j = 0 the step around is +y and the step across is +z; y x z = +x is the outward normal
  // there.
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < across; ++j) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

void Disc(MeshBuilder& b, float r, float z, float nz, int slices) {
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

// Turns about the origin, so a part turned before Move spins in place, while one turned after it
// swings around the origin.
void Turn(MeshBuilder& b, size_t first, Quaternion q) {
  for (size_t i = first; i < b.data.vertices.size(); ++i) {
    MeshVertex& v = b.data.vertices[i];
    const Vector3 p = q * Vector3{v.px, v.py, v.pz};
    const Vector3 n = q * Vector3{v.nx, v.ny, v.nz};
    v = {p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
  }
}

void Move(MeshBuilder& b, size_t first, Vector3 offset) {
  for (size_t i = first; i < b.data.vertices.size(); ++i) {
    MeshVertex& v = b.data.vertices[i];
    v.px += offset.x;
    v.py += offset.y;
    v.pz += offset.z;
  }
}

// Faces refer to these corners by position, so their order must stay in step with
// IcosahedronFaces.
std::vector<Vector3> IcosahedronCorners() {
  const float t = (1.0f + std::sqrt(5.0f)) / 2;
  std::vector<Vector3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                            {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                            {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vector3& p : v) p = p.normalized();
  return v;
}

const std::vector<MeshFace>& IcosahedronFaces() {
  static const std::vector<MeshFace> faces = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  return faces;
}

void FlatFaces(MeshBuilder& b, const std::vector<Vector3>& corners,
               const std::vector<MeshFace>& faces) {
  for (const MeshFace& f : faces) {
    const Vector3 a = corners[static_cast<size_t>(f.a)], c1 = corners[static_cast<size_t>(f.b)],
                  c2 = corners[static_cast<size_t>(f.c)];
    Vector3 n = Vector3::Cross(c1 - a, c2 - a).normalized();
    // The corner sum points from the origin to the triangle's middle, which tells outwards from
    // inwards for a solid around the origin. FlatTriangle then rewinds the corners to match n.
    if (Vector3::Dot(n, a + c1 + c2) < 0) n = n * -1.0f;
    b.FlatTriangle(a, c1, c2, n);
  }
}

MeshData FillUnitBox(MeshData m) {
  float extent = 0;
  for (const MeshVertex& v : m.vertices)
    extent = std::max({extent, std::fabs(v.px), std::fabs(v.py), std::fabs(v.pz)});
  // An empty mesh, or one with all its points at the origin, comes back unchanged instead of
  // dividing by zero.
  if (extent <= 0) return m;
  // One factor for all axes keeps the proportions and the normals: an extent of 2 gives 0.25,
  // bringing the farthest coordinate to 0.5.
  const float s = 0.5f / extent;
  for (MeshVertex& v : m.vertices) {
    v.px *= s;
    v.py *= s;
    v.pz *= s;
  }
  return m;
}

}  // namespace engine
