#pragma once
// The meshes the renderer draws, built once on the CPU: the engine's own shapes here, a game's
// registered meshes by their recipes (engine/render/MeshRegistry.h). Each fits the unit box
// centred on the origin (a sphere has diameter 1).

#include "engine/render/MeshGeometry.h"
#include "engine/render/Renderers.h"

namespace prismroll::sdl {

using engine::MeshData;
using engine::MeshVertex;

// The mesh of any kind; empty for a kind no one registered.
MeshData BuildMesh(engine::MeshKind kind);
// The sphere with fewer facets, for balls that cover only a few pixels.
MeshData BuildLowSphere();

// Every kind a renderer may name, built-in and registered.
inline constexpr int kMeshKindCount = engine::kMeshKindLimit;

}  // namespace prismroll::sdl
