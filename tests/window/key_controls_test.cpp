// The desktop keys on the real run scene, headless: steps go through the slide steering and
// the pause key presses the run's own pause button.

#include <gtest/gtest.h>

#include "apps/window/KeyControls.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/scenes/Scenes.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/track/BallsZ.h"

using engine::Input;
using engine::KeyCode;

TEST(KeyControls, AStepLeadsToTheNextLaneAndStaysOnTheRoad) {
  struct Case {
    float from;
    int direction;
    float to;
  };
  const Case cases[] = {{0, 1, 0.6f},     {0, -1, -0.6f},    {0.6f, 1, 0.6f}, {-0.6f, -1, -0.6f},
                        {0.25f, 1, 0.6f}, {0.35f, -1, 0.0f}, {-0.9f, 1, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(KeyControls::Step(c.from, c.direction), c.to) << c.from;
}

class KeyControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine(5);
    // The launch values a level launch copies in: a score goal at speed 8, every colour white,
    // so no ball on the way can end the run.
    Score::CurrentLevel = 3;
    Score::LevelPurpose = 0;
    Score::RequiredScore = 1000;
    Moving::StartSpeed = 8;
    Game::UsedColors = {3, 3, 3};
    BallsZ::Distance = 1;
    RegisterScenes();
    engine::UiEventSystem::Install();
    engine::FrameLoop::feedInput = [this] { keys.Feed(); };
    ASSERT_TRUE(runtime.Boot(2));
    runtime.RunFrames(5);
    ball = runtime.scene()->FindWithTag("Player")->transform();
  }
  void TearDown() override { engine::ResetEngine(1); }

  void Tap(KeyCode key) {
    Input::SetKey(key, true);
    runtime.Step();
    Input::SetKey(key, false);
    runtime.Step();
  }

  engine::HeadlessRuntime runtime{5};
  KeyControls keys;
  engine::Transform* ball = nullptr;
};

TEST_F(KeyControlsTest, ArrowsAndLettersStepTheBallALaneAtATime) {
  ASSERT_NEAR(ball->position().x, 0, 0.01f);
  Tap(KeyCode::RightArrow);
  runtime.RunFrames(20);
  ASSERT_FALSE(Coin::isDeath);
  EXPECT_NEAR(ball->position().x, 0.6f, 0.02f);
  EXPECT_FALSE(keys.steering());
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger is lifted once the lane is reached";
  // Two quick steps left cross the road; a third stops at its edge.
  Tap(KeyCode::A);
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::LeftArrow);
  runtime.RunFrames(30);
  ASSERT_FALSE(Coin::isDeath);
  EXPECT_NEAR(ball->position().x, -0.6f, 0.02f);
}

TEST_F(KeyControlsTest, SpaceAndPPauseAndResumeThroughThePauseButton) {
  Tap(KeyCode::Space);
  EXPECT_TRUE(Game::isPaused);
  // While paused the keys do not steer.
  const float x = ball->position().x;
  Tap(KeyCode::D);
  runtime.RunFrames(10);
  EXPECT_FLOAT_EQ(ball->position().x, x);
  Tap(KeyCode::P);
  EXPECT_FALSE(Game::isPaused);
}

// A scene load deletes the old scene just before it builds the new one, which then often sits at
// the same address: the keys must steer the new run's ball after every load, not only the first.
TEST_F(KeyControlsTest, KeysSteerAfterEveryReplayAndAReturnFromTheMenu) {
  auto stepsRight = [this](const char* when) {
    SCOPED_TRACE(when);
    runtime.RunFrames(5);
    ball = runtime.scene()->FindWithTag("Player")->transform();
    const float x = ball->position().x;
    Tap(KeyCode::D);
    runtime.RunFrames(20);
    ASSERT_FALSE(Coin::isDeath);
    EXPECT_NEAR(ball->position().x, KeyControls::Step(x, 1), 0.02f);
  };
  stepsRight("first run");
  for (int i = 0; i < 3; ++i) {
    Game::game->Replay(2);
    runtime.Step();
    stepsRight("after a replay");
  }
  Game::game->BackToMenu();
  runtime.RunFrames(3);
  engine::SceneManager::LoadScene(2);
  runtime.Step();
  stepsRight("after the menu");
}
