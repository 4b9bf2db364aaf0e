#include "content/meshes/SkinMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRegistry.h"

namespace {

using engine::Circle;
using engine::kPi;
using engine::MeshBuilder;
using engine::MeshData;
using engine::MeshFace;
using engine::RadialSurface;
using engine::Vector3;

// A cut gem: the icosahedron with every face split in four, corners pushed to the sphere.
MeshData Gem() {
  std::vector<Vector3> corners = engine::IcosahedronCorners();
  std::vector<MeshFace> faces;
  std::map<std::pair<int, int>, int> middles;
  auto middle = [&](int i, int j) {
    const auto key = std::minmax(i, j);
    if (auto it = middles.find(key); it != middles.end()) return it->second;
    corners.push_back(
        ((corners[static_cast<size_t>(i)] + corners[static_cast<size_t>(j)]) * 0.5f).normalized());
    return middles[key] = static_cast<int>(corners.size() - 1);
  };
  for (const MeshFace& f : engine::IcosahedronFaces()) {
    const int ab = middle(f.a, f.b), bc = middle(f.b, f.c), ca = middle(f.c, f.a);
    faces.insert(faces.end(), {{f.a, ab, ca}, {f.b, bc, ab}, {f.c, ca, bc}, {ab, bc, ca}});
  }
  for (Vector3& p : corners) p = p * 0.5f;
  MeshBuilder b;
  engine::FlatFaces(b, corners, faces);
  return b.data;
}

// An eight-sided gem, taller than wide.
MeshData Diamond() {
  const std::vector<Vector3> corners = {{0.36f, 0, 0}, {-0.36f, 0, 0}, {0, 0.5f, 0},
                                        {0, -0.5f, 0}, {0, 0, 0.36f},  {0, 0, -0.36f}};
  const std::vector<MeshFace> faces = {{2, 0, 4}, {2, 4, 1}, {2, 1, 5}, {2, 5, 0},
                                       {3, 4, 0}, {3, 1, 4}, {3, 5, 1}, {3, 0, 5}};
  MeshBuilder b;
  engine::FlatFaces(b, corners, faces);
  return b.data;
}

// A torus of the given radii about z, turned by q.
void Torus(MeshBuilder& b, float major, float minor, engine::Quaternion q) {
  const size_t first = b.data.vertices.size();
  engine::Torus(b, major, minor, 40, 12);
  engine::Turn(b, first, q);
}

// A small planet with a broad flat ring, tilted towards the camera.
MeshData Saturn() {
  MeshBuilder b;
  RadialSurface(b, 32, 16, [](Vector3) { return 0.3f; });
  const size_t first = b.data.vertices.size();
  engine::Lathe(
      b, {{0.36f, -0.018f}, {0.5f, -0.018f}, {0.5f, 0.018f}, {0.36f, 0.018f}, {0.36f, -0.018f}},
      48);
  engine::Turn(b, first, engine::Quaternion::Euler(70, 0, 20));
  return b.data;
}

// A nucleus with three crossing orbits.
MeshData Atom() {
  MeshBuilder b;
  RadialSurface(b, 24, 12, [](Vector3) { return 0.2f; });
  Torus(b, 0.45f, 0.05f, engine::Quaternion::Euler(90, 0, 0));
  Torus(b, 0.45f, 0.05f, engine::Quaternion::Euler(30, 90, 0));
  Torus(b, 0.45f, 0.05f, engine::Quaternion::Euler(-30, 90, 0));
  return b.data;
}

// A toothed wheel that rolls about x.
MeshData Cog() {
  MeshBuilder b;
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
  engine::Turn(b, 0, engine::Quaternion::Euler(0, 90, 0));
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

// Five raised bands around the ball.
MeshData Bands() {
  MeshBuilder b;
  RadialSurface(b, 32, 60, [](Vector3 d) {
    const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float wave = std::cos(lat * 10.0f);
    return 0.44f + 0.06f * std::clamp(wave * 3.0f, 0.0f, 1.0f);
  });
  return b.data;
}

// Twelve round studs set into the ball.
MeshData Studs() {
  MeshBuilder b;
  RadialSurface(b, 32, 16, [](Vector3) { return 0.4f; });
  for (const Vector3& p : engine::IcosahedronCorners()) {
    const size_t first = b.data.vertices.size();
    RadialSurface(b, 16, 8, [](Vector3) { return 0.1f; });
    engine::Move(b, first, p * 0.4f);
  }
  return b.data;
}

// |x|^6 + |y|^6 + |z|^6 = 0.5^6: a cube with well-rounded edges.
MeshData Cube() {
  MeshBuilder b;
  RadialSurface(b, 48, 24, [](Vector3 d) {
    const float p = 6.0f;
    const float s =
        std::pow(std::fabs(d.x), p) + std::pow(std::fabs(d.y), p) + std::pow(std::fabs(d.z), p);
    return 0.5f / std::pow(s, 1.0f / p);
  });
  return b.data;
}

// Twenty-six spikes spread over a small ball.
MeshData Urchin() {
  static const std::vector<Vector3> spikes = SpreadDirections(26);
  MeshBuilder b;
  RadialSurface(b, 72, 36, [](Vector3 d) { return 0.3f + Bumps(d, spikes, 90.0f, 0.2f); });
  return b.data;
}

// Eight lobes from pole to pole, slightly squat.
MeshData Pumpkin() {
  MeshBuilder b;
  RadialSurface(b, 64, 24, [](Vector3 d) {
    const float lon = std::atan2(d.z, d.x);
    const float lobe = std::sqrt(std::fabs(std::cos(lon * 4.0f))) * (1.0f - d.y * d.y);
    return 0.5f * (0.84f + 0.16f * lobe) * (1.0f - 0.1f * d.y * d.y);
  });
  return b.data;
}

// Six ridges winding from pole to pole.
MeshData Twist() {
  MeshBuilder b;
  RadialSurface(b, 72, 36, [](Vector3 d) {
    const float lon = std::atan2(d.z, d.x);
    const float lat = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float ridge = 0.5f + 0.5f * std::cos(lon * 6.0f + lat * 5.0f);
    return 0.43f + 0.07f * ridge * std::cos(lat);
  });
  return b.data;
}

// Each recipe scaled to fill the unit box, as a renderer sizes every mesh.
template <MeshData (*Recipe)()>
MeshData Filled() {
  return engine::FillUnitBox(Recipe());
}

}  // namespace

void RegisterSkinMeshes() {
  constexpr std::pair<const char*, engine::MeshRecipe> kSkins[] = {
      {"SkinGem", Filled<Gem>},         {"SkinSaturn", Filled<Saturn>},
      {"SkinBands", Filled<Bands>},     {"SkinStuds", Filled<Studs>},
      {"SkinCube", Filled<Cube>},       {"SkinUrchin", Filled<Urchin>},
      {"SkinDiamond", Filled<Diamond>}, {"SkinPumpkin", Filled<Pumpkin>},
      {"SkinTwist", Filled<Twist>},     {"SkinAtom", Filled<Atom>},
      {"SkinCog", Filled<Cog>},
  };
  for (const auto& [name, recipe] : kSkins) engine::RegisterMesh(name, recipe);
}
