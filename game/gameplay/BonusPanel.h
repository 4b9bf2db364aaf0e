#pragma once
// The run's bonus panel: the three bonus counts, their activation and the bonus timer.

#include <array>

#include "engine/scene/Component.h"

class BonusPanel : public engine::Component {
 public:
  enum Kind { kWhiteBall = 0, kSlowDown = 1, kDoubleScore = 2 };

  bool BonusActive = false;

  static inline float WhiteBonusDuration = 15;
  static inline float SDBonusDuration = 15;
  static inline float X2BonusDuration = 20;
  static inline int CBonusCurrencyQuantity = 40;
  static inline std::array<int, 3> InGameBonusCount{};
  static inline bool isSlowDown = false;
  static inline int OldColor = 0;

  static void UpdateBonusValue(int index);
  void ActivateWB();
  void ActivateSD();
  void ActivateX2();
};
