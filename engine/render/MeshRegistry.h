#pragma once
// The meshes a MeshRenderer can name. The engine's own shapes are the MeshKinds up to
// kBuiltInMeshKinds (Renderers.h); a game adds its own by name with the recipe that builds it,
// before its scenes are drawn:
//
//   const engine::MeshKind gem = engine::RegisterMesh("SkinGem", [] { return BuildGem(); });
//
// Kinds are handed out in registration order from kBuiltInMeshKinds on, so a game that
// registers its meshes in one fixed order gets the same kinds every run. The window builds every
// registered mesh once when it opens; headless runs never build any.

#include <optional>
#include <string_view>

#include "engine/render/MeshGeometry.h"
#include "engine/render/Renderers.h"

namespace engine {

using MeshRecipe = MeshData (*)();

// The kind for this name: a new one, or the one the name was registered with before (its
// recipe is kept). Stops the program when all kMeshKindLimit kinds are taken.
MeshKind RegisterMesh(std::string_view name, MeshRecipe recipe);

// The kind of a built-in shape ("Sphere", "Box", ...) or a registered mesh; none for any other
// name.
std::optional<MeshKind> MeshNamed(std::string_view name);

// The recipe of a registered kind; null for a built-in or an unused kind.
MeshRecipe RecipeOf(MeshKind kind);

}  // namespace engine
