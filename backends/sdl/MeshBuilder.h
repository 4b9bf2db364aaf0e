#pragma once
// The meshes the renderer draws, built once on the CPU. Each fits the unit box centred on the
// origin (a sphere has diameter 1). Triangles wind so that (b - a) x (c - a) points out of the
// surface; in our left-handed, y-up world that is clockwise as seen from outside.

#include <cstdint>
#include <vector>

#include "engine/render/Renderers.h"

namespace prismroll::sdl {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

MeshData BuildMesh(engine::MeshKind kind);
// The sphere with fewer facets, for balls that cover only a few pixels.
MeshData BuildLowSphere();

inline constexpr engine::MeshKind kAllMeshKinds[] = {
    engine::MeshKind::Sphere,      engine::MeshKind::Box,        engine::MeshKind::Coin,
    engine::MeshKind::Ramp,        engine::MeshKind::Quad,       engine::MeshKind::Cylinder,
    engine::MeshKind::Ring,        engine::MeshKind::Star,       engine::MeshKind::SkinGem,
    engine::MeshKind::SkinSaturn,  engine::MeshKind::SkinBands,  engine::MeshKind::SkinStuds,
    engine::MeshKind::SkinCube,    engine::MeshKind::SkinUrchin, engine::MeshKind::SkinDiamond,
    engine::MeshKind::SkinPumpkin, engine::MeshKind::SkinTwist,  engine::MeshKind::SkinAtom,
    engine::MeshKind::SkinCog};
inline constexpr int kMeshKindCount = 19;

}  // namespace prismroll::sdl
