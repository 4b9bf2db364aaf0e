#include "game/meta/LevelPanel.h"

#include <cstdio>

#include "engine/anim/Animation.h"
#include "game/meta/BonusAllocation.h"
#include "game/meta/LevelSettings.h"

std::string LevelPanel::MinutesSeconds(int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void LevelPanel::Awake() {
  oldColor = bonus_allocation::NormalTint(*this, oldColor);
}

void LevelPanel::StartLevel() {
  if (LevelSettings* level = levelsettings.get()) level->LoadLevel();
}

void LevelPanel::OneMoreBonus(int kind) {
  bonus_allocation::OneMore(kind);
  RefreshBonus(kind);
}

void LevelPanel::OneLessBonus(int kind) {
  bonus_allocation::OneLess(kind);
  RefreshBonus(kind);
}

void LevelPanel::RefreshBonus(int kind) {
  bonus_allocation::Refresh(*this, kind);
}
