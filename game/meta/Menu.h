#pragma once
// The keeper of the wallet, the advert allowance and the bonus stock (menu scene).

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Menu : public engine::Component {
 public:
  static inline int TotalCurrency = 0;
  static inline int TotalLives = 3;
  static inline std::array<int, 3> TotalBonusCount{};
  static inline int InGameRewardBoxRecived = 0;
  static inline int AdsRewardBoxCount = 0;
  static inline int AdsLivesCount = 0;
  static inline int AdsCurrencyCount = 0;
  static inline engine::Ref<Menu> menu;
};
