// The road's content files: what ships, how a bad file is reported, and that the road leaves a
// fair path at the speeds the levels use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "content/autopilot/Autopilot.h"
#include "content/data/Levels.h"
#include "content/loader/ContentDirectory.h"
#include "content/loader/ContentError.h"
#include "content/loader/TrackData.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/TrackPrefabs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"
#include "game/track/MovingCoins.h"

namespace {

const char* kPieces = R"({
  "ramps": [{"name": "R", "type": "ramp", "visualIndex": 0}],
  "slides": [{"name": "S", "type": "slide", "visualIndex": 0}],
  "currencys": [{"name": "C", "type": "currency", "visualIndex": 0}]})";

std::string Segments(const std::string& ordinary) {
  const std::string one = R"([{"name": "T", "length": 10, "items": []}])";
  return R"({"ordinary": )" + ordinary + R"(, "onlyMoving": [{"name": "M", "length": 14,
    "items": [{"kind": "fiveWide", "z": 3}]}], "transitions": )" +
         one + R"(, "oneColorTransitions": )" + one + "}";
}

TEST(TrackContent, ShippedFilesHoldEveryListAndKind) {
  const TrackData data = LoadTrackData(ContentDataDir());
  EXPECT_GE(data.ordinary.size(), 6u);
  EXPECT_GE(data.onlyMoving.size(), 3u);
  EXPECT_GE(data.transitions.size(), 3u);
  EXPECT_GE(data.oneColorTransitions.size(), 2u);
  std::set<ItemKind> kinds;
  for (const auto* list :
       {&data.ordinary, &data.onlyMoving, &data.transitions, &data.oneColorTransitions})
    for (const SegmentData& s : *list)
      for (const ItemData& i : s.items) kinds.insert(i.kind);
  EXPECT_EQ(kinds.size(), 10u);  // every gate kind, both switchers and every prop
  for (const auto* list : {&data.ramps, &data.slides, &data.currencys})
    for (size_t i = 0; i < list->size(); ++i)
      EXPECT_EQ((*list)[i].visualIndex, static_cast<int>(i));
}

TEST(TrackContent, BadFilesNameTheFileThePathAndTheProblem) {
  struct Case {
    std::string ordinary;
    std::string path, problem;
  };
  const Case cases[] = {
      {"[]", "/ordinary", "at least one segment"},
      {R"([{"name": "A", "length": 10, "items": [{"kind": "single", "z": 3, "lane": 2}]}])",
       "/ordinary/0/items/0/lane", "from -1 to 1"},
      {R"([{"name": "A", "length": 10, "items": [{"kind": "wall", "z": 3}]}])",
       "/ordinary/0/items/0/kind", "unknown item kind"},
      {R"([{"name": "A", "length": 12, "items": [{"kind": "single", "z": 3},
           {"kind": "pair", "z": 5}]}])",
       "/ordinary/0/items", "no fair choice"},
      {R"([{"name": "A", "length": 10, "items": [{"kind": "fiveWide", "z": 3}]}])",
       "/ordinary/0/items/0/z", "past the segment's end"},
      {R"([{"name": "A", "lenght": 10, "items": []}])", "/ordinary/0/lenght", "not a known field"},
      {R"([{"name": "A", "length": -1, "items": []}])", "/ordinary/0/length", "from 4 to 200"},
  };
  for (const Case& c : cases) {
    try {
      ParseTrackData("segments.json", Segments(c.ordinary), "pieces.json", kPieces);
      ADD_FAILURE() << "accepted: " << c.ordinary;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "segments.json");
      EXPECT_EQ(e.path(), c.path) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  // A piece out of its place in the list would never be pooled; a broken file names itself.
  const std::string ok = Segments(R"([{"name": "A", "length": 10, "items": []}])");
  EXPECT_THROW(ParseTrackData("segments.json", ok, "pieces.json",
                              R"({"ramps": [{"name": "R", "type": "ramp", "visualIndex": 1}],
                                  "slides": [], "currencys": []})"),
               ContentError);
  try {
    ParseTrackData("segments.json", "{", "pieces.json", kPieces);
    ADD_FAILURE();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("segments.json: /: is not valid JSON"), std::string::npos);
  }
}

// Plays the real run scene with the autopilot at full skill.
struct Played {
  int collected, deaths, spawned;
  double distance;
};
Played Play(int level, int purpose, float speed, uint64_t seed, double seconds) {
  engine::ResetEngine(seed);
  Score::CurrentLevel = level;
  Score::LevelPurpose = purpose;
  // A goal out of reach: reaching it would end the ride before the road has been seen.
  Score::RequiredScore = 1000000;
  Moving::StartSpeed = speed;
  Game::UsedColors = {0, 1, 2};
  BallsZ::Distance = 1;
  LevelManager::isOneColor = purpose == Score::kOneColor;
  RunStats::Reset();
  RegisterScenes();
  const LevelDefinition* definition = FindLevel(level);
  LevelManager::isOnlyMooving = definition && definition->OnlyMoving;
  engine::HeadlessRuntime runtime(seed);
  engine::UiEventSystem::Install();
  Autopilot pilot(1.0, seed);
  engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
  runtime.Boot(purpose == Score::kEndless ? 5 : 2);
  runtime.RunSeconds(seconds);
  engine::FrameLoop::feedInput = nullptr;
  const double z = runtime.scene()->Find("Carrier")->transform()->position().z;
  Played p{RunStats::collected, RunStats::deaths, RunStats::segmentsSpawned, z};
  engine::ResetEngine(0);
  return p;
}

TEST(TrackContent, RoadLeavesAFairPathFromSpeedSixToTwelve) {
  struct Case {
    int level, purpose;
    float speed;
  };
  // Easy and hard rows, the only-moving track and the one-colour transitions (level 3 stops
  // once for the bonus lesson, which waits for a tap); combo goals, where a ball of the ball's
  // colour let by ends the run, on easy and hard rows.
  const Case cases[] = {{4, Score::kScore, 6},     {22, Score::kScore, 12}, {30, Score::kCombo, 12},
                        {12, Score::kOneColor, 9}, {13, Score::kCombo, 6},  {42, Score::kCombo, 9}};
  for (const Case& c : cases) {
    const Played p = Play(c.level, c.purpose, c.speed, 11, 40);
    EXPECT_EQ(p.deaths, 0) << "level " << c.level << " speed " << c.speed;
    EXPECT_GT(p.collected, 10) << "level " << c.level;
    EXPECT_NEAR(p.distance, c.speed * 40, 1.0);
  }
}

// The longest stretch of the road where the ball touches every ball marked as its colour and
// none of the others; balls are touched closer than reach.
float LongestStretch(const std::vector<float>& balls, unsigned ours, float reach) {
  constexpr float kEdge = 0.6f;
  std::vector<float> cuts{-kEdge, kEdge};
  for (float b : balls)
    for (float x : {b - reach, b + reach}) cuts.push_back(std::clamp(x, -kEdge, kEdge));
  std::sort(cuts.begin(), cuts.end());
  float longest = 0, run = 0;
  for (size_t i = 1; i < cuts.size(); ++i) {
    const float mid = (cuts[i - 1] + cuts[i]) / 2;
    bool fits = true;
    for (size_t b = 0; b < balls.size(); ++b)
      fits = fits && ((std::abs(mid - balls[b]) < reach) == (((ours >> b) & 1) != 0));
    run = fits ? run + (cuts[i] - cuts[i - 1]) : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(TrackContent, FiveWideGroupsLeaveRoomToSteerForEveryColoring) {
  // Room a player can steer into: a quarter of the distance between lanes.
  constexpr float kRoom = 0.15f;
  engine::ResetEngine(1);
  RegisterScenes();
  engine::HeadlessRuntime runtime(1);
  ASSERT_TRUE(runtime.Boot(2));
  engine::Scene& scene = *runtime.scene();
  const float playerRadius =
      scene.FindWithTag("Player")->GetComponent<engine::SphereCollider>()->radius;
  // Far ahead on the road, where the ride never reaches it.
  engine::GameObject* row =
      engine::Instantiate(*GameTrackPrefabs().onlyMoving.front(), scene, {0, 0, 5000});
  std::vector<MovingCoins*> groups;
  row->GetComponentsInChildren(groups, true);
  ASSERT_EQ(groups.size(), 3u);
  for (MovingCoins* group : groups) {
    SCOPED_TRACE(group->gameObject()->name);
    std::vector<Coin*> coins;
    group->gameObject()->GetComponentsInChildren(coins, true);
    ASSERT_FALSE(coins.empty());
    const float halfWidth = coins.front()->GetComponent<engine::BoxCollider>()->size.x / 2;
    const float reach = playerRadius + halfWidth;
    std::vector<float> offsets;
    for (Coin* c : coins)
      offsets.push_back(c->transform()->position().x - group->transform()->position().x);
    // Standing (easy rows) or swinging, each ball of the group either the ball's colour or not.
    for (int step = 0; step <= 20; ++step) {
      const float at = group->start.x + (group->end.x - group->start.x) * step / 20.0f;
      std::vector<float> balls;
      for (float o : offsets) balls.push_back(at + o);
      for (unsigned ours = 0; ours < (1u << balls.size()); ++ours)
        EXPECT_GE(LongestStretch(balls, ours, reach), kRoom - 1e-4f)
            << "group at " << at << ", colouring " << ours;
    }
  }
  engine::ResetEngine(0);
}

TEST(TrackContent, SameSeedReplaysTheSameRun) {
  const Played a = Play(25, Score::kEndless, 10, 42, 20);
  const Played b = Play(25, Score::kEndless, 10, 42, 20);
  EXPECT_EQ(a.collected, b.collected);
  EXPECT_EQ(a.spawned, b.spawned);
  EXPECT_DOUBLE_EQ(a.distance, b.distance);
}

}  // namespace
