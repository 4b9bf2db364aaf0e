#pragma once
// The rewarded-advert controller.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AdsMain : public engine::Component {
 public:
  static inline engine::Ref<AdsMain> initialize;
  static inline int Day = 0;
  static inline int rewardvalue = 0;
  static inline std::string unit;

  int RewardType = 0;

  void Awake() override;
  void ShowRewardedVideo(int rewardKind);
};
