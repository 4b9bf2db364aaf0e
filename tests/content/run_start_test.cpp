// Every start gives the player time to see the ball and react: with nobody steering, no level
// and no endless run loses the ball before the scene's cover has gone and a second and a half
// has been ridden, and no ball row stands within reach of any lane by then.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "content/data/Levels.h"
#include "content/replay/RunLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/meta/MapManager.h"
#include "game/meta/SceneIndex.h"
#include "game/presentation/Dimming.h"
#include "game/track/LevelManager.h"

namespace {

constexpr int kSeeds = 200;

struct Start {
  std::string name;
  RunLaunch launch;
  int scene;
};

void PrintTo(const Start& start, std::ostream* out) {
  *out << start.name;
}

std::vector<Start> EveryStart() {
  RegisterScenes();
  std::vector<Start> starts;
  for (const LevelDefinition& d : GameLevels()) {
    RunLaunch l;
    l.levelNumber = d.LevelValue;
    l.purpose = d.LevelPurpose;
    l.required = d.RequiredScore;
    l.speed = static_cast<float>(d.Speed);
    l.colors.assign(d.Colors.begin(), d.Colors.end());
    l.distance = d.Distance;
    starts.push_back({"level " + std::to_string(d.LevelValue), l, d.SceneTipe});
  }
  RunLaunch endless;
  endless.purpose = Score::kEndless;
  endless.speed = 8;
  starts.push_back({"the endless run", endless, scenes::kEndless});
  return starts;
}

// The nearest a ball row of the road comes, along the road, to the ball's centre in any lane.
float NearestRow(engine::Scene& scene, float ballZ) {
  std::vector<Coin*> balls;
  scene.Find("Generator")->GetComponentsInChildren(balls);
  float nearest = 1e9f;
  for (const Coin* c : balls)
    if (!c->isBonus && c->CanTachIt)
      nearest = std::min(nearest, c->transform()->position().z - ballZ);
  return nearest;
}

class RunStartTest : public testing::TestWithParam<Start> {};

TEST_P(RunStartTest, LosesNoBallBeforeThePlayerCanSeeAndReact) {
  const Start& start = GetParam();
  for (int seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::ResetEngine(static_cast<uint64_t>(seed));
    RegisterScenes();
    // Odd seeds play as the first launch, whose cover stays longer.
    MapManager::FirstLaunch = seed % 2;
    start.launch.Apply();
    RunStats::Reset();
    const double clear = std::max(LevelManager::kClearStartSeconds, Dimming::FadeSeconds());
    engine::HeadlessRuntime runtime(static_cast<uint64_t>(seed));
    engine::UiEventSystem::Install();
    ASSERT_TRUE(runtime.Boot(start.scene));
    engine::Scene& scene = *runtime.scene();
    const engine::GameObject* ball = scene.FindWithTag("Player");
    ASSERT_NE(ball, nullptr);
    const float reach = ball->GetComponent<engine::SphereCollider>()->radius + 0.15f;
    // Rows stand still along the road, so the last frame within the time is the nearest.
    while (engine::Time::timeAsDouble() + runtime.step() <= clear) runtime.Step();
    ASSERT_EQ(runtime.scene(), &scene);
    EXPECT_GT(NearestRow(scene, ball->transform()->position().z), reach);
    runtime.Step();
    EXPECT_EQ(RunStats::deaths, 0);
    EXPECT_FALSE(Coin::isDeath);
  }
  engine::ResetEngine(0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndTheEndlessRun, RunStartTest, testing::ValuesIn(EveryStart()),
                         [](const testing::TestParamInfo<Start>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
