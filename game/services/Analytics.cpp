/*
 * The event operations are static and pass through Log to the installed service, so callers need
 * no instance. Awake starts the service, or only marks the app active when it is already running,
 * and a return from the background makes the same choice. Event and parameter names are sent
 * exactly as spelled here, and some differ from their method's name: RevivedAds sends
 * RivevedForAds.
 */
#include "game/services/Analytics.h"

#include <cstdio>
#include <functional>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

engine::AnalyticsService& Service() {
  return engine::Services::analytics();
}

// All events go through here, and none supplies a value to sum.
void Log(const char* name, engine::AnalyticsParameters parameters) {
  Service().LogAppEvent(name, std::nullopt, parameters);
}

// Wraps one integer as a single-entry parameter list.
void LogOne(const char* name, const char* key, int32_t value) {
  Log(name, {{key, value}});
}

// Created once and handed to every re-initialisation on resume.
const std::function<void()>& ActivateWhenReady() {
  // Captures no instance, so it stays valid after a scene unloads; it looks the service up when it
  // runs.
  static const std::function<void()> callback = [] { Service().ActivateApp(); };
  return callback;
}

}  // namespace

void Analytics::Awake() {
  // Set before the early return, so the latest instance is recorded even when the service is
  // already running.
  Initialize = this;
  engine::AnalyticsService& s = Service();
  if (s.IsInitialized()) {
    s.ActivateApp();
    return;
  }
  // The callbacks hold a reference instead of a raw this, so one that arrives after the object is
  // gone does nothing.
  const engine::Ref<Analytics> self = this;
  s.Init(
      [self] {
        if (Analytics* a = self.get()) a->InitComplete();
      },
      [self](bool shown) {
        if (Analytics* a = self.get()) a->GameShown(shown);
      });
  // Only the instance that started the service is kept across scenes, since the callbacks are
  // addressed to it.
  engine::DontDestroyOnLoad(gameObject());
}

// Acts only on the return to the foreground. If the service is still not initialized it is started
// again, this time without visibility reports.
void Analytics::OnApplicationPause(bool paused) {
  if (paused) return;
  engine::AnalyticsService& s = Service();
  if (s.IsInitialized())
    s.ActivateApp();
  else
    s.Init(ActivateWhenReady(), nullptr);
}

// Completion does not imply success, so the state is checked before activating; a failure is only
// printed.
void Analytics::InitComplete() {
  if (Service().IsInitialized())
    Service().ActivateApp();
  else
    std::fprintf(stderr, "Failed to Initialize the Analytics SDK\n");
}

// Showing the game again sets the scale to 1, whatever it was before.
void Analytics::GameShown(bool shown) {
  engine::Time::timeScale = shown ? 1.0f : 0.0f;
}

// Level 6 sends CompleteLevel with 6 and then RewardBoxWorks; level 7 sends only the first.
void Analytics::CompleteLevel(int level) {
  LogOne("CompleteLevel", "LevelNumber", level);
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
  LogOne("TutorialComplete", "value", 1);
}
void Analytics::TutorialWorks2() {
  LogOne("TutorialWorks", "CompleteLevel2", 1);
}
void Analytics::RewardBoxWorks6() {
  LogOne("RewardBoxWorks", "CompleteLevel6", 1);
}
void Analytics::InFlow22() {
  LogOne("InFlow22lvel", "CompleteLevel22", 1);
}
void Analytics::StillInFlow32() {
  LogOne("StillInFlow32lvl", "CompleteLevel32", 1);
}
void Analytics::CompleteAll50() {
  LogOne("Complete50Level", "Complete", 1);
}
// The constant 1, not the level's number.
void Analytics::CompleteLevelFull() {
  LogOne("CompleteLevelFull", "LevelNumber", 1);
}
void Analytics::Death(int level) {
  LogOne("Death", "Level", level);
}
void Analytics::TutoroalStarted() {
  LogOne("TutoroalStarted", "value", 1);
}
void Analytics::TutorialStage1() {
  LogOne("TutorialStage1Complete", "value", 1);
}
void Analytics::EndlessRun() {
  LogOne("EndlessRunStarted", "value", 1);
}
void Analytics::EndlessRunSkinReceived(int milestone) {
  LogOne("EndlessRunSkinReceived", "ReceivedSkin", milestone);
}
// The three values travel in one event, in this order.
void Analytics::BonusUsed(int count, int kind, int level) {
  Log("UsedBonus", {{"Count", count}, {"BonusType", kind}, {"Level", level}});
}
void Analytics::RevivedAds() {
  LogOne("RivevedForAds", "Riveved", 1);
}
// Sends the cost passed in, whereas the advert revive sends a constant 1.
void Analytics::RevivedLives(int cost) {
  LogOne("RivevedForLives", "RivevedCost", cost);
}
void Analytics::LiveAds() {
  LogOne("LivesBought", "Value", 1);
}
// The 1 counts the advert, not the currency it paid.
void Analytics::CurrencyAds() {
  LogOne("CurrencyBought", "Value", 1);
}
void Analytics::RewardBoxAds() {
  LogOne("AdsRewardBoxRecieved", "Value", 1);
}
void Analytics::DailyRewardRecieved(int day) {
  LogOne("DailyRewardRecieved", "Day", day);
}
void Analytics::DoubleRewardsAds(int day) {
  LogOne("DoubleDailyRewardRecieved", "Day", day);
}
void Analytics::Rate() {
  LogOne("Rate", "value", 1);
}
void Analytics::DontRate() {
  LogOne("DontRate", "value", 1);
}
void Analytics::RateLater() {
  LogOne("RateLater", "value", 1);
}
// Uses Log directly because LogOne takes an integer and would drop the fraction of the frame rate.
void Analytics::NotEnoughFPSForHQGlow(float fps) {
  Log("LowFPSForHQGlow", {{"FPS", fps}});
}
void Analytics::NotEnoughFPSForVideo(float fps) {
  Log("LowFPSForHQVideo", {{"FPS", fps}});
}
void Analytics::NotEnoughFPSForGlow(float fps) {
  Log("LowFPSForGlow", {{"FPS", fps}});
}
