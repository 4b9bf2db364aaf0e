#include "game/meta/SkinSwap.h"

#include "engine/scene/GameObject.h"

bool SkinSwap::IsSkin(int skin) {
  return skin >= 0 && static_cast<size_t>(skin) < SkinStatic.size();
}

engine::MeshKind SkinSwap::MeshOf(int skin) {
  if (IsSkin(skin)) return SkinStatic[static_cast<size_t>(skin)];
  return SkinStatic.empty() ? engine::MeshKind::Sphere : SkinStatic.front();
}

// Back to a fresh process: no skin list, skin 0 worn.
void SkinSwap::ResetStatics() {
  SkinStatic.clear();
  CurrentSkin = 0;
}

void SkinSwap::Awake() {
  if (IsListOfSkins) {
    SkinStatic = Skin;
    return;
  }
  Mesh = GetComponent<engine::MeshRenderer>();
  // A scene without a list keeps the mesh it was built with.
  if (SkinStatic.empty()) return;
  if (engine::MeshRenderer* m = Mesh.get()) m->mesh = MeshOf(CurrentSkin);
}
