#pragma once
// Counters of what happened in the runs of this process, for the simulator, the benchmarks and
// tests. The game itself never reads them.

#include "engine/core/ResetHooks.h"

struct RunStats {
  static inline int collected = 0;
  static inline int deaths = 0;
  static inline int misses = 0;
  static inline int segmentsSpawned = 0;
  static void Reset() { collected = deaths = misses = segmentsSpawned = 0; }
  static inline const bool resetHook = engine::AddResetHook(&Reset);
};
