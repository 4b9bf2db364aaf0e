#pragma once
// The boot scene's only behaviour: clears the whole progress store once when a wipe is
// pending, then opens the menu.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class FirstLaunchControl : public engine::Component {
 public:
  // Greater than 0: the store is wiped at the next start-up (persisted as "OverallPoints").
  static inline int OverallPoints = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  void Start() override;

  engine::Routine DeletePPrefs();
};
