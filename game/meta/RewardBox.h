#pragma once
// A reward box of the map (box 0 is the daily box). The map reads which boxes are opened; the
// opening itself comes with the reward boxes.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"

class RewardBox : public engine::Component {
 public:
  static inline int BoxNumber = 0;
  static inline bool DailyBoxRecieved = false;
  static inline int FirstBoxRecieved = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics() {
    BoxNumber = 0;
    DailyBoxRecieved = false;
    FirstBoxRecieved = 0;
  }
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  bool DailyReward = false;
  int RequiredLevel = 0;
  // 1 once opened (persisted as "Collected" + box number; not used for box 0).
  int Collected = 0;
};
