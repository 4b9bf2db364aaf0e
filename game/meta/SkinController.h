#pragma once
// The skins panel (menu scene): which skins are owned, the tiles' owned and locked looks, the
// three preview balls, wearing a skin, the owned count and the new-skin badge. Every grant of a
// skin (reward box, endless milestone) goes through GiveSkin.

#include <string>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class BuySkins;

class SkinController : public engine::Component {
 public:
  // 1 per owned skin, by skin index (persisted as "AvalibleSkin" + index); the panel's creation
  // makes one element per skin mesh.
  static inline std::vector<int> AvalibleSkin = std::vector<int>(1, 0);
  static inline int TotalReceivedSkins = 0;  // the number of owned skins
  static inline int NewSkinReceived = 0;     // 1 while a received skin waits to be seen
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  std::vector<engine::Ref<engine::MeshRenderer>> Sample;  // the three preview balls
  // One per skin: the tile's back, the skin's picture, its frame, the mark on a locked skin.
  std::vector<engine::Ref<engine::Image>> SkinBack, SkinImage, SkinFrame, SkinLocation;
  std::vector<std::string> SkinSprites;  // one picture name per skin (also shown by boxes)
  std::vector<int> ListOfRewardSkins;    // the skins reward boxes may give
  engine::Ref<engine::Image> NewSkin;    // the badge on the skins entry
  engine::Ref<engine::Text> TotalReceivedSkinsText;
  std::vector<engine::Ref<BuySkins>> buyskins;

  // Runtime: the skin whose frame is shown.
  int PreviousSkin = 0;

  void Awake() override;

  void OpenSkinPanel();
  void ChangeSkin(int skin);
  void OpenSkinPanelFromEndlessLevel(int skin);
  void CheckCurrency();

  // Makes a skin owned as a gift: the badge waits for the player, the count grows if the skin
  // was new, the keys are stored and the tile takes the owned look. The one place, with
  // TakeOwnership, where a skin becomes owned.
  void GiveSkin(int skin);
  // What every way of owning a skin shares: owned from now on, counted when it was not owned
  // before ("AvalibleSkin" + index and "TotalReceivedSkins" stored), out of the boxes' list,
  // the owned look on its tile and the count text. False for an index that is no skin.
  bool TakeOwnership(int skin);

  static bool IsOwned(int skin);
  static bool IsSkinIndex(int skin);

  // Tile looks.
  void OwnedLook(int skin);
  void NotOwnedLook(int skin);

 private:
  void ShowCount();
  void ShowFrame(int skin, bool on);
  void ShowSamples(int skin);
  engine::Image* Tile(const std::vector<engine::Ref<engine::Image>>& images, int skin) const;
};
