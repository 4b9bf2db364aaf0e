/*
 * Moves bonuses between the stock in Menu and the allocation in LevelSettings, and redraws the
 * counts and buttons after each move. Both arrays change in memory only; LevelSettings::LoadLevel
 * is what stores the reduced stock. CallLevelPanel has to set levelsettings before StartLevel can
 * launch anything.
 */
#include "game/meta/LevelPanel.h"

#include <cstdio>

#include "engine/anim/Animation.h"
#include "game/core/Saturating.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/Menu.h"

using engine::Color;

namespace {

constexpr Color kOffTint{0.5f, 0.5f, 0.5f};

bool IsKind(int kind) {
  return kind >= 0 && kind < 3;
}

}  // namespace

std::string LevelPanel::MinutesSeconds(int seconds) {
  // Even the widest 32-bit value fits in 32 bytes; 605 becomes "10:05".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void LevelPanel::Awake() {
  // The colour must be read before SetButton first tints this image, since every enabled button is
  // later painted with it.
  if (engine::Button* more = MoreButton[0].get())
    if (auto* image = more->GetComponent<engine::Image>()) oldColor = image->color;
}

void LevelPanel::StartLevel() {
  if (LevelSettings* level = levelsettings.get()) level->LoadLevel();
}

void LevelPanel::OneMoreBonus(int kind) {
  if (!IsKind(kind)) return;
  // Used plus stock stays constant: 2 in stock and 0 used becomes 1 and 1. With empty stock only
  // the redraw happens.
  if (Menu::TotalBonusCount[kind] >= 1) {
    LevelSettings::UsedBonusCount[kind] += 1;
    Menu::TotalBonusCount[kind] -= 1;
  }
  RefreshBonus(kind);
}

void LevelPanel::OneLessBonus(int kind) {
  if (!IsKind(kind)) return;
  if (LevelSettings::UsedBonusCount[kind] > 0) {
    LevelSettings::UsedBonusCount[kind] -= 1;
    Menu::TotalBonusCount[kind] = AddSaturating(Menu::TotalBonusCount[kind], 1);
  }
  RefreshBonus(kind);
}

void LevelPanel::RefreshBonus(int kind) {
  if (!IsKind(kind)) return;
  const int used = LevelSettings::UsedBonusCount[kind];
  const int stock = Menu::TotalBonusCount[kind];
  if (UsedBonusCountText[kind]) UsedBonusCountText[kind]->SetInt(used);
  if (TotalBonusCountText[kind]) TotalBonusCountText[kind]->SetInt(stock);
  SetButton(LessButton[kind], BonusLessAnim[kind], used >= 1);
  SetButton(MoreButton[kind], BonusMoreAnim[kind], stock >= 1);
}

void LevelPanel::SetButton(const engine::Ref<engine::Button>& button,
                           const engine::Ref<engine::Animation>& anim, bool on) {
  if (engine::Animation* a = anim.get()) {
    if (on) {
      a->Play();
    } else {
      a->Stop();
      a->transform()->localScale = {1, 1, 1};  // not frozen mid-pulse
    }
  }
  if (engine::Button* b = button.get()) {
    if (auto* image = b->GetComponent<engine::Image>()) image->color = on ? oldColor : kOffTint;
    b->interactable = on;
  }
}
