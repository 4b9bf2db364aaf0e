// The track generator: transition chances, spacing divisor, the active window and the pools.

#include <set>

#include "engine/time/Time.h"
#include "game/gameplay/Currency.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"
#include "game/track/Piece.h"
#include "game/track/PieceSpawner.h"
#include "game/track/Segment.h"
#include "game/track/SegmentsList.h"
#include "tests/game/RunFixture.h"

namespace {

// A segment of the given length with one ball row at z = 4 and a gate with a spawner there,
// plus a currency group on a second spawner.
engine::PrefabPtr SegmentRecipe(float length, bool distanceChanged) {
  return Recipe("Seg", [=](engine::GameObject& root) {
    auto* seg = root.AddComponent<Segment>();
    seg->lenght = length;
    seg->DistanceChanged = distanceChanged;
    engine::Scene& s = *root.scene();
    engine::GameObject* row = s.CreateObject("Row", root.transform());
    row->transform()->localPosition = {0, 0, 4};
    seg->ballsz.push_back(row->AddComponent<BallsZ>());
    engine::GameObject* gateGo = s.CreateObject("Gate", row->transform());
    auto* gate = gateGo->AddComponent<Check>();
    engine::GameObject* ball = s.CreateObject("Ball", gateGo->transform());
    ball->AddComponent<Coin>();
    auto* spawner = row->AddComponent<PieceSpawner>();
    spawner->type = PieceType::ramp;
    spawner->GETIT = true;
    spawner->check = gate;
    engine::GameObject* cash = s.CreateObject("Cash", root.transform());
    auto* group = cash->AddComponent<CurrencyX2>();
    group->X2currency = {group};
    engine::GameObject* coinGo = s.CreateObject("Coin", cash->transform());
    auto* currency = coinGo->AddComponent<Currency>();
    currency->coin = s.CreateObject("Visual", coinGo->transform());
    auto* cashSpawner = cash->AddComponent<PieceSpawner>();
    cashSpawner->type = PieceType::ramp;
    cashSpawner->IsCurrency = true;
    cashSpawner->CX2 = group;
  });
}

engine::PrefabPtr PieceRecipe(int index) {
  return Recipe("Ramp", [index](engine::GameObject& root) {
    auto* p = root.AddComponent<Piece>();
    p->type = PieceType::ramp;
    p->visualIndex = index;
  });
}

class GeneratorTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    LevelManager::isOnlyMooving = LevelManager::isOneColor = false;
    SegmentsList::StaticavailableSegmentsOM.clear();
    SegmentsList::StaticavailableTransitionsOneColor.clear();
  }
  LevelManager* Generator(PrefabList ordinary, PrefabList transitions) {
    SegmentsList::StaticavailableSegments = std::move(ordinary);
    SegmentsList::StaticavailableTransitions = std::move(transitions);
    Empty();
    auto* g = Make("Generator")->AddComponent<LevelManager>();
    g->ramps = {PieceRecipe(0), PieceRecipe(1)};
    return g;
  }
  static Segment* At(LevelManager* g, int i) { return g->segments[static_cast<size_t>(i)].get(); }
};

TEST(TransitionChance, RisesByAQuarterPerOrdinarySegment) {
  struct Case {
    int since;
    float r;
    bool follows;
  };
  const Case cases[] = {
      {0, 0.0f, false},                       // the first ordinary segment never
      {1, 0.2499f, true}, {1, 0.25f, false},  // the second with chance 0.25
      {2, 0.4999f, true}, {3, 0.7499f, true}, {3, 0.75f, false},
      {4, 0.9999f, true}, {4, 1.0f, false},  // the fifth unless the draw is exactly 1
      {5, 1.0f, true},                       // the sixth always
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelManager::TransitionFollows(c.since, c.r), c.follows)
        << "since " << c.since << " r " << c.r;
}

TEST_F(GeneratorTest, SpacingDivisorSqueezesOrdinaryRowsAndLengthButNotTransitionLength) {
  struct Case {
    float divisor;
    bool transition;
    float advance, rowZ;
  };
  // A divisor of 0 would send the road to infinity; it counts as 1.
  const Case cases[] = {{2, false, 5, 2}, {2, true, 10, 2}, {1, false, 10, 4}, {0, false, 10, 4}};
  for (const Case& c : cases) {
    BallsZ::Distance = c.divisor;
    LevelManager* g = Generator({SegmentRecipe(10, true)}, {SegmentRecipe(10, true)});
    if (c.transition)
      g->SpawnTransition();
    else
      g->SpawnRegular();
    EXPECT_FLOAT_EQ(g->nextSpawnZ, c.advance) << c.divisor;
    EXPECT_FLOAT_EQ(At(g, 0)->ballsz[0]->transform()->localPosition.z, c.rowZ) << c.divisor;
    // Repeating the placement with the same divisor changes nothing.
    At(g, 0)->ballsz[0]->DistanceChange();
    EXPECT_FLOAT_EQ(At(g, 0)->ballsz[0]->transform()->localPosition.z, c.rowZ);
  }
}

TEST_F(GeneratorTest, EighthActiveSegmentSwitchesOffTheOldestInTheSameFrame) {
  LevelManager* g = Generator({SegmentRecipe(10, false)}, {SegmentRecipe(10, false)});
  for (int i = 0; i < 7; ++i) g->SpawnRegular();
  Segment* oldest = At(g, 6);
  g->nextSpawnZ = -100;           // the camera is far past the end: the next frame spawns once
  g->regularSinceTransition = 0;  // and no transition follows it
  g->Update();
  EXPECT_EQ(g->activeSegmentCount, 7);
  EXPECT_FALSE(oldest->gameObject()->activeSelf());
  EXPECT_EQ(At(g, 7), oldest);
}

TEST_F(GeneratorTest, ReusedSegmentComesBackToTheFrontRecoloredWithCoinsShown) {
  Player::Pcollor = 2;
  Game::UsedColors = {2, 2, 2};
  LevelManager* g = Generator({SegmentRecipe(10, false)}, {});
  g->SpawnRegular();
  Segment* first = At(g, 0);
  Check* gate = first->GetComponentInChildren<Check>();
  Currency* cash = first->GetComponentInChildren<Currency>();
  ASSERT_EQ(gate->color, 2);
  gate->color = 5;
  cash->coin->SetActive(false);
  first->DeSpawn();
  g->activeSegmentCount = 0;
  g->SpawnRegular();
  EXPECT_EQ(At(g, 0), first);
  EXPECT_EQ(g->segments.size(), 1u);
  EXPECT_EQ(gate->color, 2);
  EXPECT_EQ(BallOf(gate)->collor, 2);
  EXPECT_TRUE(cash->coin->activeSelf());
}

TEST_F(GeneratorTest, AnActivePieceIsNeverHandedOutTwice) {
  LevelManager* g = Generator({SegmentRecipe(10, false)}, {SegmentRecipe(10, false)});
  // Many frames of spawning and switching off while the camera moves on: at every moment each
  // shown piece sits under exactly one active spawner.
  engine::Transform* cam = g->cameraTransform.get();
  for (int frame = 0; frame < 400; ++frame) {
    cam->SetPosition(cam->position() + engine::Vector3{0, 0, 2});
    g->Update();
    std::set<Piece*> shown;
    for (int i = 0; i < g->activeSegmentCount; ++i)
      for (auto& s : At(g, i)->spawners) {
        Piece* p = s->spawnedPiece.get();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_TRUE(shown.insert(p).second) << "piece shown twice at frame " << frame;
        EXPECT_EQ(p->transform()->parent(), s->transform());
      }
  }
  // Instances are made only while all earlier ones are in use: the pools stay near the active
  // window (at most 9 segments with 2 spawners, 2 templates each) however long the road.
  EXPECT_GT(cam->position().z, 700);
  EXPECT_LE(g->segments.size(), 11u);
  EXPECT_LE(g->pieces.size(), 2u * 2 * 9);
}

TEST_F(GeneratorTest, TrackFlagsChooseTheListsAtCreation) {
  const engine::PrefabPtr ordinary = SegmentRecipe(10, false),
                          onlyMoving = SegmentRecipe(11, false),
                          transition = SegmentRecipe(12, false),
                          oneColor = SegmentRecipe(13, false);
  SegmentsList::StaticavailableSegmentsOM = {onlyMoving};
  SegmentsList::StaticavailableTransitionsOneColor = {oneColor};
  struct Case {
    bool onlyMoving, oneColor;
    engine::PrefabPtr segments, transitions;
  };
  // The endless launch clears both flags, so after a one-colour level it is back on the
  // ordinary transitions.
  const Case cases[] = {{false, false, ordinary, transition},
                        {true, false, onlyMoving, transition},
                        {false, true, ordinary, oneColor}};
  for (const Case& c : cases) {
    LevelManager::isOnlyMooving = c.onlyMoving;
    LevelManager::isOneColor = c.oneColor;
    LevelManager* g = Generator({ordinary}, {transition});
    ASSERT_EQ(g->availableSegments.size(), 1u);
    EXPECT_EQ(g->availableSegments[0], c.segments);
    EXPECT_EQ(g->availableTransitions[0], c.transitions);
    EXPECT_EQ(LevelManager::Instance.get(), g);
  }
}

TEST_F(GeneratorTest, EmptyListsSpawnNothingAndDoNotStall) {
  LevelManager* g = Generator({}, {});
  for (int i = 0; i < 5; ++i) g->Update();
  EXPECT_EQ(g->activeSegmentCount, 0);
  EXPECT_FLOAT_EQ(g->nextSpawnZ, 0);
}

}  // namespace
