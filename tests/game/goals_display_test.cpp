// The run scene's display by goal kind: what is shown, and the colour goal's target ball on
// its place beside the count at any window size.

#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Clicer.h"
#include "game/gameplay/ClicerParent.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/Score.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Boots the real run scene for one goal kind and reads the display back through named scene
// objects. The goal travels in statics of Score, Moving and Game, which are written before the
// boot, so a test picks its goal through Start and looks at the scene only afterwards. Two tests
// boot the scene several times and reset the engine before each boot; the others carry one run on
// to its result or to a popup's end.
class DisplayTest : public EngineTest {
 protected:
  // Endless runs boot scene 5 and the other goals scene 2. The fresh memory store keeps saved
  // values of an earlier boot out, and two frames pass so that the display is filled before a test
  // reads it.
  void Start(int purpose, int required) {
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    RegisterScenes();
    Score::CurrentLevel = 7;
    Score::LevelPurpose = purpose;
    Score::RequiredScore = required;
    Score::HighScore = 500;
    Moving::StartSpeed = 8;
    Game::UsedColors = {0, 1, 2};
    runtime.Boot(purpose == Score::kEndless ? 5 : 2);
    runtime.RunFrames(2);
  }
  // Asks for the state in the hierarchy, so an object under a hidden parent counts as hidden too.
  bool Shown(const char* name) { return runtime.scene()->Find(name)->activeInHierarchy(); }
  std::string Text(const char* name) {
    return runtime.scene()->Find(name)->GetComponent<engine::Text>()->text;
  }
};

TEST_F(DisplayTest, EachGoalKindShowsItsOwnCounter) {
  struct Case {
    int purpose;
    int required;
    bool bar, colorCount, stars, record;
    const char* counter;
  };
  // A null counter skips the ScoreText check: the colour goal is read from BallCount instead. The
  // timer's 75 s must read 1:15, and the endless row expects the whole record of 500 because the
  // score is still 0.
  const Case cases[] = {
      {Score::kScore, 300, true, false, true, false, "0"},
      {Score::kCombo, 20, true, false, true, false, "x0"},
      {Score::kOneColor, 30, false, true, true, false, nullptr},
      {Score::kTimer, 75, true, false, true, false, "1:15"},
      {Score::kEndless, 0, true, false, false, true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    engine::ResetEngine(1);
    Start(c.purpose, c.required);
    EXPECT_EQ(Shown("ScoreStripe"), c.bar);
    EXPECT_EQ(Shown("ColourGoal"), c.colorCount);
    EXPECT_EQ(Shown("ScoreBall"), c.colorCount);
    EXPECT_EQ(Shown("Stars"), c.stars);
    EXPECT_EQ(Shown("ToRecord"), c.record);
    EXPECT_EQ(Text("CoinText"), "000");
    if (c.counter) {
      EXPECT_EQ(Text("ScoreText"), c.counter);
    }
    if (c.colorCount) {
      EXPECT_EQ(Text("BallCount"), "0/30");
    }
    if (c.record) {
      EXPECT_EQ(Text("ToRecord"), "500");
    }
  }
}

TEST_F(DisplayTest, TheTargetBallSitsOnItsPlaceAtAnyWindowSize) {
  const std::pair<int, int> sizes[] = {{1080, 1920}, {1920, 1080}, {720, 1600}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(w);
    engine::ResetEngine(1);
    // The size is set after the engine reset and before the boot, so the scene starts up with it.
    engine::Screen::width = w;
    engine::Screen::height = h;
    Start(Score::kOneColor, 30);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::GameObject* ball = runtime.scene()->Find("ScoreBall");
    engine::UiNode slot;
    ASSERT_TRUE(engine::PlaceWidget(*runtime.scene()->Find("BallSlot"), slot));
    const engine::CanvasViewport viewport = engine::CanvasViewport::Current();
    // The ball is a world object and its slot a canvas widget, so both centres are turned into
    // screen pixels before they are compared, with 2 pixels of tolerance.
    const engine::Vector2 want = viewport.ToScreen(slot.rect.center());
    const engine::Vector3 seen = camera->WorldToScreenPoint(ball->transform()->position());
    EXPECT_NEAR(seen.x, want.x, 2.0f);
    EXPECT_NEAR(seen.y, want.y, 2.0f);
  }
}

TEST_F(DisplayTest, TheEndlessResultShowsTheBestScore) {
  Start(Score::kEndless, 0);
  // 800 beats the stored 500, so the result must name the new best and not the old one.
  Score::CurrentScore = 800;
  runtime.scene()->Find("Score")->GetComponent<Score>()->ActivateVictoryPanel();
  runtime.RunSeconds(3);
  EXPECT_EQ(Text("Best"), "Best 800");
  EXPECT_EQ(Text("FinalScore"), "New Record!");
}

TEST_F(DisplayTest, PopupsOverTheBallFadeAndHide) {
  Start(Score::kScore, 300);
  // The score goal writes the streak with a plus sign, so a combo of 4 gives +4.
  Coin::combo = 4;
  KomboScript::KLICK();
  Clicer* popup = KomboScript::cp->Popups[0].get();
  ASSERT_NE(popup, nullptr);
  engine::Text* text = popup->label.get();
  EXPECT_EQ(text->text, "+4");
  EXPECT_TRUE(text->gameObject()->activeInHierarchy());
  runtime.RunSeconds(0.6);
  EXPECT_LT(text->color.a, 1.0f);  // fading
  // Where the camera sees the popup: over the middle of the road, below the goal display.
  const auto* rect = text->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rect->anchoredPosition.x, engine::kCanvasWidth / 2, 60);
  EXPECT_GT(rect->anchoredPosition.y, engine::kCanvasHeight * 0.35f);
  EXPECT_LT(rect->anchoredPosition.y, engine::kCanvasHeight * 0.7f);
  // One second after the click in all, the popup has stopped moving and its label is hidden.
  runtime.RunSeconds(0.4);
  EXPECT_FALSE(popup->move);
  EXPECT_FALSE(text->gameObject()->activeInHierarchy());
}

}  // namespace
