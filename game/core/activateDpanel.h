/*
 * Pairs each scene-set reference with a static copy, so that the static switches work from
 * anywhere in a run.
 */
#pragma once
// The death panel switches of a run scene.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class activateDpanel : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::GameObject> DeathPanel;
  engine::Ref<engine::GameObject> PauseButton;
  engine::Ref<engine::GameObject> RewiveLivesButton;
  engine::Ref<engine::GameObject> RewiveAdButton;

  // Filled by Start; if several instances start, the last one's objects are used.
  static inline engine::Ref<engine::GameObject> StaticDeathPanel;
  static inline engine::Ref<engine::GameObject> StaticPauseButton;
  static inline engine::Ref<engine::GameObject> StaticRewiveLivesButton;
  static inline engine::Ref<engine::GameObject> StaticRewiveAdButton;

  void Start() override;

  static void ActivateDeathPanel();
  static void DeActivateDeathPanel();
  static void ActivatePauseButton();
  static void DeActivatePauseButton();
  static void CantRewive();

  // Not static, unlike the switches above, so it is called on an instance.
  void BackToMenu();
};
