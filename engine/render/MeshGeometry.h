#pragma once
// Meshes as the CPU builds them, and the tools their recipes share. Each mesh fits the unit box
// centred on the origin (a sphere has diameter 1). Triangles wind so that (b - a) x (c - a)
// points out of the surface; in our left-handed, y-up world that is clockwise as seen from
// outside.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

class MeshBuilder {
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
  void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n);
  void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n);
};

// The point at this angle on a circle of radius r about z, at depth z.
Vector3 Circle(float angle, float r, float z);
// The unit direction at this latitude and longitude (y up).
Vector3 Direction(float lat, float lon);

// A sphere of diameter 1 in rings from the south pole to the north.
MeshData SphereMesh(int slices, int stacks);

// A solid of revolution about z from a profile of (radius, z) points, front (z < 0) to back.
// Consecutive profile points with the same normal share a smooth band; each band gets its
// own vertices so edges stay sharp.
void Lathe(MeshBuilder& b, const std::vector<std::pair<float, float>>& profile, int slices);
// A ring about z: a tube of radius minor around a circle of radius major, in `around` steps
// along the circle and `across` around the tube.
void Torus(MeshBuilder& b, float major, float minor, int around, int across);
// A flat disc at depth z facing (0, 0, nz), nz being +-1.
void Disc(MeshBuilder& b, float r, float z, float nz, int slices);

// Turns the vertices from `first` on: positions and normals alike.
void Turn(MeshBuilder& b, size_t first, Quaternion q);
// Moves the vertices from `first` on.
void Move(MeshBuilder& b, size_t first, Vector3 offset);

// A smooth closed surface around the centre whose distance from it depends on the direction
// (radius(dir) <= 0.5), laid out like the sphere, with normals from the surface itself.
template <class Radius>
void RadialSurface(MeshBuilder& b, int slices, int stacks, Radius radius) {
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

struct MeshFace {
  int a, b, c;
};
// The twelve corners of an icosahedron, on the unit sphere, and its twenty faces.
std::vector<Vector3> IcosahedronCorners();
const std::vector<MeshFace>& IcosahedronFaces();
// Flat-shaded triangles, each facing away from the centre.
void FlatFaces(MeshBuilder& b, const std::vector<Vector3>& corners,
               const std::vector<MeshFace>& faces);

// Scales the mesh so that it just fills the unit box.
MeshData FillUnitBox(MeshData m);

}  // namespace engine
