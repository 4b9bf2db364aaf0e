#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "backends/sdl/MeshBuilder.h"
#include "content/meshes/SkinMeshes.h"
#include "engine/render/MeshRegistry.h"

using namespace prismroll::sdl;
using engine::MeshKind;
using engine::Vector3;

namespace {

Vector3 At(const MeshData& m, uint16_t i) {
  const MeshVertex& v = m.vertices[i];
  return {v.px, v.py, v.pz};
}
Vector3 NormalAt(const MeshData& m, uint16_t i) {
  const MeshVertex& v = m.vertices[i];
  return {v.nx, v.ny, v.nz};
}

// Positions rounded to a grid, so split vertices on sharp edges count as one point.
std::tuple<long, long, long> Key(Vector3 p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

}  // namespace

// build null: the game's mesh of that name, through the registry as the renderer builds it.
struct Shape {
  const char* name;
  MeshData (*build)();
  bool closed;
};

template <MeshKind K>
MeshData Kind() {
  return BuildMesh(K);
}

MeshData Build(const Shape& s) {
  if (s.build) return s.build();
  RegisterSkinMeshes();
  const std::optional<MeshKind> kind = engine::MeshNamed(s.name);
  return kind ? BuildMesh(*kind) : MeshData{};
}

const Shape kShapes[] = {
    {"Sphere", Kind<MeshKind::Sphere>, true},
    {"LowSphere", BuildLowSphere, true},
    {"Box", Kind<MeshKind::Box>, true},
    {"Coin", Kind<MeshKind::Coin>, true},
    {"Ramp", Kind<MeshKind::Ramp>, true},
    {"Quad", Kind<MeshKind::Quad>, false},
    {"Cylinder", Kind<MeshKind::Cylinder>, true},
    {"Ring", Kind<MeshKind::Ring>, true},
    {"Star", Kind<MeshKind::Star>, true},
    {"SkinGem", nullptr, true},
    {"SkinSaturn", nullptr, true},
    {"SkinBands", nullptr, true},
    {"SkinStuds", nullptr, true},
    {"SkinCube", nullptr, true},
    {"SkinUrchin", nullptr, true},
    {"SkinDiamond", nullptr, true},
    {"SkinPumpkin", nullptr, true},
    {"SkinTwist", nullptr, true},
    {"SkinAtom", nullptr, true},
    {"SkinCog", nullptr, true},
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class MeshTest : public ::testing::TestWithParam<Shape> {};

// Face culling keeps front faces only: a triangle wound against its normals would vanish,
// and one sticking out of the unit box would be drawn larger than the scene scaled it.
TEST_P(MeshTest, FitsTheUnitBoxWithUnitNormalsAndOutwardWinding) {
  const MeshData m = Build(GetParam());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  float extent = 0;
  for (const MeshVertex& v : m.vertices) {
    for (float c : {v.px, v.py, v.pz}) {
      EXPECT_LE(std::fabs(c), 0.5f + 1e-5f);
      extent = std::max(extent, std::fabs(c));
    }
    EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
  }
  EXPECT_NEAR(extent, 0.5f, 1e-4f);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const uint16_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    ASSERT_LT(std::max({a, b, c}), m.vertices.size());
    const Vector3 face = Vector3::Cross(At(m, b) - At(m, a), At(m, c) - At(m, a));
    ASSERT_GT(face.magnitude(), 1e-9f) << "degenerate triangle " << t / 3;
    const Vector3 n = NormalAt(m, a) + NormalAt(m, b) + NormalAt(m, c);
    EXPECT_GT(Vector3::Dot(face, n), 0) << "triangle " << t / 3 << " faces inwards";
  }
}

// A solid with a hole or a flipped triangle shows the sky through it: every edge of a closed
// mesh is walked once each way.
class SolidTest : public ::testing::TestWithParam<Shape> {};

TEST_P(SolidTest, IsClosed) {
  const MeshData m = Build(GetParam());
  std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
  for (size_t t = 0; t < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const auto from = Key(At(m, m.indices[t + e])), to = Key(At(m, m.indices[t + (e + 1) % 3]));
      if (from != to) ++edges[{from, to}];
    }
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    ASSERT_NE(back, edges.end()) << "an edge with no neighbour";
    EXPECT_EQ(back->second, count);
  }
}

std::string NameOf(const ::testing::TestParamInfo<Shape>& info) {
  return info.param.name;
}

// Every shape but the single faces.
std::vector<Shape> Solids() {
  std::vector<Shape> solids;
  for (const Shape& s : kShapes)
    if (s.closed) solids.push_back(s);
  return solids;
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshTest, ::testing::ValuesIn(kShapes), NameOf);
INSTANTIATE_TEST_SUITE_P(AllSolids, SolidTest, ::testing::ValuesIn(Solids()), NameOf);

TEST(MeshShapes, RampRisesAlongTheRoadAndQuadFacesTheCamera) {
  // The ramp's top edge is at the far end (+z), so the ball rides up it.
  const MeshData ramp = BuildMesh(MeshKind::Ramp);
  for (const MeshVertex& v : ramp.vertices) {
    if (v.py > 0.49f) {
      EXPECT_GT(v.pz, 0.49f);
    }
  }
  // A camera looks along +z, so a quad it should see faces -z.
  for (const MeshVertex& v : BuildMesh(MeshKind::Quad).vertices) EXPECT_FLOAT_EQ(v.nz, -1.0f);
}
