#pragma once
// The colour index shared by the ball, the gates, the switchers and the tints: 0 red, 1 yellow,
// 2 blue, 3 white (the white bonus, matches every ball), 4 green, 5 purple.

#include "engine/math/Math.h"

namespace colors {

inline constexpr int kRed = 0;
inline constexpr int kYellow = 1;
inline constexpr int kBlue = 2;
inline constexpr int kWhite = 3;
inline constexpr int kGreen = 4;
inline constexpr int kPurple = 5;
inline constexpr int kCount = 6;

inline constexpr bool HasLook(int index) {
  return index >= 0 && index < kCount;
}

// The start colour of the ball's particle effects.
inline constexpr engine::Color EffectColor(int index) {
  switch (index) {
    case kRed:
      return {1, 0, 0, 1};
    case kYellow:
      return {1, 1, 0, 1};
    case kBlue:
      return {0, 1, 1, 1};
    case kWhite:
      return {1, 1, 1, 1};
    case kGreen:
      return {0, 1, 0, 1};
    case kPurple:
      return {1, 0, 1, 1};
    default:
      return {1, 1, 1, 1};
  }
}

// The neon tone the content paints the materials of each colour with.
inline constexpr engine::Color NeonColor(int index) {
  switch (index) {
    case kRed:
      return engine::Color::Hex(0xff2a55);
    case kYellow:
      return engine::Color::Hex(0xffe03a);
    case kBlue:
      return engine::Color::Hex(0x1ee8ff);
    case kWhite:
      return engine::Color::Hex(0xf4f6ff);
    case kGreen:
      return engine::Color::Hex(0x3dff6e);
    case kPurple:
      return engine::Color::Hex(0xc43dff);
    default:
      return engine::Color::Hex(0xff9a2a);  // orange, published but never selected
  }
}

}  // namespace colors
