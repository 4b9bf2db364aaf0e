#include "game/meta/SkinController.h"

#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"

using engine::Color;
using engine::Prefs;

namespace {
engine::Image* TileImage(const std::vector<engine::Ref<engine::Image>>& list, int skin) {
  return skin >= 0 && static_cast<size_t>(skin) < list.size()
             ? list[static_cast<size_t>(skin)].get()
             : nullptr;
}
}  // namespace

void SkinController::GiveSkin(int skin) {
  if (skin < 0) return;
  if (static_cast<size_t>(skin) >= AvalibleSkin.size())
    AvalibleSkin.resize(static_cast<size_t>(skin) + 1, 0);
  int& owned = AvalibleSkin[static_cast<size_t>(skin)];
  const bool before = owned == 1;
  owned = 1;
  NewSkinReceived = 1;
  if (!before) TotalReceivedSkins += 1;
  Prefs::SetInt(keys::TotalReceivedSkins, TotalReceivedSkins);
  Prefs::SetInt(keys::AvalibleSkinKey(skin), owned);
  Prefs::SetInt(keys::NewSkinReceived, NewSkinReceived);

  if (engine::Image* back = TileImage(SkinBack, skin)) back->color.a = 1;
  if (engine::Image* picture = TileImage(SkinImage, skin)) picture->color = Color::white();
  if (engine::Image* frame = TileImage(SkinFrame, skin)) frame->color = Color(1, 0, 1);
  if (engine::Image* mark = TileImage(SkinLocation, skin)) mark->gameObject()->SetActive(false);
}

void SkinController::CheckCurrency() {}
