#pragma once
// The level map: the frontier level, the first-launch flag and the result merge.

#include "engine/scene/Component.h"

class MapManager : public engine::Component {
 public:
  static inline int CurrentLevel = 1;  // the frontier level
  static inline int FirstLaunch = 0;
  static inline int OldReceivedStars = 0;
};
