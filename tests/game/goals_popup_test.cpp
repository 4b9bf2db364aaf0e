// The popups over the ball: their texts, their turn of five, their place and their colour.

#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/Currency.h"
#include "tests/game/GoalsFixture.h"

namespace {

// KomboScript's static calls act on the rig's popups, a ring of five that is reused in turn.
class PopupTest : public GoalsTest {
 protected:
  void Ready(int purpose) {
    Launch(purpose, 300);
    runtime.Step();  // the popups are made on the first frame
  }
  // The slot is dereferenced unchecked, so Ready has to run first and i must stay within 0 to 4.
  Clicer& Popup(int i) { return *rig.popups->Popups[static_cast<size_t>(i)].get(); }
};

TEST_F(PopupTest, SixPopupsReuseTheOldest) {
  Ready(Score::kScore);
  // Six calls on five slots: the sixth wraps round to slot 0 and overwrites +1 with +6, while
  // slots 1 to 4 keep +2 to +5. NextPopup then points at slot 1, the oldest one left.
  for (int i = 1; i <= 6; ++i) {
    Coin::combo = i;
    KomboScript::KLICK();
  }
  EXPECT_EQ(Popup(0).label->text, "+6");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Popup(i).label->text, "+" + std::to_string(i + 1));
  EXPECT_EQ(rig.popups->NextPopup, 1);
  // No frame runs after the calls, so none of the five has had time to hide.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Popup(i).gameObject()->activeSelf());
}

TEST_F(PopupTest, TextsFollowTheGoalKind) {
  struct Case {
    int purpose;
    const char* klick;
    const char* miss;
  };
  const Case cases[] = {{Score::kScore, "+12", "Miss"},
                        {Score::kEndless, "+12", "Miss"},
                        {Score::kCombo, "x12", "Miss"},
                        {Score::kOneColor, "12", "Miss"},
                        {Score::kTimer, "-12", "+12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    engine::ResetEngine(1);
    SetUp();
    Ready(c.purpose);
    Coin::combo = 12;
    KomboScript::KLICK();
    KomboScript::Miss();
    EXPECT_EQ(Popup(0).label->text, c.klick);
    EXPECT_EQ(Popup(1).label->text, c.miss);
  }
}

TEST_F(PopupTest, PopupsStayOverTheMiddleOfTheRoadAndRise) {
  Ready(Score::kScore);
  KomboScript::Currency("+1");
  const float startY = Popup(0).transform()->position().y;
  // The popup follows the ball's x but is held within 0.4 of the middle: 1.2 becomes 0.4, -0.6
  // becomes -0.4, and -0.1 passes unchanged.
  for (const auto& [ballX, popupX] : {std::pair{1.2f, 0.4f}, {-0.1f, -0.1f}, {-0.6f, -0.4f}}) {
    rig.player->transform()->SetPosition({ballX, 0.2f, 0});
    runtime.Step();
    EXPECT_FLOAT_EQ(Popup(0).transform()->position().x, popupX);
  }
  EXPECT_GT(Popup(0).transform()->position().y, startY);
  EXPECT_FLOAT_EQ(Popup(0).transform()->position().z, ClicerParent::tf->position().z);
}

// A "Miss" right after a "+2": the texts still floating low move up a line each, lowest first,
// so the new one never lands on them; those already a line up rise as before.
TEST_F(PopupTest, ANewPopupPushesTheLowOnesUpALine) {
  Ready(Score::kScore);
  rig.popups->lineHeight = 0.25f;
  Coin::combo = 2;
  KomboScript::KLICK();
  RunSeconds(0.1);
  KomboScript::KLICK();
  RunSeconds(0.1);
  const auto height = [this](int i) { return Popup(i).transform()->localPosition.y; };
  const float y = height(0);
  KomboScript::Miss();
  EXPECT_EQ(Popup(2).label->text, "Miss");
  EXPECT_FLOAT_EQ(height(2), 0);
  EXPECT_GE(height(1), 0.25f - 1e-5f);
  EXPECT_GE(height(0), height(1) + 0.25f - 1e-5f);
  EXPECT_GT(height(0), y);
  RunSeconds(1.2);  // all three have ended
  KomboScript::KLICK();
  EXPECT_FLOAT_EQ(height(3), 0) << "a popup alone starts at the spawner";
}

TEST_F(PopupTest, ColorFollowsTheLastPopupForEveryText) {
  Ready(Score::kScore);
  Currency* coin = runtime.scene()->CreateObject("Coin")->AddComponent<Currency>();
  Touch(*coin);
  runtime.Step();
  EXPECT_EQ(Popup(0).label->color, (engine::Color{1, 1, 0, 1}));
  // Any collider passing a coin turns the popups yellow, and the next ball white again.
  ComboColor::isCurrency = false;
  engine::GameObject* miss = runtime.scene()->CreateObject("MissCollider");
  miss->tag = "Miss";
  coin->OnTriggerEnter(*miss->AddComponent<engine::BoxCollider>());
  EXPECT_TRUE(ComboColor::isCurrency);
  EXPECT_EQ(Score::CoinValue, 1);
  // A coin and a ball in one frame: both popups turn white.
  Touch(*coin);
  CollectBall();
  runtime.Step();
  EXPECT_EQ(Popup(1).label->color, engine::Color::white());
  EXPECT_EQ(Popup(2).label->color, engine::Color::white());
}

TEST_F(PopupTest, APopupHidesWhenItsClipEnds) {
  Ready(Score::kScore);
  KomboScript::Miss();
  EXPECT_TRUE(Popup(0).move);
  // A second outlasts the clip. The flag, the popup object and its label must all go off, or a
  // text would stay on the screen.
  RunSeconds(1);
  EXPECT_FALSE(Popup(0).move);
  EXPECT_FALSE(Popup(0).gameObject()->activeSelf());
  EXPECT_FALSE(Popup(0).label->gameObject()->activeSelf());
}

}  // namespace
