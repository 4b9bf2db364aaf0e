#pragma once
// Owned skins, and the one operation that makes a skin owned; the skins panel comes with the
// skins.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class SkinController : public engine::Component {
 public:
  // 1 per owned skin, by skin index (persisted as "AvalibleSkin" + index).
  static inline std::vector<int> AvalibleSkin = std::vector<int>(1, 0);
  static inline int TotalReceivedSkins = 0;
  static inline int NewSkinReceived = 0;

  // Scene-set: one tile per skin (its back, picture, frame and not-owned mark), one picture per
  // skin, and the skins reward boxes may give.
  std::vector<engine::Ref<engine::Image>> SkinBack, SkinImage, SkinFrame, SkinLocation;
  std::vector<std::string> SkinSprites;
  std::vector<int> ListOfRewardSkins;

  // Makes a skin owned: counts it once, stores it, and gives its tile the owned look with the
  // new-skin frame.
  void GiveSkin(int skin);
  // Refreshes the skins' buy buttons after the wallet changed.
  void CheckCurrency();
};
