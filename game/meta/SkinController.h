#pragma once
// Owned skins as the map's first-launch grant needs them; the skins panel comes with the skins.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"

class SkinController : public engine::Component {
 public:
  // 1 per owned skin, by skin index (persisted as "AvalibleSkin" + index).
  static inline std::vector<int> AvalibleSkin = std::vector<int>(1, 0);
  static inline int TotalReceivedSkins = 0;
  static inline int NewSkinReceived = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics() {
    AvalibleSkin = std::vector<int>(1, 0);
    TotalReceivedSkins = 0;
    NewSkinReceived = 0;
  }
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);
};
