#pragma once
// The bonus timer display in the ball's colour.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class TimersBonusImage : public engine::Component {
 public:
  static inline engine::Color BonusAnableColor{0, 0, 0, 0};
  static inline engine::Color BonusDisableColor{0, 0, 0, 0};
  static inline int CurrentBonus = 0;

  static void ChangeColor();
  static void ChangeOldColor();
};
