// Colour switchers: never offering the ball's colour, the white ball, used switchers, and the
// bounded double-switcher draw.

#include "engine/core/Random.h"
#include "game/core/ColorIndex.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/SwitchColor.h"
#include "game/gameplay/Swithc.h"
#include "tests/game/RunFixture.h"

namespace {

class SwitcherTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Empty();
    engine::GameObject* ball = Make("Ball");
    ball->tag = "Player";
    ball->AddComponent<engine::Rigidbody>();
    Make("Visual", ball)->AddComponent<engine::MeshRenderer>()->sharedMaterials.resize(2);
    ball->AddComponent<Player>();
    runtime.Step();
    toucher = Toucher("Anything");
  }
  template <class S>
  S* Switcher() {
    engine::GameObject* go = Make("Switcher");
    auto* s = go->AddComponent<S>();
    engine::GameObject* trigger = Make("Trigger", go);
    trigger->AddComponent<Swithc>()->off = engine::MakeMaterial("off");
    trigger->AddComponent<engine::MeshRenderer>();
    return s;
  }
  engine::Collider* toucher = nullptr;
};

TEST_F(SwitcherTest, ReadySwitcherRedrawsWhileItShowsTheBallsColor) {
  Game::UsedColors = {0, 1, 2};
  Player::Pcollor = 0;
  // Each frame it shows the ball's colour it draws again, until the colours differ.
  auto settle = [this](SwitchColor* s) {
    for (int frame = 0; frame < 40 && s->Rumpcollor == Player::Pcollor; ++frame) runtime.Step();
    EXPECT_NE(s->Rumpcollor, Player::Pcollor);
    EXPECT_EQ(s->SwitchChildren->rumpcolor, s->Rumpcollor);
  };
  for (int i = 0; i < 20; ++i) {
    auto* s = Switcher<SwitchColor>();
    runtime.Step();  // its first frame picks a colour
    settle(s);
    Player::Pcollor = s->Rumpcollor;  // another switcher, or the white ball ending
    runtime.Step();
    settle(s);
  }
}

TEST_F(SwitcherTest, SwitchGivesTheColorAndTheUsedSwitcherKeepsIt) {
  auto* s = Switcher<SwitchColor>();
  runtime.Step();
  const int offered = s->Rumpcollor;
  s->SwitchChildren->OnTriggerEnter(*toucher);  // no tag test
  EXPECT_EQ(Player::Pcollor, offered);
  EXPECT_TRUE(s->switched);
  EXPECT_EQ(Player::MeshRenderStatic->sharedMaterials[0], MaterialList::BallMaterial(offered));
  auto* r = s->SwitchChildren->template GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->sharedMaterials[0], s->SwitchChildren->off);
  for (int i = 0; i < 5; ++i) runtime.Step();
  EXPECT_EQ(s->Rumpcollor, offered);  // used: equal to the ball's colour, and left so
  s->PickColor();                     // until its piece is spawned again
  EXPECT_FALSE(s->switched);
}

TEST_F(SwitcherTest, WhiteBallKeepsItsColorAndChangesTheOneToReturnTo) {
  Game::UsedColors = {0, 1, 2};
  auto* taken = Switcher<SwitchColor>();
  auto* other = Switcher<SwitchColor>();
  runtime.Step();
  Player::Pcollor = colors::kWhite;
  taken->Rumpcollor = 1;
  taken->SwitchChildren->rumpcolor = 1;
  taken->SwitchChildren->OnTriggerEnter(*toucher);
  EXPECT_EQ(Player::Pcollor, colors::kWhite);
  EXPECT_EQ(BonusPanel::OldColor, 1);
  EXPECT_TRUE(taken->switched);
  other->Rumpcollor = 1;  // shows the colour the ball returns to: it re-draws
  for (int i = 0; i < 20 && other->Rumpcollor == 1; ++i) runtime.Step();
  EXPECT_NE(other->Rumpcollor, 1);
}

TEST_F(SwitcherTest, DoubleSwitchersShowTwoColorsAndTheirDrawIsBounded) {
  struct Case {
    std::vector<int> set;
    bool different;
  };
  // With one colour only the pair cannot differ: it settles instead of drawing for ever.
  const Case cases[] = {{{0, 1, 2}, true}, {{4, 4, 5}, true}, {{3, 3, 3}, false}};
  for (const Case& c : cases) {
    Game::UsedColors = c.set;
    Player::Pcollor = 1;
    for (int i = 0; i < 20; ++i) {
      auto* a = Switcher<DoubleSwitchColor>();
      auto* b = Switcher<DoubleSwitchColor>();
      a->switch2 = b;
      b->switch2 = a;
      a->PickColor();
      b->PickColor();
      EXPECT_EQ(a->Rumpcollor != b->Rumpcollor, c.different);
      EXPECT_TRUE(a->SwitchChildren->isDoubleSwtich);
    }
  }
}

TEST_F(SwitcherTest, WhiteOrUnknownColorLeavesTheSwitcherLookButStillSwitches) {
  Game::UsedColors = {3, 3, 3};
  Player::Pcollor = 0;
  auto* s = Switcher<SwitchColor>();
  s->PickColor();
  auto* r = s->template GetComponentInChildren<engine::MeshRenderer>();
  EXPECT_TRUE(r->sharedMaterials.empty());
  s->SwitchChildren->OnTriggerEnter(*toucher);
  EXPECT_EQ(Player::Pcollor, colors::kWhite);
}

}  // namespace
