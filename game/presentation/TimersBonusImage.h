#pragma once
// The bonus timer display in the ball's colour.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class TimersBonusImage : public engine::Component {
 public:
  static inline engine::Color BonusAnableColor{0, 0, 0, 0};
  static inline engine::Color BonusDisableColor{0, 0, 0, 0};
  static inline int CurrentBonus = 0;
  // The back of each bonus button, by bonus kind.
  static inline std::vector<engine::Ref<engine::Image>> BonusBackStatic;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  static void ChangeColor();
  static void ChangeOldColor();
  // Shows the timer icon of bonus kind 0, 1 or 2.
  static void ChangeIcon(int kind);
};
