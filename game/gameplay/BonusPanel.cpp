#include "game/gameplay/BonusPanel.h"

void BonusPanel::UpdateBonusValue(int /*index*/) {}
void BonusPanel::ActivateWB() {}
void BonusPanel::ActivateSD() {}
void BonusPanel::ActivateX2() {}
