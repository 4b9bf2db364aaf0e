#include "game/presentation/TimersBonusImage.h"

void TimersBonusImage::ChangeColor() {}
void TimersBonusImage::ChangeOldColor() {}
void TimersBonusImage::ChangeIcon(int /*kind*/) {}
