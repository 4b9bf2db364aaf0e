#include "game/gameplay/DoubleSwitchColor.h"

#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/SwitchColor.h"
#include "game/gameplay/Swithc.h"

void DoubleSwitchColor::Start() {
  PickColor();
}

void DoubleSwitchColor::Update() {
  if (switched) return;
  if (Rumpcollor == Player::Pcollor) PickColor();
  if (Player::Pcollor == colors::kWhite && Rumpcollor == BonusPanel::OldColor && !switched)
    PickColor();
}

void DoubleSwitchColor::PickColor() {
  const DoubleSwitchColor* partner = switch2.get();
  // The pair must show two colours; a colour set holding only the partner's colour would never
  // end the draw, so it is bounded and then settles on any entry that differs, or on the
  // partner's colour when none does.
  Rumpcollor = DrawUsedColor();
  for (int draws = 1; partner && Rumpcollor == partner->Rumpcollor && draws < kMaxDraws; ++draws)
    Rumpcollor = DrawUsedColor();
  if (partner && Rumpcollor == partner->Rumpcollor)
    for (int i = 0; i < static_cast<int>(Game::UsedColors.size()); ++i)
      if (UsedColor(i) != partner->Rumpcollor) {
        Rumpcollor = UsedColor(i);
        break;
      }
  ShowSwitcherColor(*this, SwitchChildren, Rumpcollor, true);
  switched = false;
}
