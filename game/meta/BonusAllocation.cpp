/*
 * Moves bonuses one at a time between two shared counters, so a kind's stock plus allocation stays
 * constant: 3 and 0 become 2 and 1 after OneMore. Nothing here saves the counts or redraws the
 * panel.
 */
#include "game/meta/BonusAllocation.h"

#include "game/meta/LevelSettings.h"
#include "game/meta/Menu.h"

namespace bonus_allocation {

namespace {
constexpr engine::Color kOffTint{0.5f, 0.5f, 0.5f};
}  // namespace

// Guards the array indexing below: other kinds count as 0 and never move.
bool IsKind(int kind) {
  return kind >= 0 && kind < 3;
}

int UsedOf(int kind) {
  return IsKind(kind) ? LevelSettings::UsedBonusCount[kind] : 0;
}

int StockOf(int kind) {
  return IsKind(kind) ? Menu::TotalBonusCount[kind] : 0;
}

void OneMore(int kind) {
  if (!IsKind(kind) || Menu::TotalBonusCount[kind] < 1) return;
  LevelSettings::UsedBonusCount[kind] += 1;
  Menu::TotalBonusCount[kind] -= 1;
}

void OneLess(int kind) {
  if (!IsKind(kind) || LevelSettings::UsedBonusCount[kind] <= 0) return;
  LevelSettings::UsedBonusCount[kind] -= 1;
  Menu::TotalBonusCount[kind] += 1;
}

void SetButton(const engine::Ref<engine::Button>& button,
               const engine::Ref<engine::Animation>& anim, bool on, engine::Color onTint) {
  if (engine::Animation* a = anim.get()) {
    if (on) {
      a->Play();
    } else {
      a->Stop();
      a->transform()->localScale = {1, 1, 1};  // not frozen mid-pulse
    }
  }
  if (engine::Button* b = button.get()) {
    // Grey overwrites the colour NormalTint reads, so a panel must take its normal tint before the
    // first button is switched off.
    if (auto* image = b->GetComponent<engine::Image>()) image->color = on ? onTint : kOffTint;
    b->interactable = on;
  }
}

}  // namespace bonus_allocation
