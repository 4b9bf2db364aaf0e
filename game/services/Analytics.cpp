/*
 * Starts the analytics service and turns game events into log entries. Awake either activates a
 * service that is already running or initialises it with callbacks leading to InitComplete and
 * GameShown; a return from the background activates it or tries again. The event operations are
 * static and go through Log to the service, most of them by way of LogOne, so they need no
 * instance.
 */
#include "game/services/Analytics.h"

#include <cstdio>
#include <functional>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/services/AnalyticsEvents.h"

namespace {

engine::AnalyticsService& Service() {
  return engine::Services::analytics();
}

void Log(const char* name, engine::AnalyticsParameters parameters) {
  Service().LogAppEvent(name, std::nullopt, parameters);
}

void LogOne(const char* name, const char* key, int32_t value) {
  Log(name, {{key, value}});
}

// Created once and handed to every re-initialisation on resume.
const std::function<void()>& ActivateWhenReady() {
  // Captures nothing, so it can run after any Analytics instance is gone.
  static const std::function<void()> callback = [] { Service().ActivateApp(); };
  return callback;
}

}  // namespace

// Only the instance that has to initialise the service outlives its scene. If the service is
// already running, Awake activates it and returns before DontDestroyOnLoad.
void Analytics::Awake() {
  Initialize = this;
  engine::AnalyticsService& s = Service();
  if (s.IsInitialized()) {
    s.ActivateApp();
    return;
  }
  // The callbacks hold a reference instead of a bare this: if the instance is gone when the
  // service answers, get() gives null and the call is skipped.
  const engine::Ref<Analytics> self = this;
  s.Init(
      [self] {
        if (Analytics* a = self.get()) a->InitComplete();
      },
      [self](bool shown) {
        if (Analytics* a = self.get()) a->GameShown(shown);
      });
  engine::DontDestroyOnLoad(gameObject());
}

// Acts on the return only. A service that is still not initialised gets another Init, this time
// without a GameShown callback.
void Analytics::OnApplicationPause(bool paused) {
  if (paused) return;
  engine::AnalyticsService& s = Service();
  if (s.IsInitialized())
    s.ActivateApp();
  else
    s.Init(ActivateWhenReady(), nullptr);
}

// The callback alone does not prove success, so the service's state is asked before activating.
void Analytics::InitComplete() {
  if (Service().IsInitialized())
    Service().ActivateApp();
  else
    std::fprintf(stderr, "Failed to Initialize the Analytics SDK\n");
}

// The flag speaks of the game, not of the service's screen: false stops time, and true sets the
// scale to 1 whatever it was before.
void Analytics::GameShown(bool shown) {
  engine::Time::timeScale = shown ? 1.0f : 0.0f;
}

// Logs the general event first, then a milestone for six particular levels. Level 6 therefore
// writes two events and level 7 only one.
void Analytics::CompleteLevel(int level) {
  LogOne(events::kCompleteLevel, events::kLevelNumber, level);
  switch (level) {
    case 1:
      TutorialComplete();
      break;
    case 2:
      TutorialWorks2();
      break;
    case 6:
      RewardBoxWorks6();
      break;
    case 22:
      InFlow22();
      break;
    case 32:
      StillInFlow32();
      break;
    case 50:
      CompleteAll50();
      break;
    default:
      break;
  }
}

void Analytics::TutorialComplete() {
  LogOne(events::kTutorialComplete, "value", 1);
}
// The level is part of the parameter's key here and the value is a constant 1, as in the other
// level milestones below.
void Analytics::TutorialWorks2() {
  LogOne(events::kTutorialWorks, "CompleteLevel2", 1);
}
void Analytics::RewardBoxWorks6() {
  LogOne(events::kRewardBoxWorks, "CompleteLevel6", 1);
}
void Analytics::InFlow22() {
  LogOne(events::kInFlow22, "CompleteLevel22", 1);
}
void Analytics::StillInFlow32() {
  LogOne(events::kStillInFlow32, "CompleteLevel32", 1);
}
void Analytics::CompleteAll50() {
  LogOne(events::kComplete50, "Complete", 1);
}
// The constant 1, not the level's number.
void Analytics::CompleteLevelFull() {
  LogOne(events::kCompleteLevelFull, events::kLevelNumber, 1);
}
void Analytics::Death(int level) {
  LogOne(events::kDeath, events::kLevel, level);
}
void Analytics::TutoroalStarted() {
  LogOne(events::kTutorialStarted, "value", 1);
}
void Analytics::TutorialStage1() {
  LogOne(events::kTutorialStage1, "value", 1);
}
void Analytics::EndlessRun() {
  LogOne(events::kEndlessRunStarted, "value", 1);
}
void Analytics::EndlessRunSkinReceived(int milestone) {
  LogOne(events::kEndlessRunSkinReceived, "ReceivedSkin", milestone);
}
// Three parameters go into one event, so this calls Log directly instead of LogOne.
void Analytics::BonusUsed(int count, int kind, int level) {
  Log(events::kUsedBonus, {{"Count", count}, {"BonusType", kind}, {events::kLevel, level}});
}
void Analytics::RevivedAds() {
  LogOne(events::kRevivedForAds, "Riveved", 1);
}
void Analytics::RevivedLives(int cost) {
  LogOne(events::kRevivedForLives, events::kRevivedCost, cost);
}
// AdsMain calls this after a video has paid a life. The event carries a constant 1, not the number
// of lives.
void Analytics::LiveAds() {
  LogOne(events::kLivesBought, "Value", 1);
}
void Analytics::CurrencyAds() {
  LogOne(events::kCurrencyBought, "Value", 1);
}
void Analytics::RewardBoxAds() {
  LogOne(events::kAdsRewardBox, "Value", 1);
}
void Analytics::DailyRewardRecieved(int day) {
  LogOne(events::kDailyReward, events::kDay, day);
}
void Analytics::DoubleRewardsAds(int day) {
  LogOne(events::kDoubleDailyReward, events::kDay, day);
}
void Analytics::Rate() {
  LogOne(events::kRate, "value", 1);
}
void Analytics::DontRate() {
  LogOne(events::kDontRate, "value", 1);
}
void Analytics::RateLater() {
  LogOne(events::kRateLater, "value", 1);
}
// The frame-rate events bypass LogOne because its value is an int32_t: 24.5 would be logged as 24.
void Analytics::NotEnoughFPSForHQGlow(float fps) {
  Log(events::kLowFpsForHqGlow, {{events::kFps, fps}});
}
void Analytics::NotEnoughFPSForVideo(float fps) {
  Log(events::kLowFpsForHqVideo, {{events::kFps, fps}});
}
void Analytics::NotEnoughFPSForGlow(float fps) {
  Log(events::kLowFpsForGlow, {{events::kFps, fps}});
}
