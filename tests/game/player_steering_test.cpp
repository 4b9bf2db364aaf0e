// The ball's starting colour and look, and slide steering.

#include <set>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ColorIndex.h"
#include "game/core/SlideControl.h"
#include "game/core/SwapControl.h"
#include "game/gameplay/Coin.h"
#include "game/services/Settings.h"
#include "tests/game/RunFixture.h"

namespace {

// Builds by hand the parts the look test needs from a ball, without loading a run scene.
class PlayerTest : public RunTest {
 protected:
  Player* Ball() {
    engine::GameObject* ball = Make("Ball");
    ball->AddComponent<engine::Rigidbody>();
    engine::GameObject* visual = Make("Visual", ball);
    // Two slots, because the look is written as the ball material in slot 0 and the skin in slot
    // 1.
    visual->AddComponent<engine::MeshRenderer>()->sharedMaterials.resize(2);
    auto* p = ball->AddComponent<Player>();
    p->ps1SF = Make("ps1", ball)->AddComponent<engine::ParticleSystem>();
    p->ps5SF = Make("ps5", ball)->AddComponent<engine::ParticleSystem>();
    return p;
  }
};

// Red herrings are kept out by the list itself: the first colour is 4, which is neither the lowest
// nor the highest, so a sorted or fixed choice would show.
TEST_F(PlayerTest, LevelsOneAndTwoStartWithTheFirstColorOthersWithAny) {
  Game::UsedColors = {4, 1, 5};
  Empty();
  for (int level : {1, 2, 3, 20}) {
    Score::CurrentLevel = level;
    std::set<int> seen;
    // The comma operator finishes making the ball before the colour is read, so the value is the
    // one that ball picked. With an even draw from three colours, 60 balls miss a given one with a
    // chance of (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) seen.insert((Ball(), Player::Pcollor));
    if (level <= 2)
      EXPECT_EQ(seen, (std::set<int>{4})) << level;
    else
      EXPECT_EQ(seen, (std::set<int>{4, 1, 5})) << level;
  }
}

TEST_F(PlayerTest, LookFollowsTheColorTableAndIgnoresUnknownIndices) {
  Empty();
  Player* p = Ball();
  runtime.Step();  // first frame: the look is published and applied
  engine::MeshRenderer* r = Player::MeshRenderStatic.get();
  ASSERT_NE(r, nullptr);
  struct Case {
    int color;
    engine::MaterialPtr ball, skin;
    engine::Color effect;
  };
  // The rows run on one ball, so their order matters: the last one expects the red left by the row
  // before it.
  const Case cases[] = {{2, MaterialList::blue, MaterialList::blueSkin, {0, 1, 1, 1}},
                        {3, MaterialList::white, MaterialList::whiteSkin, {1, 1, 1, 1}},
                        {0, MaterialList::red, MaterialList::redSkin, {1, 0, 0, 1}},
                        // 6 has no look: what the ball wore stays
                        {6, MaterialList::red, MaterialList::redSkin, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    // Setting the static index changes nothing on screen by itself; the switch call applies it to
    // the renderer and the particles.
    Player::Pcollor = c.color;
    Player::SwitchPlayerColor();
    EXPECT_EQ(r->sharedMaterials[0], c.ball) << c.color;
    EXPECT_EQ(r->sharedMaterials[1], c.skin) << c.color;
    EXPECT_EQ(p->ps1SF->startColor, c.effect) << c.color;
    EXPECT_EQ(p->ps5SF->startColor, c.effect) << c.color;
  }
}

// Sets up a camera looking at a road with the ball as a child of its root. The root stands at z -2
// and the ball 2 in front of it, so the ball starts at world x 0 and z 0. The last frame lets the
// control start before the first press.
class SlideTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Empty();
    engine::GameObject* cam = runtime.scene()->Find("Main Camera");
    cam->transform()->SetPosition({0, 1.6f, -3.5f});
    engine::GameObject* root = Make("Root");
    root->AddComponent<engine::BoxCollider>()->size = {20, 20, 0.1f};
    root->transform()->SetPosition({0, 0.2f, -2});
    ball = Make("Ball", root);
    ball->transform()->localPosition = {0, 0, 2};
    slide = root->AddComponent<SlideControl>();
    slide->player = ball->transform();
    runtime.Step();
  }
  // Releases first and runs a frame, because a button still held from an earlier press would not
  // count as a new one. The pointer is placed before the button goes down, so the drag starts at
  // x.
  void Press(float x) {
    engine::Input::SetMouseButton(0, false);
    runtime.Step();
    engine::Input::SetPointerPosition({x, 700});
    engine::Input::SetMouseButton(0, true);
    runtime.Step();
  }
  // Leaves the button held, so several calls in a row make one continuous drag.
  void DragTo(float x) {
    engine::Input::SetPointerPosition({x, 700});
    runtime.Step();
  }
  float X() const { return ball->transform()->position().x; }
  engine::GameObject* ball = nullptr;
  SlideControl* slide = nullptr;
};

// The second drag goes 4000 pixels further out while the ball is already at the edge. Returning to
// the press point must still bring it to 0 in one frame, so the overshoot must not pile up and
// have to be unwound first.
TEST_F(SlideTest, ClampsToTheRoadAndComesBackAtOnce) {
  Press(540);
  EXPECT_FLOAT_EQ(X(), 0);  // no jump at the press
  DragTo(-4000);
  EXPECT_FLOAT_EQ(X(), -0.6f);
  DragTo(-8000);
  EXPECT_FLOAT_EQ(X(), -0.6f);
  DragTo(540);
  EXPECT_NEAR(X(), 0, 1e-4);
  DragTo(9000);
  EXPECT_FLOAT_EQ(X(), 0.6f);
}

TEST_F(SlideTest, IgnoresDragsWhilePausedOrDead) {
  Press(540);
  for (int flag = 0; flag < 2; ++flag) {
    // Each turn sets one flag and clears the other, so the two conditions are tested apart.
    Game::isPaused = flag == 0;
    Coin::isDeath = flag == 1;
    DragTo(900);
    EXPECT_FLOAT_EQ(X(), 0) << (flag == 0 ? "paused" : "dead");
  }
  Game::isPaused = Coin::isDeath = false;
  // The pointer has stood at 900 since the blocked drags, so the ball catches up with the finger
  // although it does not move in this frame.
  DragTo(900);
  EXPECT_GT(X(), 0);
}

TEST_F(SlideTest, SensitivitySettingScalesTheFinger) {
  struct Case {
    float setting, factor;
  };
  for (const Case c : {Case{0.2f, 1.0f}, Case{1.2f, 2.0f}}) {
    Settings::SensetivityValue = c.setting;
    // Start is called again by hand because that is where the setting is turned into the factor.
    // Both cases fit setting + 0.8: 0.2 gives 1.0 and 1.2 gives 2.0.
    slide->Start();
    EXPECT_FLOAT_EQ(slide->Sensitivity, c.factor);
  }
  // A drag of d pixels moves the ball by factor x d pixels' worth at its depth.
  slide->Sensitivity = 1.0f;
  Press(540);
  DragTo(560);
  const float one = X();
  slide->Sensitivity = 2.0f;
  Press(540);  // a new press measures from the ball again
  DragTo(560);
  // The second press begins with the ball at one, and 20 pixels at double the factor add twice
  // that distance, so the ball ends at about three times one.
  EXPECT_NEAR(X() - one, 2 * one, 1e-4);
}

// One pixel of movement is no swipe, and the tap is over after the frame of the press. The next
// position, 490, lies 10 pixels left of the press at 500 and does count as a swipe.
TEST_F(RunTest, SwipeShorterThanTwoPixelsOnlyTaps) {
  Empty();
  auto* swipe = Make("Swipe")->AddComponent<SwapControl>();
  engine::Input::SetPointerPosition({500, 500});
  engine::Input::SetMouseButton(0, true);
  runtime.Step();
  EXPECT_TRUE(swipe->Tap());
  engine::Input::SetPointerPosition({501, 500});
  runtime.Step();
  EXPECT_FALSE(swipe->Tap());
  EXPECT_FALSE(swipe->SwipeLeft() || swipe->SwipeRight() || swipe->SwipeUp() || swipe->SwipeDown());
  engine::Input::SetPointerPosition({490, 500});
  runtime.Step();
  EXPECT_TRUE(swipe->SwipeLeft());
  runtime.Step();
  EXPECT_TRUE(swipe->SwipeLeft());  // held swipes repeat every frame
}

}  // namespace
