// The analytics log's summary reads the events as the game sends them: every event the summary
// counts, sent through the game's own operations into the local log, lands in its place.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "content/analytics/AnalyticsSummary.h"
#include "content/scenes/RunScene.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Game.h"
#include "game/gameplay/Score.h"
#include "game/services/Analytics.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

namespace {

// Runs a real run scene and then the analytics calls one after another, with a local service
// writing them to a file in a temporary directory. Resetting the services ends the writing, and
// only then is the file read back through the summary and compared as JSON. Because the events
// come from the game's own calls and not from hand-written lines, a renamed event or key shows up
// here as a wrong count. The log has to be installed before the scene boots, since the level start
// is reported while the scene runs.
class AnalyticsSummaryTest : public EngineTest {
 protected:
  void TearDown() override {
    // Covers a test that ends early with its log still installed. The directory is a member, so it
    // outlives this call and the log is dropped before its folder.
    engine::Services::Reset();
    EngineTest::TearDown();
  }
  TempDir dir;
};

TEST_F(AnalyticsSummaryTest, CountsWhatTheGameSends) {
  engine::Services::Install(
      std::make_unique<engine::LocalAnalytics>(dir / "events.jsonl", "prismroll"));
  // A run starting reports its level.
  Score::CurrentLevel = 7;
  Game::UsedColors = {0, 1, 2};
  engine::SceneManager::Register(2, "Level", [](engine::Scene& s) { BuildRunScene(s); });
  runtime.Boot(2);
  runtime.RunFrames(2);
  Analytics::TutoroalStarted();
  Analytics::TutorialStage1();
  Analytics::CompleteLevel(1);
  Analytics::CompleteLevel(2);
  Analytics::Death(7);
  Analytics::RevivedLives(3);
  Analytics::RevivedAds();
  Analytics::LiveAds();
  Analytics::CurrencyAds();
  Analytics::RewardBoxAds();
  Analytics::DailyRewardRecieved(4);
  Analytics::DoubleRewardsAds(4);
  Analytics::NotEnoughFPSForHQGlow(25);
  Analytics::NotEnoughFPSForVideo(20);
  Analytics::NotEnoughFPSForGlow(15);
  engine::SceneManager::Reset();
  engine::Services::Reset();  // closes the log

  AnalyticsSummary summary;
  std::ifstream log(dir / "events.jsonl");
  summary.Read(log);
  const nlohmann::json j = summary.Json();
  EXPECT_EQ(j["damaged_lines"], nlohmann::json::array());
  EXPECT_EQ(j["levels"], nlohmann::json::parse(R"([
      {"level": 1, "started": 0, "completed": 1, "failed": 0},
      {"level": 2, "started": 0, "completed": 1, "failed": 0},
      {"level": 7, "started": 1, "completed": 0, "failed": 1}])"));
  // The funnel's last step needs no call of its own: CompleteLevel(1) also sends the tutorial's
  // completion.
  for (const auto& stage : j["tutorial_funnel"]) EXPECT_EQ(stage["count"], 1) << stage;
  // RevivedLives(3) is one revive that cost three lives, so the count is 1 and the sum is 3.
  EXPECT_EQ(j["revives"], nlohmann::json::parse(R"({"lives": 1, "lives_spent": 3, "advert": 1})"));
  for (const auto& [kind, n] : j["advert_rewards"].items()) EXPECT_EQ(n, 1) << kind;
  EXPECT_EQ(j["daily_rewards"], nlohmann::json::parse(R"({"claimed": 1, "by_day": {"4": 1}})"));
  EXPECT_EQ(j["frame_rate_probe"],
            nlohmann::json::parse(R"({"high_quality_glow_off": [25.0], "low_quality_video": [20.0],
                                      "glow_off": [15.0]})"));
}

}  // namespace
