#pragma once
// The rating prompt. Runs started are counted towards it.

#include "engine/scene/Component.h"

class RateGame : public engine::Component {
 public:
  static inline int SessionCount = 0;  // runs started, stored under "SessionCount"
};
