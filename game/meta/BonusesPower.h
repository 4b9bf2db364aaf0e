#pragma once
// The fixed prices of the five bonus upgrades; the buy buttons' colouring reads them.

class BonusesPower {
 public:
  static inline int WBCostValue = 150;   // white ball
  static inline int SDCostValue = 150;   // slow-down
  static inline int CBCostValue = 300;   // currency bonus
  static inline int X2CostValue = 150;   // double score
  static inline int BFCostValue = 1000;  // the fifth upgrade
};
