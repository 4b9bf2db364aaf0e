// The analytics event catalogue and the service's start-up and resume.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/meta/Keys.h"
#include "game/services/Analytics.h"
#include "tests/engine/EngineFixture.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::AnalyticsParameter;
using Event = engine::RecordingAnalytics::Event;

// "key=int" or "key=float" per parameter, in order.
std::string Describe(const Event& e) {
  std::string out = e.name;
  // The trailing "f" keeps the two value types apart in the text: an int 24 reads "FPS=24" while a
  // float 24 reads "FPS=24.000000f", so an event that changes type fails the comparison. The else
  // branch takes the value as a float, and std::get throws if the variant holds anything else.
  for (const AnalyticsParameter& p : e.parameters) {
    out += " " + p.key + "=";
    if (const int32_t* i = std::get_if<int32_t>(&p.value))
      out += std::to_string(*i);
    else
      out += std::to_string(std::get<float>(p.value)) + "f";
  }
  return out;
}

class AnalyticsTest : public EngineTest {
 protected:
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const Event& e : service.events) out.push_back(Describe(e));
    return out;
  }

  // The builder lambda fills a local by reference, so this works only because Boot runs it before
  // returning. The scene owns the component; the pointer stays good only while the object lives.
  Analytics* BootWithAnalytics(int index) {
    Analytics* made = nullptr;
    Boot([&](engine::Scene& s) { made = s.CreateObject("Analytics")->AddComponent<Analytics>(); },
         index);
    return made;
  }

  // Installed while the fixture object is built, so it is in place before a test boots a scene.
  // googletest builds a new fixture for each test, so the counters and the event list start empty
  // each time.
  engine::RecordingAnalytics& service =
      engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
};

using Strings = std::vector<std::string>;

TEST_F(AnalyticsTest, EveryEventHasItsNameKeysAndValueTypes) {
  struct Case {
    std::function<void()> send;
    Strings expected;
  };
  // Each row pairs a call with the exact events it must log, in order. A milestone level logs the
  // general event first and its own event second; level 17 stands for the levels without a
  // milestone and logs just one. BonusUsed gets three different numbers, so swapped arguments
  // would show up. The test body boots no scene: the static calls work without an Analytics
  // object.
  const Case cases[] = {
      {[] { Analytics::CompleteLevel(1); },
       {"CompleteLevel LevelNumber=1", "TutorialComplete value=1"}},
      {[] { Analytics::CompleteLevel(2); },
       {"CompleteLevel LevelNumber=2", "TutorialWorks CompleteLevel2=1"}},
      {[] { Analytics::CompleteLevel(6); },
       {"CompleteLevel LevelNumber=6", "RewardBoxWorks CompleteLevel6=1"}},
      {[] { Analytics::CompleteLevel(22); },
       {"CompleteLevel LevelNumber=22", "InFlow22lvel CompleteLevel22=1"}},
      {[] { Analytics::CompleteLevel(32); },
       {"CompleteLevel LevelNumber=32", "StillInFlow32lvl CompleteLevel32=1"}},
      {[] { Analytics::CompleteLevel(50); },
       {"CompleteLevel LevelNumber=50", "Complete50Level Complete=1"}},
      {[] { Analytics::CompleteLevel(17); }, {"CompleteLevel LevelNumber=17"}},
      {[] { Analytics::CompleteLevelFull(); }, {"CompleteLevelFull LevelNumber=1"}},
      {[] { Analytics::Death(9); }, {"Death Level=9"}},
      {[] { Analytics::TutoroalStarted(); }, {"TutoroalStarted value=1"}},
      {[] { Analytics::TutorialStage1(); }, {"TutorialStage1Complete value=1"}},
      {[] { Analytics::EndlessRun(); }, {"EndlessRunStarted value=1"}},
      {[] { Analytics::EndlessRunSkinReceived(3); }, {"EndlessRunSkinReceived ReceivedSkin=3"}},
      {[] { Analytics::BonusUsed(2, 1, 14); }, {"UsedBonus Count=2 BonusType=1 Level=14"}},
      {[] { Analytics::RevivedAds(); }, {"RivevedForAds Riveved=1"}},
      {[] { Analytics::RevivedLives(2); }, {"RivevedForLives RivevedCost=2"}},
      {[] { Analytics::LiveAds(); }, {"LivesBought Value=1"}},
      {[] { Analytics::CurrencyAds(); }, {"CurrencyBought Value=1"}},
      {[] { Analytics::RewardBoxAds(); }, {"AdsRewardBoxRecieved Value=1"}},
      {[] { Analytics::DailyRewardRecieved(0); }, {"DailyRewardRecieved Day=0"}},
      {[] { Analytics::DoubleRewardsAds(4); }, {"DoubleDailyRewardRecieved Day=4"}},
      {[] { Analytics::Rate(); }, {"Rate value=1"}},
      {[] { Analytics::DontRate(); }, {"DontRate value=1"}},
      {[] { Analytics::RateLater(); }, {"RateLater value=1"}},
      {[] { Analytics::NotEnoughFPSForHQGlow(24); }, {"LowFPSForHQGlow FPS=24.000000f"}},
      {[] { Analytics::NotEnoughFPSForVideo(25); }, {"LowFPSForHQVideo FPS=25.000000f"}},
      {[] { Analytics::NotEnoughFPSForGlow(15); }, {"LowFPSForGlow FPS=15.000000f"}},
  };
  for (const Case& c : cases) {
    // The recorder keeps adding to one list, so without this a row would also see the events of
    // the rows before it.
    service.events.clear();
    c.send();
    EXPECT_EQ(Sent(), c.expected);
    for (const Event& e : service.events) EXPECT_FALSE(e.valueToSum) << e.name;
  }
}

TEST_F(AnalyticsTest, FirstCreationStartsTheServiceAndSurvivesSceneLoads) {
  Analytics* first = BootWithAnalytics(0);
  EXPECT_EQ(Analytics::Initialize.get(), first);
  // The start is asynchronous: creation only asks for it, and activation waits until the test
  // reports the result through CompleteInit. Hence one init call and no activation yet.
  ASSERT_EQ(service.initCalls, 1);
  ASSERT_TRUE(service.hasVisibilityCallback());
  EXPECT_EQ(service.activations, 0);

  service.CompleteInit(true);
  EXPECT_EQ(service.activations, 1);

  // The callback given at init freezes the game by setting the time scale to 0 while it is hidden
  // and puts it back to 1 afterwards.
  service.ShowGame(false);
  EXPECT_EQ(engine::Time::timeScale, 0.0f);
  service.ShowGame(true);
  EXPECT_EQ(engine::Time::timeScale, 1.0f);

  // A later creation only repoints the reference and marks the app active.
  Analytics* second = BootWithAnalytics(1);
  EXPECT_EQ(service.initCalls, 1);
  // One activation came from the completed start and one from the second creation.
  EXPECT_EQ(service.activations, 2);
  EXPECT_EQ(Analytics::Initialize.get(), second);
  // The first object was moved to the persistent scene, which is why it can still be read after
  // the new boot. The second stays in its own scene and is destroyed with it.
  EXPECT_EQ(first->scene(), &engine::SceneManager::persistent());
  EXPECT_NE(second->scene(), &engine::SceneManager::persistent());

  // The second one goes with its scene; events still reach the service.
  Boot([](engine::Scene&) {}, 2);
  // The reference now points at nothing; it does not fall back to the first object.
  EXPECT_FALSE(Analytics::Initialize);
  Analytics::Death(3);
  // The list was not cleared in this test, so the exact match also shows that starting and
  // activating log no events of their own.
  EXPECT_EQ(Sent(), Strings{"Death Level=3"});
}

TEST_F(AnalyticsTest, FailedStartWritesOneLineAndDoesNotActivate) {
  BootWithAnalytics(0);
  // Capture has to begin before the failure is reported, since the message is written to stderr
  // during CompleteInit.
  testing::internal::CaptureStderr();
  service.CompleteInit(false);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Analytics SDK"), std::string::npos) << err;
  EXPECT_EQ(service.activations, 0);
  EXPECT_EQ(service.initCalls, 1) << "no retry before the next resume";
}

TEST_F(AnalyticsTest, ResumeActivatesOrStartsAgainWithoutVisibilityCallback) {
  BootWithAnalytics(0);
  // Going into the background does nothing here; only the resume below acts.
  engine::FrameLoop::ApplicationPause(true);
  EXPECT_EQ(service.initCalls, 1);
  EXPECT_EQ(service.activations, 0);

  // The first start was never completed, so the resume starts the service again, this time without
  // the visibility callback. Completing it then activates once.
  engine::FrameLoop::ApplicationPause(false);
  ASSERT_EQ(service.initCalls, 2);
  EXPECT_FALSE(service.hasVisibilityCallback());
  service.CompleteInit(true);
  EXPECT_EQ(service.activations, 1);

  // The service is now started, so a resume just activates it: the init count stays at 2 and
  // activations go from 1 to 2.
  engine::FrameLoop::ApplicationPause(false);
  EXPECT_EQ(service.initCalls, 2);
  EXPECT_EQ(service.activations, 2);
}

}  // namespace

namespace {

// A launch from the level panel logs one "UsedBonus" per kind taken into the run.
TEST_F(MetaTest, LaunchLogsOneUsedBonusPerAllocatedKind) {
  store().SetInt(keys::FirstLaunch, 1);
  store().SetInt(keys::CurrentLevel, 12);
  store().SetInt(keys::WBonusCount, 1);
  store().SetInt(keys::SDBonusCount, 2);
  store().SetInt(keys::X2BonusCount, 4);
  BootMenu();
  // Level 7 is opened while the stored current level is 12, so "Level=7" in the events shows that
  // they carry the level being launched and not the furthest one.
  level(7)->CallLevelPanel();
  // One of kind 0 and three of kind 2 are taken and kind 1 is left alone, so kind 1 must log
  // nothing even though bonuses are in stock.
  panel()->OneMoreBonus(0);
  for (int i = 0; i < 3; ++i) panel()->OneMoreBonus(2);
  // Drops whatever the menu and the panel logged so far; only the events of the launch itself are
  // compared.
  analytics.events.clear();
  panel()->StartLevel();
  std::vector<std::string> sent;
  for (const auto& e : analytics.events) sent.push_back(Describe(e));
  EXPECT_EQ(sent, (std::vector<std::string>{"UsedBonus Count=1 BonusType=0 Level=7",
                                            "UsedBonus Count=3 BonusType=2 Level=7"}));
}

}  // namespace
