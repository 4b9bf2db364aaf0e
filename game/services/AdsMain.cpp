#include "game/services/AdsMain.h"

void AdsMain::Awake() {
  if (!initialize) initialize = this;
}

void AdsMain::ShowRewardedVideo(int rewardKind) {
  RewardType = rewardKind;
}
