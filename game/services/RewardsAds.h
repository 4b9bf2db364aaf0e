#pragma once
// A reward panel's companion: a control of the panel hides the panel's close button, so the
// player takes the reward first.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class RewardsAds : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> CloseButton;

  void GetRewardDeactivateCloseButton() {
    if (engine::GameObject* close = CloseButton.get()) close->SetActive(false);
  }
};
