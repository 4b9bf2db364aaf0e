// The tutorial in the real run scene, played through the real input path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/autopilot/Autopilot.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TutorialContent.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/PlayerRotation.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/Swithc.h"
#include "game/meta/MapManager.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/GlowController.h"
#include "game/services/Tutorial.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// Adds each comparison as 0 or 1, so every exact name match recorded so far counts, whatever its
// parameters; repeated events are counted separately.
int Count(const engine::RecordingAnalytics& analytics, std::string_view name) {
  int n = 0;
  for (const auto& e : analytics.events) n += e.name == name;
  return n;
}

// The recorder is installed while the fixture is constructed, before SetUp runs. BootLevel then
// starts the real run scene, and RunUntil steps it frame by frame until a condition holds.
class TutorialSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A new store for each test, so a FirstLaunch value saved by one test is not read by the next.
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    engine::UiEventSystem::Install();
    Score::LevelPurpose = Score::kScore;
    Score::RequiredScore = 100000;  // the level goes on past the tutorial
    Moving::StartSpeed = 6;
    Game::UsedColors = {0, 1, 2};
  }
  void TearDown() override {
    // The hook is static, and the tests' lambdas refer to an Autopilot on the stack of a test body
    // that has already ended. Clearing it first means no later frame can call into that dead
    // object.
    engine::FrameLoop::feedInput = nullptr;
    EngineTest::TearDown();
  }

  void BootLevel(int level) {
    // The level must be set before the boot, because it decides what the scene contains: a
    // tutorial, the bonus stop or neither.
    Score::CurrentLevel = level;
    engine::SceneManager::Register(2, "Level", [](engine::Scene& s) { BuildRunScene(s); });
    runtime.Boot(2);
  }

  // Runs until done() or the game seconds run out; false on timeout.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame.
    // RunUntil(done, 1) takes at most 60 steps, and the last call to done() still catches a change
    // made by the final step. The condition is evaluated repeatedly, so it must have no side
    // effects.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) runtime.Step();
    return done();
  }

  // Level 1 after the first launch, its first panel up.
  Tutorial* BootToTheFirstPanel() {
    // With FirstLaunch already 1 the panels still run, but the frame-rate probe does not.
    MapManager::FirstLaunch = 1;
    BootLevel(1);
    Tutorial* tutorial = FindTutorial();
    if (!tutorial) return nullptr;
    runtime.RunSeconds(0.3);
    // A tutorial that exists but has not reached its first stop also gives null, so callers need
    // only one null check.
    return tutorial->CurrentTutorial == 0 ? tutorial : nullptr;
  }

  // Gives null on levels without a tutorial. The component belongs to the running scene, so look
  // it up again after each boot.
  Tutorial* FindTutorial() const {
    GameObject* go = runtime.scene()->Find("Tutorial");
    return go ? go->GetComponent<Tutorial>() : nullptr;
  }

  engine::RecordingAnalytics& analytics =
      engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
};

// FirstLaunch is not set here, so the probe runs alongside the panels and has to finish while the
// pilot is playing.
TEST_F(TutorialSceneTest, AutopilotPlaysThroughEveryPanelOfTheFirstLaunch) {
  Autopilot pilot(1.0, 7);
  engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
  BootLevel(1);
  Tutorial* tutorial = FindTutorial();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->glowController && tutorial->rot && tutorial->game && tutorial->Particles);

  // The one second covers both the wait for the first stop and the pilot's tap, which moves the
  // step from 0 to 1.
  ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentTutorial == 1; }, 1));
  EXPECT_EQ(Moving::ridespeed, Tutorial::kTutorialSpeed);
  EXPECT_FALSE(tutorial->moving->activeSelf()) << "the demonstration balls go away";
  EXPECT_TRUE(RunUntil([] { return MapManager::FirstLaunch == 1; }, 1)) << "60 fps passes";

  // The second panel waits for a colour switcher ahead.
  ASSERT_TRUE(RunUntil([&] { return tutorial->CurrentTutorial == 3; },
                       12 + Tutorial::kSwitcherWaitSeconds));
  EXPECT_EQ(Count(analytics, "TutorialStage1Complete"), 1);
  // The last tap switches the tutorial's object off, which is how its end is recognised; step 3
  // only means that the second panel has closed.
  ASSERT_TRUE(RunUntil([&] { return !tutorial->gameObject()->activeSelf(); }, 10));
  EXPECT_EQ(engine::Time::timeScale, 1);
  EXPECT_FALSE(Game::isPaused);
  EXPECT_EQ(Count(analytics, "Death"), 0);
  // Counted a second time after the end, to show that riding on past the trigger logs nothing
  // more.
  EXPECT_EQ(Count(analytics, "TutorialStage1Complete"), 1);
  EXPECT_EQ(Count(analytics, "LowFPSForHQGlow"), 0);
}

TEST_F(TutorialSceneTest, FirstPanelTakesTheTapAndThenTheFingerSteers) {
  Tutorial* tutorial = BootToTheFirstPanel();
  ASSERT_NE(tutorial, nullptr);
  const engine::Vector2 centre{540, 700};
  // Each pointer state gets a frame of its own. Setting down and up before a single step would
  // leave only the up state for the game to see.
  auto press = [&](engine::Vector2 p, bool down) {
    engine::Input::SetPointerPosition(p);
    engine::Input::SetMouseButton(0, down);
    runtime.Step();
  };
  press(centre, true);
  press(centre, false);
  ASSERT_EQ(tutorial->CurrentTutorial, 1);

  GameObject* ball = runtime.scene()->FindWithTag("Player");
  const float before = ball->transform()->position().x;
  press(centre, true);
  // The finger moves 20 units a frame for ten frames, from x 540 to 740, and is released at 740.
  // The drag is spread over frames because steering needs movement between them.
  for (int i = 1; i <= 10; ++i) press({centre.x + 20.0f * static_cast<float>(i), centre.y}, true);
  press({centre.x + 200, centre.y}, false);
  EXPECT_GT(ball->transform()->position().x, before + 0.1f);
  // The same finger that closed the panel now only steers: a drag during the ride must not advance
  // the tutorial.
  EXPECT_EQ(tutorial->CurrentTutorial, 1);
}

// The first panel's tap layer covers the screen, but the Settings button drawn over it takes its
// own tap: the settings open and the tutorial waits; closing them leaves the panel up.
TEST_F(TutorialSceneTest, SettingsOverTheFirstPanelOpenWithoutStartingTheRun) {
  Tutorial* tutorial = BootToTheFirstPanel();
  ASSERT_NE(tutorial, nullptr);
  // An ASSERT inside the lambda leaves only the lambda, so the test goes on to the checks that
  // follow a failed tap.
  auto tap = [&](const char* name) {
    ASSERT_TRUE(TapWidget(runtime, *runtime.scene()->Find(name))) << name;
  };
  tap("SettingsButton");
  EXPECT_TRUE(runtime.scene()->Find("SettingsPanel")->activeInHierarchy());
  EXPECT_EQ(tutorial->CurrentTutorial, 0);
  EXPECT_TRUE(tutorial->Panel->activeInHierarchy());
  tap("Close");
  EXPECT_FALSE(runtime.scene()->Find("SettingsPanel")->activeInHierarchy());
  EXPECT_EQ(tutorial->CurrentTutorial, 0);
  EXPECT_TRUE(Game::isPaused);
  // The same panel still accepts its tap, so opening and closing the settings did not use it up.
  tap("TutorialPanel");
  EXPECT_EQ(tutorial->CurrentTutorial, 1);
}

// Whatever the road drew, the rows just ahead when a panel closes are fair: nothing of another
// colour within a second of riding, and the ball's lane clear of other colours for the rows
// after. A player who taps and then does nothing rides on past them.
TEST_F(TutorialSceneTest, TheRowsAfterEachPanelGiveTheNewcomerTimeToReact) {
  MapManager::FirstLaunch = 1;
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    // Services are kept so that the recorder behind analytics survives the reset. Its events
    // therefore add up over the seeds, and the Death check covers every run up to that point.
    engine::ResetEngine(seed, engine::ResetKeeps::kServices);
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    engine::UiEventSystem::Install();
    Autopilot pilot(1.0, seed);
    engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
    BootLevel(1);
    Tutorial* tutorial = FindTutorial();
    ASSERT_NE(tutorial, nullptr);
    auto expectFairAhead = [&](int panel) {
      SCOPED_TRACE(panel);
      const engine::Vector3 at = runtime.scene()->FindWithTag("Player")->transform()->position();
      std::vector<Coin*> balls;
      std::vector<Swithc*> switchers;
      runtime.scene()->ForEachRoot([&](GameObject* r) {
        r->GetComponentsInChildren(balls);
        r->GetComponentsInChildren(switchers);
      });
      // Past a colour switcher the ball has another colour: the way is judged up to it.
      float end = at.z + 100;
      // Starts from a limit of 100 units and pulls it back to the nearest switcher ahead. With
      // switchers at 12 and 30 units, only balls up to 12 are judged.
      for (const Swithc* sw : switchers)
        if (const float z = sw->transform()->position().z; z > at.z) end = std::min(end, z);
      for (const Coin* c : balls) {
        // Bonus balls, balls that cannot be touched and balls of the player's own colour are no
        // danger, so they may lie at any distance.
        if (c->isBonus || !c->CanTachIt || c->collor == Player::Pcollor) continue;
        if (c->transform()->position().z > end) continue;
        const float ahead = c->transform()->position().z - at.z;
        // Speed is in units per second, so a distance below kTutorialSpeed is under one second of
        // riding. Balls already behind give a negative distance and are ignored.
        EXPECT_FALSE(ahead > 0 && ahead < Tutorial::kTutorialSpeed) << ahead << " ahead";
        const bool inLane = std::fabs(c->transform()->position().x - at.x) < 0.3f;
        EXPECT_FALSE(inLane && ahead > 0 && ahead < 2 * Tutorial::kTutorialSpeed)
            << ahead << " ahead in the ball's lane";
      }
    };
    int panelsClosed = 0;
    for (int frame = 0; frame < 60 * 120 && tutorial->gameObject()->activeSelf(); ++frame) {
      // The step is read before the frame so that a change can be seen as a pair: 0 to 1 and 2 to
      // 3 are closings, while 1 to 2 is the second panel opening.
      const int step = tutorial->CurrentTutorial;
      runtime.Step();
      if (step == 1 && tutorial->CurrentTutorial == 2) {
        EXPECT_TRUE(tutorial->SwitcherAhead()) << "the colour panel explains a switcher in view";
      }
      const bool closed = (step == 0 || step == 2) && tutorial->CurrentTutorial == step + 1;
      // The third panel closes by switching the tutorial off, which also ends the loop, so it is
      // judged exactly once.
      if (closed || !tutorial->gameObject()->activeSelf()) expectFairAhead(++panelsClosed);
    }
    // Guards the checks above: had a panel never closed, its rows would have gone unjudged without
    // any failure.
    EXPECT_EQ(panelsClosed, 3);
    EXPECT_EQ(Count(analytics, "Death"), 0);
    // The pilot dies at the end of this pass, so the hook must let go of it before the next seed
    // resets the engine.
    engine::FrameLoop::feedInput = nullptr;
  }
}

TEST_F(TutorialSceneTest, DemonstrationShowsThePlayersColorBetweenOthers) {
  MapManager::FirstLaunch = 1;
  struct Case {
    std::vector<int> set;
    std::vector<int> shown;
  };
  // The first entry of the set lands in the middle, with other colours at the sides. In {0, 2, 0}
  // the last entry equals the first, so 2 fills both sides; {3, 3, 3} has nothing else to offer
  // and shows 3 throughout.
  const Case cases[] = {{{0, 1, 2}, {1, 0, 2}}, {{0, 2, 0}, {2, 0, 2}}, {{3, 3, 3}, {3, 3, 3}}};
  for (const Case& c : cases) {
    Game::UsedColors = c.set;
    BootLevel(1);
    runtime.RunFrames(1);
    std::vector<int> shown;
    for (const Coin* ball : FindTutorial()->moving->GetComponentsInChildren<Coin>())
      shown.push_back(ball->collor);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(TutorialSceneTest, EveryPanelsCardIsOpaque) {
  MapManager::FirstLaunch = 1;
  for (const int level : {1, kBonusTutorialLevel}) {
    SCOPED_TRACE(level);
    BootLevel(level);
    runtime.RunFrames(1);
    int cards = 0;
    for (const char* canvas : {"TutorialCanvas", "BonusTutorialCanvas"}) {
      const GameObject* go = runtime.scene()->Find(canvas);
      if (!go) continue;
      // The true argument includes inactive objects; panels that have not opened yet would
      // otherwise be skipped.
      for (const engine::Image* image : go->GetComponentsInChildren<engine::Image>(true))
        if (image->gameObject()->name == "Card") {
          ++cards;
          EXPECT_FLOAT_EQ(image->color.a, 1) << canvas;
        }
    }
    // Without this count the test would pass even if no image were named Card, since the opacity
    // check would never run.
    EXPECT_EQ(cards, level == 1 ? 3 : 1);
  }
}

TEST_F(TutorialSceneTest, BonusLevelStopsOnceAndTheAutopilotContinues) {
  Autopilot pilot(1.0, 3);
  engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
  BootLevel(kBonusTutorialLevel);
  EXPECT_EQ(FindTutorial(), nullptr);
  GameObject* stopObject = runtime.scene()->Find("BonusTutorial");
  ASSERT_NE(stopObject, nullptr);
  auto* stop = stopObject->GetComponent<CallPurposeTutorial>();
  // Waiting for active comes first: a dimming panel that has not been shown yet would satisfy the
  // next wait at once.
  ASSERT_TRUE(RunUntil([&] { return stop->active; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !stop->DimmingPanel->activeSelf(); }, 1));
  EXPECT_FALSE(Game::isPaused);
  // The run resumes at 5, not at the StartSpeed of 6 set by the fixture.
  EXPECT_EQ(Moving::ridespeed, 5);
}

TEST_F(TutorialSceneTest, OtherLevelsHaveNoTutorial) {
  BootLevel(2);
  EXPECT_EQ(FindTutorial(), nullptr);
  EXPECT_EQ(runtime.scene()->Find("BonusTutorial"), nullptr);
  EXPECT_TRUE(runtime.scene()->Find("SpeedParticles")->activeSelf());
}

TEST_F(TutorialSceneTest, FreshInstallPlaysTheTutorialOnceAndThenStaysOnTheMap) {
  Autopilot pilot(1.0, 5);
  engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
  RegisterScenes();
  runtime.Boot(0);
  auto active = [] { return engine::SceneManager::GetActiveScene()->buildIndex(); };
  ASSERT_TRUE(RunUntil([&] { return active() == 2; }, 2)) << "the map launches the tutorial";
  EXPECT_EQ(Score::CurrentLevel, 1);
  EXPECT_EQ(Count(analytics, "TutoroalStarted"), 1);
  // A nonzero result code marks the end of the run, whether the pilot wins or loses.
  ASSERT_TRUE(RunUntil([] { return MapManager::LastResultCode != 0; }, 120));
  EXPECT_EQ(Prefs::GetInt("FirstLaunch", 0), 1);
  ASSERT_TRUE(Game::game);
  Game::game->BackToMenu();
  ASSERT_TRUE(RunUntil([&] { return active() == 1; }, 1));
  // Three seconds is longer than the two allowed for the first launch above, so a second automatic
  // launch would show up here.
  runtime.RunSeconds(3);
  EXPECT_EQ(active(), 1);
  EXPECT_EQ(Count(analytics, "TutoroalStarted"), 1);
}

}  // namespace
