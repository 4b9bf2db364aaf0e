#pragma once
// Skins on balls: the list holder of a scene publishes the skin meshes by skin index, and every
// other carrier puts the worn skin on its own mesh holder when it is created.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class SkinSwap : public engine::Component {
 public:
  // The skin meshes by skin index, published by the last list holder created.
  static inline std::vector<engine::MeshKind> SkinStatic;
  static inline int CurrentSkin = 0;  // the worn skin (persisted as "CurrentSkin")
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set: this object holds the list (created before any wearer and the skins panel).
  bool IsListOfSkins = false;
  std::vector<engine::MeshKind> Skin;  // the list, on the list holder

  // Runtime: the object's own mesh holder.
  engine::Ref<engine::MeshRenderer> Mesh;

  void Awake() override;

  // The mesh of a skin; an index outside the list (a damaged store) gives the first skin.
  static engine::MeshKind MeshOf(int skin);
  static bool IsSkin(int skin);
};
