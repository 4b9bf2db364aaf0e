#include "game/services/AdsMain.h"

void AdsMain::Awake() {
  if (!initialize) initialize = this;
}

void AdsMain::ShowRewardedVideo(int rewardKind) {
  RewardType = rewardKind;
}

void AdsMain::ResetStatics() {
  Day = 0;
  rewardvalue = 0;
  unit = {};
}
