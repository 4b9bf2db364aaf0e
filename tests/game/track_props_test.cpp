// Road tiles, the camera, coin placers, sliding groups, road-side bonuses and jump pads.

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/core/Moving.h"
#include "game/track/CameraControl.h"
#include "game/track/InstantiateBonus.h"
#include "game/track/Jumping.h"
#include "game/track/MovingCoins.h"
#include "game/track/RandomCoin.h"
#include "game/track/Road.h"
#include "tests/game/RunFixture.h"

namespace {

using engine::Vector3;

// Checks the things that stand on or move along the track, each built alone in an emptied scene. A
// test sets the component's fields, then either calls Awake, Update or OnTriggerEnter itself or
// lets the runtime advance the clock, and compares positions, velocities or the number of
// instances made. Check::BonusChance and Player::rb are static inputs, so the tests that depend on
// them set them first.
class PropsTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Empty();
  }
};

TEST_F(PropsTest, RoadLaysTheNextTileOnlyPastNinetyUnitsBeforeTheLast) {
  engine::GameObject* player = Make("Player");
  int tiles = 0;
  auto* road = Make("Road")->AddComponent<Road>();
  // The recipe's body runs once for each tile made, so the counter gives the number of tiles
  // without looking into the scene.
  road->road = Recipe("Tile", [&tiles](engine::GameObject&) { ++tiles; });
  road->player = player;
  road->Awake();
  road->Update();  // the first frame lays z = 0 and z = 200
  EXPECT_EQ(tiles, 2);
  EXPECT_FLOAT_EQ(road->lastpos.z, 200);
  // The last tile is at 200, so the limit is 200 - 90 = 110. Standing exactly on it lays nothing;
  // 110.01 does, and the new tile goes to 200 + 200 = 400.
  player->transform()->SetPosition({0, 0, 110});
  road->Update();
  EXPECT_EQ(tiles, 2);
  player->transform()->SetPosition({0, 0, 110.01f});
  road->Update();
  EXPECT_EQ(tiles, 3);
  EXPECT_FLOAT_EQ(road->platform->transform()->position().z, 400);
}

TEST_F(PropsTest, CameraClosesAboutEightPercentPerFrameAtSpeedFive) {
  engine::GameObject* carrier = Make("Carrier");
  carrier->transform()->SetPosition({0, 0, 103.5f});
  auto* cam = Make("Cam")->AddComponent<CameraControl>();
  cam->evacuator = carrier->transform();
  cam->speed = 5;
  runtime.Step();  // Time's first frame
  // Placed after the step, so that the single Update below starts from a known point. It covers
  // speed * frame time = 5 / 60 of the remaining way.
  cam->transform()->SetPosition({0.5f, 1.6f, 0});
  cam->Update();
  const Vector3 p = cam->transform()->position();
  EXPECT_NEAR(p.z, 100 * 5.0f / 60, 1e-3);         // 8.3 % of the way to z = 100
  EXPECT_NEAR(p.x, 0.5f * (1 - 5.0f / 60), 1e-4);  // the sideways offset shrinks too
}

TEST_F(PropsTest, TwoCoinPlacerAlwaysLeavesOneLaneFree) {
  for (int i = 0; i < 60; ++i) {
    engine::GameObject* a = Make("RC1");
    engine::GameObject* b = Make("RC2");
    engine::GameObject* go = Make("Placer");
    auto* placer = go->AddComponent<RandomCoin>();  // created outside a build: draws at once
    placer->is2line = true;
    placer->RC1 = a;
    placer->RC2 = b;
    // The draw made on creation came before the two coins were assigned, so Awake is called again
    // with the fields filled in.
    placer->Awake();
    const float xa = a->transform()->position().x, xb = b->transform()->position().x;
    EXPECT_NE(xa, xb);
    for (float x : {xa, xb}) EXPECT_TRUE(x == -0.6f || x == 0.0f || x == 0.6f);
  }
}

TEST_F(PropsTest, SlidingGroupStandsWhileStoppedAndFollowsTheClockWhenMoving) {
  auto* g = Make("Group")->AddComponent<MovingCoins>();
  g->start = {-0.6f, 0, 0};
  g->end = {0.6f, 0, 0};
  g->transform()->SetPosition({0.1f, 0, 7});
  runtime.RunSeconds(1.5);
  EXPECT_FLOAT_EQ(g->transform()->position().x, 0.1f);
  g->CanMove = true;
  // A crossing takes three seconds of the clock: at 2 s two thirds of the way to the end, at
  // 3.5 s a sixth of the way back.
  runtime.RunSeconds(0.5);
  // The place comes from the clock, which also ran while the group stood, and not from the x of
  // 0.1 it had: -0.6 + 1.2 * 2/3 = 0.2. At 3.5 s it is 0.6 - 1.2 / 6 = 0.4. The z of 7 stays,
  // although both end points have z = 0.
  EXPECT_NEAR(g->transform()->position().x, 0.2f, 1e-3);
  EXPECT_FLOAT_EQ(g->transform()->position().z, 7);
  runtime.RunSeconds(1.5);
  EXPECT_NEAR(g->transform()->position().x, 0.4f, 1e-3);
  EXPECT_FLOAT_EQ(g->transform()->position().z, 7);
}

TEST_F(PropsTest, BonusSpawnerDropsOnlyPastTheFrequencyAndResetsTheCounter) {
  struct Case {
    int counter;
    bool drops;
  };
  for (const Case c : {Case{100, false}, Case{101, true}}) {
    Check::BonusChance = c.counter;
    int made = 0;
    engine::GameObject* go = Make("Spawner");
    go->transform()->SetPosition({0.6f, 0, 12});
    auto* b = go->AddComponent<InstantiateBonus>();
    auto count = Recipe("Bonus", [&made](engine::GameObject&) { ++made; });
    // All four kinds share one counting recipe, so the result does not depend on which kind is
    // chosen.
    b->WhiteBonus = b->BonusX2 = b->SDBonus = b->CBonus = count;
    runtime.Step();
    EXPECT_EQ(made, c.drops ? 1 : 0) << c.counter;
    EXPECT_EQ(Check::BonusChance, c.drops ? 0 : c.counter);
    if (c.drops) {
      EXPECT_EQ(b->bonus->transform()->position(), (Vector3{0.6f, 0.3f, 12}));
    }
  }
}

TEST_F(PropsTest, JumpPadLiftsTheBallWhateverEntersIt) {
  engine::GameObject* ball = Make("Ball");
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // The pad lifts the body held in this static, not the object that enters, which is why an
  // unrelated collider is enough to trigger it.
  Player::rb = body;
  auto* pad = Make("Pad")->AddComponent<Jumping>();
  engine::Collider* other = Toucher("Untagged");
  pad->OnTriggerEnter(*other);
  EXPECT_FLOAT_EQ(body->velocity.y, 1.3f);
}

}  // namespace
