#pragma once
// The boot scene's only behaviour: clears the whole progress store once when a wipe is
// pending, then opens the menu.

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class FirstLaunchControl : public engine::Component {
 public:
  // Greater than 0: the store is wiped at the next start-up (persisted as "OverallPoints").
  static inline int OverallPoints = 0;

  void Start() override;

  engine::Routine DeletePPrefs();
};
