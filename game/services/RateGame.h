#pragma once
// The rating prompt. Runs started are counted towards it.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"

class RateGame : public engine::Component {
 public:
  static inline int SessionCount = 0;  // runs started, stored under "SessionCount"
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics() { SessionCount = 0; }
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);
};
