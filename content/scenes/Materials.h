#pragma once
// The materials the content paints with: the 14 ball and skin materials in the order the
// material list expects, and the road's, switchers' and pickups' looks.

#include <array>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/render/Material.h"

struct Materials {
  std::vector<engine::MaterialPtr> ballMaterials;  // the material list's 14 entries
  engine::MaterialPtr road, roadEdge, roadLine;
  engine::MaterialPtr switcherOff, pad, padGlow, coinGold, slideGlow, bonusWhite, bonusSlow,
      bonusDouble, bonusCurrency, bonusBox, trail, speedParticle, burst, sky;
  // The road's edge lights in each ball colour, by colour index.
  std::array<engine::MaterialPtr, 6> roadLights;

  // Paints every material back as it was made (the colour-blind help repaints the balls in
  // place); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);
};

// Made once per process and shared by every scene.
const Materials& GameMaterials();
