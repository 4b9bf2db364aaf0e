#pragma once
// The fixed prices of the bonus upgrades, which the buy buttons read by their bonus number
// (their amounts are in game/meta/Prices.h).

#include <optional>

#include "game/meta/Prices.h"

class BonusesPower {
 public:
  static inline const int WBCostValue = prices::kWhiteBall;      // white ball
  static inline const int SDCostValue = prices::kSlowDown;       // slow-down
  static inline const int CBCostValue = prices::kCurrencyBonus;  // currency bonus
  static inline const int X2CostValue = prices::kDoubleScore;    // double score
  static inline const int BFCostValue = prices::kFifthUpgrade;   // the fifth upgrade

  // The price of bonus number 1 to 5 (white ball, slow-down, currency, double score, the fifth);
  // nothing for any other number.
  static std::optional<int> CostOf(int bonus) {
    switch (bonus) {
      case 1:
        return WBCostValue;
      case 2:
        return SDCostValue;
      case 3:
        return CBCostValue;
      case 4:
        return X2CostValue;
      case 5:
        return BFCostValue;
      default:
        return std::nullopt;
    }
  }
};
