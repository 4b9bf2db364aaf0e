#include "game/presentation/TimersBonusImage.h"

void TimersBonusImage::ChangeColor() {}
void TimersBonusImage::ChangeOldColor() {}
void TimersBonusImage::ChangeIcon(int /*kind*/) {}

void TimersBonusImage::ResetStatics() {
  BonusAnableColor = engine::Color{0, 0, 0, 0};
  BonusDisableColor = engine::Color{0, 0, 0, 0};
  CurrentBonus = 0;
  BonusBackStatic = {};
}
