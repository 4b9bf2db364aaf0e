#pragma once
// Publishes the game's ball and skin materials by colour.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class MaterialList : public engine::Component {
 public:
  // Scene-set: exactly 14 materials, 0 red, 1 red skin, 2 green, 3 green skin, 4 blue,
  // 5 blue skin, 6 yellow, 7 yellow skin, 8 purple, 9 purple skin, 10 orange, 11 orange skin,
  // 12 white, 13 white skin.
  std::vector<engine::MaterialPtr> Materials;

  static inline engine::MaterialPtr red, yellow, blue, white, purple, green, orange;
  static inline engine::MaterialPtr redSkin, yellowSkin, blueSkin, whiteSkin, purpleSkin, greenSkin,
      orangeSkin;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  void Awake() override;

  // The ball / skin material of a colour index, or null for an index without a look.
  static engine::MaterialPtr BallMaterial(int color);
  static engine::MaterialPtr SkinMaterial(int color);
};
