#pragma once
// Owned skins as the map's first-launch grant needs them; the skins panel comes with the skins.

#include <vector>

#include "engine/scene/Component.h"

class SkinController : public engine::Component {
 public:
  // 1 per owned skin, by skin index (persisted as "AvalibleSkin" + index).
  static inline std::vector<int> AvalibleSkin = std::vector<int>(1, 0);
  static inline int TotalReceivedSkins = 0;
  static inline int NewSkinReceived = 0;

  // Refreshes every skin's buy button after the currency changed. The buy buttons come with the
  // skins panel; until then there is nothing to refresh.
  void CheckCurrency() {}
};
