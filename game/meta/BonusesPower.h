#pragma once
// The fixed prices of the bonus upgrades, which the buy buttons read by their bonus number.

#include <optional>

class BonusesPower {
 public:
  static inline const int WBCostValue = 150;   // white ball
  static inline const int SDCostValue = 150;   // slow-down
  static inline const int CBCostValue = 300;   // currency bonus
  static inline const int X2CostValue = 150;   // double score
  static inline const int BFCostValue = 1000;  // the fifth upgrade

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
