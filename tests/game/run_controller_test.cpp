// The run controller in the real run scene: start at full speed, the bonus roll, the labels,
// pause, the countdown and ramp, and leaving the run.

#include "content/scenes/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/ColorIndex.h"
#include "game/core/Moving.h"
#include "game/meta/Menu.h"
#include "game/track/LevelManager.h"
#include "tests/game/RunFixture.h"

namespace {

class RunSceneTest : public RunTest {
 protected:
  engine::Scene& Launch(int purpose = Score::kScore, float speed = 8) {
    Score::LevelPurpose = purpose;
    Moving::StartSpeed = speed;
    RegisterScenes();
    runtime.Boot(purpose == Score::kEndless ? 5 : 2);
    runtime.Step();  // the first frame publishes the controller
    return *runtime.scene();
  }
  float CarrierZ() { return runtime.scene()->Find("Carrier")->transform()->position().z; }
};

TEST_F(RunSceneTest, StartsRollingAtFullSpeedWithoutACountdown) {
  Launch(Score::kScore, 9);
  runtime.RunFrames(59);
  EXPECT_FLOAT_EQ(Moving::ridespeed, 9);
  EXPECT_NEAR(CarrierZ(), 9.0f, 0.2f);
  EXPECT_FALSE(Game::game->TimerText->enabled());
  EXPECT_TRUE(Game::GameStart);
  EXPECT_GT(LevelManager::Instance->activeSegmentCount, 0);
}

TEST_F(RunSceneTest, BonusRollIsNeverBelowThirtyInLevels) {
  struct Case {
    int purpose, low;
  };
  for (const Case c : {Case{Score::kScore, 30}, Case{Score::kEndless, 0}}) {
    int lowest = 100, highest = -1;
    for (uint64_t seed = 0; seed < 300; ++seed) {
      engine::ResetEngine(seed);
      Score::LevelPurpose = c.purpose;
      RegisterScenes();
      runtime.Boot(2);
      // The roll happens on creation, before any gate grows the counter.
      lowest = std::min(lowest, Check::BonusChance);
      highest = std::max(highest, Check::BonusChance);
    }
    EXPECT_EQ(lowest, c.low);
    EXPECT_EQ(highest, 99);
    EXPECT_EQ(Check::CheckBonusFrequency, 100);
  }
}

TEST_F(RunSceneTest, LivesLabelReadsOneOverLivesBeforeAnyRevive) {
  Menu::TotalLives = 9;
  Launch();
  EXPECT_EQ(Game::game->LivesValue->text, "1/9");
  Game::ReviveCost = 2;
  Menu::TotalLives = 8;
  Game::game->UpdateValues();
  EXPECT_EQ(Game::game->LivesValue->text, "8/2");
}

TEST_F(RunSceneTest, ClipNumberSetsTheVideoSpeed) {
  const float expected[] = {0.1f, 0.2f, 0.2f, 0.1f, 0.2f, 0.2f};
  for (int clip = 0; clip < 6; ++clip) {
    Game::ClipValue = clip;
    Launch();
    EXPECT_FLOAT_EQ(Score::VideoSpeed, expected[clip]) << clip;
  }
  Game::ClipValue = 9;  // no such clip: the speed stays
  Launch();
  EXPECT_FLOAT_EQ(Score::VideoSpeed, 0.2f);
}

TEST_F(RunSceneTest, TheBackgroundVideoPlaysTheLevelsClipAtTheRideSpeed) {
  for (const int low : {0, 1}) {
    Game::ClipValue = 4;
    engine::Prefs::SetInt("LowQualityVideo", low);
    Launch();
    engine::VideoPlayer* video = Game::game->video.get();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->clip);
    EXPECT_EQ(video->clip->index, 4);
    EXPECT_EQ(video->clip->lowQuality, low == 1);
    EXPECT_EQ(Score::StaticVideo.get(), video);
    runtime.RunFrames(2);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_FLOAT_EQ(video->playbackSpeed, Moving::ridespeed * 0.2f);
  }
}

TEST_F(RunSceneTest, PauseDuringTheCountdownFreezesTheDigits) {
  Launch();
  Game* game = Game::game.get();
  game->StartCoroutine(game->Rewivel());
  EXPECT_EQ(game->TimerText->text, "3");
  EXPECT_FLOAT_EQ(Moving::ridespeed, 0);
  runtime.RunSeconds(1.2);
  EXPECT_EQ(game->TimerText->text, "2");
  game->PauseButton();
  runtime.RunSeconds(5);
  EXPECT_EQ(game->TimerText->text, "2");
  game->PlayButton();
  runtime.RunSeconds(2.0);
  EXPECT_FALSE(game->TimerText->enabled());
}

TEST_F(RunSceneTest, ResumeRampClimbsBackAndADeathStopsIt) {
  Launch(Score::kScore, 10);
  // Nobody steers: keep the road's balls from ending the ramp, whatever the road drawn.
  runtime.scene()->FindWithTag("Player")->GetComponent<engine::Collider>()->SetEnabled(false);
  Coin::RideSpeedSave = 10;
  Game* game = Game::game.get();
  game->StartCoroutine(game->Rewivel());
  runtime.RunSeconds(3.1 + 1.0);
  const float climbing = Moving::ridespeed;
  EXPECT_GT(climbing, 2);
  EXPECT_LT(climbing, 10);
  Coin::isDeath = true;  // a death during the ramp
  Moving::ridespeed = 0;
  runtime.RunSeconds(1);
  EXPECT_FLOAT_EQ(Moving::ridespeed, 0);
  Coin::isDeath = false;
  // The white ball matches every ball, so whatever the road holds the ramp runs to its end.
  Player::Pcollor = colors::kWhite;
  game->StartCoroutine(game->Rewivel());
  runtime.RunSeconds(3.1 + 2.6);
  EXPECT_GE(Moving::ridespeed, 10);
  EXPECT_LT(Moving::ridespeed, 10 + 10.0f / 50);
}

TEST_F(RunSceneTest, BackToMenuLeavesTheGameUnpausedAndBanksTheCurrency) {
  Launch();
  engine::SceneManager::Register(1, "Menu", [](engine::Scene&) {});
  Menu::TotalCurrency = 5;
  Score::CoinValue = 7;
  Coin::isDeath = true;
  engine::Time::timeScale = 0;
  Game::game->BackToMenu();
  EXPECT_FALSE(Coin::isDeath);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_EQ(Menu::TotalCurrency, 12);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCurrency", 0), 12);
  runtime.Step();
  EXPECT_EQ(runtime.scene()->buildIndex(), 1);
}

// Leaving the game pauses a riding run through its pause button: the "Paused" overlay shows,
// and coming back keeps the run paused until the player resumes it.
TEST_F(RunSceneTest, LeavingTheGamePausesLikeThePauseButtonAndComingBackWaits) {
  engine::Scene& scene = Launch();
  runtime.RunFrames(2);  // riding, short of the first row
  engine::FrameLoop::ApplicationPause(true);
  EXPECT_TRUE(Game::isPaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
  EXPECT_TRUE(scene.Find("PausedNote")->activeInHierarchy());
  engine::FrameLoop::ApplicationPause(false);
  const float z = CarrierZ();
  runtime.RunSeconds(2);
  EXPECT_FLOAT_EQ(CarrierZ(), z);
  EXPECT_TRUE(scene.Find("PausedNote")->activeInHierarchy());
  scene.Find("PauseButton")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(Game::isPaused);
  EXPECT_FALSE(scene.Find("PausedNote")->activeInHierarchy());
  runtime.RunSeconds(1);
  EXPECT_GT(CarrierZ(), z + 5);

  // A run already stopped (here paused by hand) is left as it is.
  scene.Find("PauseButton")->GetComponent<engine::Button>()->Click();
  engine::FrameLoop::ApplicationPause(true);
  engine::FrameLoop::ApplicationPause(false);
  EXPECT_TRUE(Game::isPaused);
  EXPECT_TRUE(scene.Find("PausedNote")->activeInHierarchy());
}

}  // namespace
