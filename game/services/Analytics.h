#pragma once
// Game events reported to the analytics service: starts the service, keeps the app marked
// active when it comes back from the background, freezes the game while the service's own
// screens cover it, and offers one operation per event.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Analytics : public engine::Component {
 public:
  // The latest Analytics created. The event operations need no instance: they reach the
  // service even after the scene of the instance this points to has unloaded.
  static inline engine::Ref<Analytics> Initialize;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void InitComplete();
  void GameShown(bool shown);

  // The event catalogue.
  static void CompleteLevel(int level);  // then the level's milestone, if any
  static void TutorialComplete();
  static void TutorialWorks2();
  static void RewardBoxWorks6();
  static void InFlow22();
  static void StillInFlow32();
  static void CompleteAll50();
  static void CompleteLevelFull();
  static void Death(int level);
  static void TutoroalStarted();
  static void TutorialStage1();
  static void EndlessRun();
  static void EndlessRunSkinReceived(int milestone);
  static void BonusUsed(int count, int kind, int level);
  static void RevivedAds();
  static void RevivedLives(int cost);
  static void LiveAds();
  static void CurrencyAds();
  static void RewardBoxAds();
  static void DailyRewardRecieved(int day);
  static void DoubleRewardsAds(int day);
  static void Rate();
  static void DontRate();
  static void RateLater();
  static void NotEnoughFPSForHQGlow(float fps);
  static void NotEnoughFPSForVideo(float fps);
  static void NotEnoughFPSForGlow(float fps);
};
