#include <gtest/gtest.h>

#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRegistry.h"

using namespace engine;

namespace {

MeshData Small() {
  return SphereMesh(4, 2);
}
MeshData Other() {
  return FillUnitBox(SphereMesh(6, 3));
}

}  // namespace

// A game's meshes follow the built-in shapes, one kind a name however often it registers them
// (every program registers its scenes, and so its meshes, more than once).
TEST(MeshRegistryTest, AGamesMeshesTakeTheKindsAfterTheBuiltInOnesOnceAName) {
  const MeshKind first = RegisterMesh("TestFirst", Small);
  const MeshKind second = RegisterMesh("TestSecond", Other);
  EXPECT_GE(static_cast<int>(first), kBuiltInMeshKinds);
  EXPECT_EQ(static_cast<int>(second), static_cast<int>(first) + 1);
  EXPECT_EQ(RegisterMesh("TestFirst", Other), first);
  EXPECT_EQ(RecipeOf(first), &Small);

  EXPECT_EQ(MeshNamed("TestSecond"), second);
  EXPECT_EQ(MeshNamed("Box"), MeshKind::Box);
  EXPECT_EQ(MeshNamed("Star"), MeshKind::Star);
  EXPECT_FALSE(MeshNamed("NoSuchMesh"));
  EXPECT_EQ(RecipeOf(MeshKind::Sphere), nullptr);
  EXPECT_EQ(RecipeOf(static_cast<MeshKind>(kMeshKindLimit - 1)), nullptr);
}
