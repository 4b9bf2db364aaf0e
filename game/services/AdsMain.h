#pragma once
// The rewarded-advert controller.

#include <string>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AdsMain : public engine::Component {
 public:
  static inline engine::Ref<AdsMain> initialize;
  static inline int Day = 0;
  static inline int rewardvalue = 0;
  static inline std::string unit;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  int RewardType = 0;

  void Awake() override;
  void ShowRewardedVideo(int rewardKind);
};
