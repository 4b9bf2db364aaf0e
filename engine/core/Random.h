#pragma once
// The game's one random generator: seedable, uniform and identical on every machine,
// so a headless run can be replayed exactly from its seed.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive], both ends reachable.
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends reachable.
  static float value();
  static uint32_t NextUInt();

 private:
  static inline uint64_t state_ = 0x853c49e6748fea9bULL;
  static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace engine
