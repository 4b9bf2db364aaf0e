#include "game/meta/BuyBonus.h"

#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/BonusesPower.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/Menu.h"
#include "game/meta/Wallet.h"

using engine::Prefs;

namespace {

bool IsKind(int kind) {
  return kind >= 0 && kind < 3;
}

}  // namespace

int BuyBonus::Price(int kind) {
  // The upgrade numbers of the white ball, the slow-down and the double score.
  static constexpr int kUpgrade[3] = {1, 2, 4};
  return IsKind(kind) ? BonusesPower::CostOf(kUpgrade[kind]).value_or(0) : 0;
}

void BuyBonus::Awake() {
  button = GetComponent<engine::Button>();
  image = GetComponent<engine::Image>();
  if (engine::Image* i = image.get()) oldColor = i->color;
}

void BuyBonus::OnEnable() {
  ReCheck();
}

void BuyBonus::ReCheck() {
  const bool affordable = IsKind(kind) && Menu::TotalCurrency >= Price(kind);
  if (engine::Button* b = button.get()) b->interactable = affordable;
  if (engine::Image* i = image.get()) i->color = affordable ? oldColor : kUnaffordable;
}

void BuyBonus::Buy() {
  if (!IsKind(kind) || Menu::TotalCurrency < Price(kind)) return;
  static constexpr const char* kSource[3] = {"buy:bonus:white", "buy:bonus:slow",
                                             "buy:bonus:double"};
  engine::StoreTransaction purchase;
  wallet::Add(wallet::Purse::kCurrency, -Price(kind), kSource[kind]);
  Menu::TotalBonusCount[kind] += 1;
  // The stored count is every bonus the player owns: those allocated to the next run come back
  // to the stock when the menu loads, so a process killed before the launch loses none.
  Prefs::SetInt(keys::BonusStock[kind],
                Menu::TotalBonusCount[kind] + LevelSettings::UsedBonusCount[kind]);
  if (Menu* m = Menu::menu.get()) m->UpdateCurrency();
  if (LevelPanel* p = panel.get()) {
    p->RefreshBonus(kind);
    // The price may now be out of reach for every kind.
    for (BuyBonus* offer : p->gameObject()->GetComponentsInChildren<BuyBonus>(true))
      offer->ReCheck();
  } else {
    ReCheck();
  }
}
