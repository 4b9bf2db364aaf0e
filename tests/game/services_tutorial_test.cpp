// The tutorial's steps, the frame-rate probe at three frame rates, the road trigger and the
// slides' balls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderers.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/PlayerRotation.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/Swithc.h"
#include "game/meta/MapManager.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/FirstSlides.h"
#include "game/services/GlowController.h"
#include "game/services/Settings.h"
#include "game/services/Tutorial.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Prefs;
using engine::Time;

namespace {

// Each event as "name key=value", floats with one decimal and an "f".
std::vector<std::string> Described(const engine::RecordingAnalytics& analytics) {
  std::vector<std::string> out;
  for (const auto& event : analytics.events) {
    std::string e = event.name;
    for (const engine::AnalyticsParameter& p : event.parameters) {
      e += " " + p.key + "=";
      // Only float and int32_t parameters are handled; std::get throws on any other type, which
      // fails the test.
      if (const float* f = std::get_if<float>(&p.value)) {
        char buf[32];
        // The format prints one decimal and then a literal f, so the float 25 becomes "25.0f"
        // while the integer 1 stays "1". A parameter that changes type therefore breaks the
        // comparison.
        std::snprintf(buf, sizeof buf, "%.1ff", *f);
        e += buf;
      } else {
        e += std::to_string(std::get<int32_t>(p.value));
      }
    }
    out.push_back(e);
  }
  return out;
}

using Strings = std::vector<std::string>;

// Builds the tutorial from bare parts instead of the real scene, so that each test can pick its
// own frame length and call the tutorial's methods directly.
class TutorialTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    // A start speed of 7 differs from the tutorial's own speed, so the tests can tell which one is
    // in force.
    Moving::StartSpeed = 7;
    // Selects the clip at index 1, which is why the tests expect "clip1", or "low1" after the
    // quality drops.
    Game::ClipValue = 1;
    Score::CurrentLevel = 1;
  }
  // The tutorial level's working parts: the carrier, the run controller with its background
  // video, the ball's spin, the glowing camera and the tutorial with its panels.
  void BootTutorial(int index = 0) {
    Boot(
        [this](engine::Scene& s) {
          s.CreateObject("Carrier")->AddComponent<Moving>();
          auto* cam = s.CreateObject("Camera");
          glow = cam->AddComponent<engine::GlowEffect>();
          auto* glowController = cam->AddComponent<GlowController>();
          auto* run = s.CreateObject("Game");
          video = run->AddComponent<engine::VideoPlayer>();
          game = run->AddComponent<Game>();
          game->video = video;
          // Both lists have the same length and order, so one index finds the normal clip and its
          // cheap counterpart.
          for (int i = 0; i < 3; ++i) {
            game->clip.push_back(std::make_shared<engine::VideoClip>(
                engine::VideoClip{"clip" + std::to_string(i), i, false}));
            game->LowQualityClip.push_back(std::make_shared<engine::VideoClip>(
                engine::VideoClip{"low" + std::to_string(i), i, true}));
          }
          GameObject* ball = s.CreateObject("Ball");
          ball->tag = "Player";
          rot = ball->AddComponent<PlayerRotation>();
          // The colour switcher the second panel explains, ahead of the ball.
          s.CreateObject("Switcher")->AddComponent<Swithc>()->transform()->localPosition = {0, 0,
                                                                                            8};
          GameObject* root = s.CreateObject("Tutorial");
          // Panels start hidden and the tutorial has to show them. A null parent puts the panel at
          // the root of the scene.
          auto panel = [&](const char* name, GameObject* parent) {
            GameObject* go = s.CreateObject(name, parent ? parent->transform() : nullptr);
            go->SetActive(false);
            return go;
          };
          Panel = panel("Panel", nullptr);
          Main = panel("Main", Panel);
          // Active in itself but hidden with its parent, so a later activeSelf check shows whether
          // the tutorial switched it off on purpose.
          moving = s.CreateObject("Moving", Panel->transform());
          Particles = panel("Particles", nullptr);
          ScoreDimming = panel("ScoreDimming", nullptr);
          // The only panel below the tutorial's own object: it disappears with that object, while
          // ScoreDimming at the scene root has to be switched off separately.
          Purpose = panel("Purpose", root);
          // Whatever the component does during AddComponent itself happens before the references
          // below are set.
          tutorial = root->AddComponent<Tutorial>();
          tutorial->Panel = Panel;
          tutorial->Main = Main;
          tutorial->Purpose = Purpose;
          tutorial->ScoreDimmingPanel = ScoreDimming;
          tutorial->moving = moving;
          tutorial->Particles = Particles;
          tutorial->Video = video;
          tutorial->rot = rot;
          tutorial->glowController = glowController;
          tutorial->game = game;
        },
        index);
    // Started here so that the first stop has a playing video to pause.
    video->Play();
  }

  engine::RecordingAnalytics& analytics =
      engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
  std::vector<std::string> events() const { return Described(analytics); }
  // These point into the scene built by the latest BootTutorial call and must not be used once
  // another scene has replaced it.
  Tutorial* tutorial = nullptr;
  Game* game = nullptr;
  engine::VideoPlayer* video = nullptr;
  engine::GlowEffect* glow = nullptr;
  PlayerRotation* rot = nullptr;
  GameObject *Panel = nullptr, *Main = nullptr, *moving = nullptr, *Particles = nullptr,
             *ScoreDimming = nullptr, *Purpose = nullptr;
};

// Follows CurrentTutorial from -1 to 4: 0, 2 and 4 are stops waiting for a tap, while 1 and 3 are
// rides during which taps do nothing.
TEST_F(TutorialTest, StepsRunInOrderAndIgnoreTapsWhileRolling) {
  MapManager::FirstLaunch = 1;
  BootTutorial();
  tutorial->OnMouseDown();
  runtime.RunFrames(1);
  EXPECT_EQ(tutorial->CurrentTutorial, -1) << "a tap before the first stop does nothing";
  EXPECT_TRUE(Panel->activeSelf());
  EXPECT_FALSE(rot->enabled());
  EXPECT_EQ(Moving::ridespeed, 7) << "the run starts at the level's speed";

  // The first stop comes a short time after the start, not on the first frame, which the checks
  // above have just seen at -1.
  runtime.RunSeconds(0.25);
  EXPECT_EQ(tutorial->CurrentTutorial, 0);
  EXPECT_TRUE(Game::isPaused);
  EXPECT_EQ(Moving::ridespeed, 0);
  EXPECT_TRUE(video->isPaused());
  EXPECT_EQ(Time::timeScale, 1) << "the first stop keeps time running for the probe";

  tutorial->OnMouseDown();
  EXPECT_EQ(tutorial->CurrentTutorial, 1);
  EXPECT_FALSE(Panel->activeSelf());
  EXPECT_FALSE(moving->activeSelf());
  EXPECT_TRUE(Particles->activeSelf());
  EXPECT_FALSE(Game::isPaused);
  EXPECT_TRUE(rot->enabled());
  EXPECT_EQ(Moving::ridespeed, Tutorial::kTutorialSpeed);
  EXPECT_TRUE(video->isPlaying());
  // Playback follows the ride speed at a fifth of its value: 5 * 0.2 gives normal speed, 1.
  EXPECT_FLOAT_EQ(video->playbackSpeed, 5 * 0.2f);

  tutorial->OnMouseDown();
  // The two runs bracket the second stop: still riding 10.4 seconds after the first tap, stopped
  // by 10.6.
  runtime.RunSeconds(10.4);
  EXPECT_EQ(tutorial->CurrentTutorial, 1) << "rolling taps are ignored";
  runtime.RunSeconds(0.2);
  EXPECT_EQ(tutorial->CurrentTutorial, 2);
  EXPECT_TRUE(Panel->activeSelf());
  EXPECT_TRUE(Main->activeSelf());
  EXPECT_FALSE(rot->enabled());
  EXPECT_TRUE(Game::isPaused);
  // Unlike the first stop, this one freezes game time. The tap that ends it must therefore work
  // without time advancing.
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(video->isPaused());

  tutorial->OnMouseDown();
  EXPECT_EQ(tutorial->CurrentTutorial, 3);
  EXPECT_FALSE(Panel->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Game::isPaused);
  EXPECT_TRUE(rot->enabled());
  tutorial->OnMouseDown();
  EXPECT_EQ(tutorial->CurrentTutorial, 3);

  // Called directly in place of whatever opens the last panel during play; it is valid here
  // because the tutorial is riding at step 3.
  tutorial->GamePurpose();
  EXPECT_EQ(tutorial->CurrentTutorial, 4);
  // Checked through the hierarchy because Purpose is a child of the tutorial, so its own flag
  // alone would not prove that it can be seen.
  EXPECT_TRUE(Purpose->activeInHierarchy());
  EXPECT_TRUE(ScoreDimming->activeSelf());
  EXPECT_TRUE(Game::isPaused);
  EXPECT_EQ(Time::timeScale, 0);

  tutorial->OnMouseDown();
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
  EXPECT_FALSE(Purpose->activeInHierarchy());
  // This panel is outside the tutorial's object, so its own flag must have been cleared.
  EXPECT_FALSE(ScoreDimming->activeSelf());
  EXPECT_FALSE(Game::isPaused);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(video->isPlaying());
}

TEST_F(TutorialTest, ReplayAfterTheFirstLaunchRunsThePanelsButNotTheProbe) {
  MapManager::FirstLaunch = 1;
  // At 15 frames a second a running probe would lower everything, so the absence of any event
  // shows that it never started.
  runtime.SetStep(1.0 / 15);
  BootTutorial();
  runtime.RunSeconds(3);
  EXPECT_EQ(tutorial->CurrentTutorial, 0);
  EXPECT_EQ(tutorial->tik, 0);
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_FALSE(Prefs::HasKey("LowQualityGlow"));
  // Setting the static value does not write to the store; a key here could only have come from the
  // probe.
  EXPECT_FALSE(Prefs::HasKey("FirstLaunch"));
  EXPECT_TRUE(glow->lensFlare);
}

TEST_F(TutorialTest, FastDevicePassesTheFirstCheck) {
  runtime.SetStep(1.0 / 45);
  BootTutorial();
  // The two runs place the first check between 0.45 and 0.55 seconds. The average is already
  // available before the check acts on it.
  runtime.RunSeconds(0.45);
  EXPECT_EQ(MapManager::FirstLaunch, 0);
  EXPECT_GE(tutorial->AveregeFps, 44);
  runtime.RunSeconds(0.1);
  EXPECT_EQ(MapManager::FirstLaunch, 1);
  EXPECT_EQ(Prefs::GetInt("FirstLaunch", 0), 1);
  // Two more seconds cover the times at which the later checks act on a slow device, showing that
  // a pass ends the probe for good.
  runtime.RunSeconds(2);
  EXPECT_TRUE(analytics.events.empty());
  EXPECT_FALSE(Prefs::HasKey("LowQualityGlow"));
  EXPECT_FALSE(Prefs::HasKey("LowQualityVideo"));
  EXPECT_FALSE(Prefs::HasKey("Toggle"));
  EXPECT_TRUE(glow->enabled());
  EXPECT_TRUE(glow->lensFlare);
  EXPECT_EQ(video->clip->name, "clip1");
}

// Running totals of 0.45, 0.55, 1.05, 1.95 and 2.1 seconds bracket the three checks. The first
// lowers the glow, the second the video, and the third accepts 25 frames a second and ends the
// probe.
TEST_F(TutorialTest, DeviceAt25LowersGlowThenVideoAndKeepsTheGlow) {
  runtime.SetStep(1.0 / 25);
  BootTutorial();
  runtime.RunSeconds(0.45);
  EXPECT_TRUE(analytics.events.empty());
  runtime.RunSeconds(0.1);
  EXPECT_EQ(events(), Strings{"LowFPSForHQGlow FPS=25.0f"});
  EXPECT_EQ(Prefs::GetInt("LowQualityGlow", 0), 1);
  EXPECT_EQ(GlowController::LowQualityGlow, 1);
  EXPECT_TRUE(glow->enabled());
  EXPECT_FALSE(glow->lensFlare);
  EXPECT_EQ(glow->renderPriority, engine::GlowEffect::RenderPriority::Performance);

  runtime.RunSeconds(0.5);
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[1], "LowFPSForHQVideo FPS=25.0f");
  EXPECT_EQ(Prefs::GetInt("LowQualityVideo", 0), 1);
  EXPECT_EQ(Game::LowQualityVideo, 1);
  // The cheap clip has the same index as the one it replaces, and playback must go on after the
  // swap.
  EXPECT_EQ(video->clip->name, "low1");
  EXPECT_TRUE(video->isPlaying());
  // FirstLaunch stays 0 until the last check has run, so settings that are already lowered do not
  // count as a finished probe.
  EXPECT_EQ(MapManager::FirstLaunch, 0);

  runtime.RunSeconds(0.9);
  EXPECT_EQ(MapManager::FirstLaunch, 0);
  runtime.RunSeconds(0.15);
  EXPECT_EQ(MapManager::FirstLaunch, 1);
  EXPECT_EQ(Prefs::GetInt("FirstLaunch", 0), 1);
  EXPECT_EQ(events().size(), 2u);
  EXPECT_TRUE(glow->enabled());
  EXPECT_FALSE(Prefs::HasKey("Toggle"));

  // The sampler ends after its next sample, and the next run scene starts with the cheap clip.
  runtime.RunSeconds(0.2);
  // One more sample may still be due after the probe ends, so the count is taken only once that
  // has passed, then compared a second later.
  const int samples = tutorial->tik;
  runtime.RunSeconds(1);
  EXPECT_EQ(tutorial->tik, samples);
  // The lowered quality is kept outside the scene, so a newly built Game starts with it although
  // its own clip lists are the same as before.
  BootTutorial(1);
  EXPECT_EQ(video->clip->name, "low1");
}

TEST_F(TutorialTest, DeviceAt15TakesAllThreeSteps) {
  runtime.SetStep(1.0 / 15);
  BootTutorial();
  runtime.RunSeconds(1.95);
  EXPECT_EQ(events().size(), 2u);
  EXPECT_EQ(MapManager::FirstLaunch, 0);
  runtime.RunSeconds(0.2);
  ASSERT_EQ(events().size(), 3u);
  // rfind with position 0 matches only at the start of the string, so this tests a prefix.
  // Averages such as 14.9 and 15.0 both pass, which allows for small differences in timing.
  EXPECT_EQ(events()[2].rfind("LowFPSForGlow FPS=1", 0), 0u) << events()[2];
  EXPECT_FALSE(glow->enabled());
  EXPECT_EQ(Settings::GlowToggle, 0);
  // The default of 1 makes a missing key fail, so 0 proves that the value was stored.
  EXPECT_EQ(Prefs::GetInt("Toggle", 1), 0);
  EXPECT_EQ(Prefs::GetInt("LowQualityGlow", 0), 1);
  EXPECT_EQ(Prefs::GetInt("LowQualityVideo", 0), 1);
  EXPECT_EQ(Prefs::GetInt("FirstLaunch", 0), 1);
  EXPECT_EQ(tutorial->CurrentTutorial, 0) << "the first panel is still waiting for its tap";

  // The settings panel of the next scene shows the glow as off.
  engine::Image* button = nullptr;
  // The button is created inside the builder and handed out through the captured pointer, so it
  // can be read once the new scene is up.
  Boot(
      [&](engine::Scene& s) {
        auto* settings = s.CreateObject("Settings")->AddComponent<Settings>();
        button = s.CreateObject("Glow")->AddComponent<engine::Image>();
        settings->GlowButton = button;
        settings->TrueImage = "on";
        settings->FalseImage = "off";
      },
      1);
  EXPECT_EQ(button->sprite, "off");
}

TEST_F(TutorialTest, LeavingBeforeTheProbeEndsKeepsTheFirstLaunchPending) {
  runtime.SetStep(1.0 / 25);
  BootTutorial();
  // 0.7 seconds falls after the first check, near 0.5, and before the second, near 1, so exactly
  // one setting has been lowered when the scene changes.
  runtime.RunSeconds(0.7);
  Boot([](engine::Scene&) {}, 1);
  // Longer than the whole probe takes, so a sampler that outlived its scene would have added
  // events or set FirstLaunch by now.
  runtime.RunSeconds(3);
  EXPECT_EQ(MapManager::FirstLaunch, 0);
  EXPECT_FALSE(Prefs::HasKey("FirstLaunch"));
  EXPECT_EQ(events().size(), 1u);
}

// A kinematic ball rolled through a road trigger, forward and back again.
class RoadTriggerTest : public TutorialTest {
 protected:
  void BootRoad(int index = 0) {
    Boot(
        [this](engine::Scene& s) {
          ball = s.CreateObject("Ball");
          ball->tag = "Player";
          ball->AddComponent<engine::SphereCollider>();
          ball->AddComponent<engine::Rigidbody>()->isKinematic = true;
          // The box is 1 deep and centred on the origin, reaching from z -0.5 to 0.5, so at -3 the
          // ball starts well clear of it.
          ball->transform()->localPosition = {0, 0, -3};
          // A sweeper that rides along with the ball.
          sweeper = s.CreateObject("Miss", ball->transform());
          sweeper->tag = "Miss";
          sweeper->AddComponent<engine::BoxCollider>()->isTrigger = true;
          sweeper->AddComponent<engine::Rigidbody>()->isKinematic = true;
          GameObject* trigger = s.CreateObject("Road trigger");
          auto* box = trigger->AddComponent<engine::BoxCollider>();
          box->isTrigger = true;
          box->size = {4, 2, 1};
          dimming = s.CreateObject("Dimming");
          dimming->SetActive(false);
          bonusPanel = s.CreateObject("Bonus panel");
          bonusPanel->SetActive(false);
          video = s.CreateObject("Video")->AddComponent<engine::VideoPlayer>();
          road = trigger->AddComponent<CallPurposeTutorial>();
          road->DimmingPanel = dimming;
          road->BonusPanelObject = bonusPanel;
        },
        index);
    Score::StaticVideo = video;
    video->Play();
    // This scene has no Moving component, so the speed is set by hand. 9 differs from both the
    // stop's 0 and the resume speed of 5.
    Moving::ridespeed = 9;
  }

  // Each position needs a frame of its own: moving in and back before a single step would leave
  // the ball at -3 with no contact to notice.
  void Pass() {
    ball->transform()->localPosition = {0, 0, 0};
    runtime.RunFrames(1);
    ball->transform()->localPosition = {0, 0, -3};
    runtime.RunFrames(1);
  }

  GameObject *ball = nullptr, *sweeper = nullptr, *dimming = nullptr, *bonusPanel = nullptr;
  CallPurposeTutorial* road = nullptr;
};

TEST_F(RoadTriggerTest, TutorialLevelLogsEveryPassAndNeverStops) {
  Score::CurrentLevel = 1;
  BootRoad();
  runtime.RunFrames(1);
  EXPECT_TRUE(CallPurposeTutorial::BonusTutor);
  Pass();
  Pass();
  // Two passes give two events, so on this level the trigger is not used up, and the sweeper adds
  // none.
  EXPECT_EQ(events(),
            (Strings{"TutorialStage1Complete value=1", "TutorialStage1Complete value=1"}));
  EXPECT_FALSE(bonusPanel->activeSelf());
  EXPECT_FALSE(Game::isPaused);
  EXPECT_EQ(Moving::ridespeed, 9);
}

TEST_F(RoadTriggerTest, OtherLevelsStopOncePerSceneForTheBonusPanel) {
  Score::CurrentLevel = 4;
  // The second scene repeats every check to show that the limit of one stop belongs to the scene
  // and does not carry over to the next.
  for (int scene = 0; scene < 2; ++scene) {
    SCOPED_TRACE(scene);
    BootRoad(scene);
    Game::isPaused = false;
    runtime.RunFrames(1);
    Pass();
    EXPECT_TRUE(dimming->activeSelf());
    EXPECT_TRUE(bonusPanel->activeSelf());
    EXPECT_EQ(Moving::ridespeed, 0);
    EXPECT_TRUE(video->isPaused());
    EXPECT_TRUE(Game::isPaused);

    road->Continue();
    EXPECT_FALSE(dimming->activeSelf());
    EXPECT_TRUE(bonusPanel->activeSelf()) << "the bonus panel stays";
    // Resumes at a fixed 5 rather than the 9 in force before the stop.
    EXPECT_EQ(Moving::ridespeed, 5);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_FALSE(Game::isPaused);

    // A second pass after Continue must change nothing, so the speed and the pause flag are
    // checked again as well as the panel.
    Pass();
    EXPECT_FALSE(dimming->activeSelf()) << "it stops the run only once";
    EXPECT_EQ(Moving::ridespeed, 5);
    EXPECT_FALSE(Game::isPaused);
  }
  EXPECT_TRUE(analytics.events.empty());
}

}  // namespace

namespace {

TEST_F(TutorialTest, SlideBallsTakeTheirEntryOfTheColorSet) {
  // Entries 1 and 2 hold 4 and 5, so a ball that copied its entry number instead of looking up the
  // colour would fail.
  Game::UsedColors = {0, 4, 5};
  std::vector<Coin*> balls;
  Boot([&](engine::Scene& s) {
    for (int entry = 0; entry < 3; ++entry) {
      GameObject* go = s.CreateObject("Slide ball");
      s.CreateObject("Visual", go->transform())->AddComponent<engine::MeshRenderer>();
      Coin* coin = go->AddComponent<Coin>();
      coin->CoinNumber = entry;
      // Starts at a value outside the set, so a ball that is never coloured cannot pass by chance.
      coin->collor = -1;
      go->AddComponent<FirstSlides>();
      balls.push_back(coin);
    }
  });
  runtime.RunFrames(1);
  EXPECT_EQ(balls[0]->collor, 0);
  EXPECT_EQ(balls[1]->collor, 4);
  EXPECT_EQ(balls[2]->collor, 5);
}

}  // namespace
