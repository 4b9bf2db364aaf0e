/*
 * Looks up mesh kinds by name and recipes by kind. Built-in names come from a fixed table,
 * registered ones from a static array indexed by kind, whose first kBuiltInMeshKinds slots stay
 * empty. A non-null recipe is what marks a slot as taken, so RegisterMesh needs one for the name
 * to be found again.
 */
#include "engine/render/MeshRegistry.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

struct Registered {
  std::string name;
  MeshRecipe recipe = nullptr;
};

// The position is cast to MeshKind, so the order must match the enum: "Ring" at 6 is
// MeshKind::Ring.
constexpr std::string_view kBuiltInNames[kBuiltInMeshKinds] = {
    "Sphere", "Box", "Coin", "Ramp", "Quad", "Cylinder", "Ring", "Star"};

// Being local, the array is built on first use, even during another file's static initialization.
std::array<Registered, kMeshKindLimit>& Kinds() {
  static std::array<Registered, kMeshKindLimit> kinds;
  return kinds;
}

}  // namespace

MeshKind RegisterMesh(std::string_view name, MeshRecipe recipe) {
  if (const std::optional<MeshKind> known = MeshNamed(name)) return *known;
  for (int k = kBuiltInMeshKinds; k < kMeshKindLimit; ++k) {
    Registered& slot = Kinds()[static_cast<size_t>(k)];
    if (slot.recipe) continue;
    slot = {std::string(name), recipe};
    return static_cast<MeshKind>(k);
  }
  std::fprintf(stderr, "no room for the mesh \"%.*s\": all %d mesh kinds are taken\n",
               static_cast<int>(name.size()), name.data(), kMeshKindLimit);
  std::abort();
}

std::optional<MeshKind> MeshNamed(std::string_view name) {
  for (int k = 0; k < kBuiltInMeshKinds; ++k)
    if (kBuiltInNames[k] == name) return static_cast<MeshKind>(k);
  for (int k = kBuiltInMeshKinds; k < kMeshKindLimit; ++k) {
    const Registered& slot = Kinds()[static_cast<size_t>(k)];
    if (slot.recipe && slot.name == name) return static_cast<MeshKind>(k);
  }
  return std::nullopt;
}

MeshRecipe RecipeOf(MeshKind kind) {
  const auto k = static_cast<size_t>(kind);
  return k < Kinds().size() ? Kinds()[k].recipe : nullptr;
}

}  // namespace engine
