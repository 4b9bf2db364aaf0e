#pragma once
// The rewarded-advert controller.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AdsMain : public engine::Component {
 public:
  // The reward kinds a caller asks a video for.
  static constexpr int kRevive = 0;
  static constexpr int kRewardCurrency = 1;
  static constexpr int kRewardLife = 2;
  static constexpr int kDoubleDailyReward = 3;
  static constexpr int kRewardBox = 4;

  static inline engine::Ref<AdsMain> initialize;
  static inline int Day = 0;
  static inline int rewardvalue = 0;
  static inline std::string unit;

  int RewardType = 0;

  void Awake() override;
  void ShowRewardedVideo(int rewardKind);
};
