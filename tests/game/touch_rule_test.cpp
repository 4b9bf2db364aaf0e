// The touch rule: collect, miss and die for each goal kind, as plain counters, and the routines
// a ball starts.

#include <memory>

#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/ColorIndex.h"
#include "game/core/Moving.h"
#include "game/core/activateDpanel.h"
#include "tests/game/RunFixture.h"

namespace {

// Feeds balls to Coin::OnTriggerEnter one collider at a time and reads the outcome from the static
// counters of Score, Coin, Moving and Game. A test picks its goal with Start, then calls Touch,
// which builds a new gate and ball for each contact, so combo, score and death carry over between
// touches through static state. The colliders made in SetUp differ by tag, and the tag decides
// whether a touch collects or kills, counts as a miss, or hides the ball for a while. Delayed
// effects are checked by running the runtime to just before and just after they fall due.
class TouchTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Empty();
    player = Toucher("Player");
    miss = Toucher("Miss");
    back = Toucher("Back");
    Moving::StartSpeed = Moving::ridespeed = 8;
  }
  void Start(int purpose, int required = 300) {
    // Goal and required score are in place before the Score component is added and the run starts.
    // The timer cases count from the 60 passed here.
    Score::LevelPurpose = purpose;
    Score::RequiredScore = required;
    Make("Score")->AddComponent<Score>();  // the run start resets the counters
  }
  // A fresh ball of a colour, touched once by a collider.
  Coin* Touch(int color, engine::Collider* by) {
    Check* g = Gate(Check::kFixed, color);
    g->ReCollor();
    Coin* c = BallOf(g);
    c->OnTriggerEnter(*by);
    return c;
  }
  engine::Collider* player = nullptr;
  engine::Collider* miss = nullptr;
  engine::Collider* back = nullptr;
};

TEST_F(TouchTest, ScoreGoalCombosUpToTheCapAndAMissResetsIt) {
  Start(Score::kScore);
  for (int i = 0; i < 11; ++i) Touch(0, player);
  EXPECT_EQ(Score::CurrentScore, 65);  // 1 + 2 + ... + 10 + 10
  Touch(0, miss);
  EXPECT_EQ(Coin::combo, 0);
  // The miss took the combo but no points, so this ball pays 1 again: 65 + 1 = 66.
  Touch(0, player);
  EXPECT_EQ(Score::CurrentScore, 66);
}

TEST_F(TouchTest, ComboStepThatPassesTheCapIsTakenInFull) {
  Start(Score::kCombo, 25);
  Coin::ScoreForCollect = 2;
  // One below 25 with a step of 2: the first touch gives 24 + 2 = 26, unclamped, and the second
  // finds the combo past the cap and brings it back to 25.
  Coin::combo = 24;
  Touch(0, player);
  EXPECT_EQ(Coin::combo, 26);
  Touch(0, player);
  EXPECT_EQ(Coin::combo, 25);
}

TEST_F(TouchTest, CollectAndMissByGoalKind) {
  struct Case {
    int purpose;
    int scoreForCollect;
    int collectedCombo;  // after one ball
    float timerAfterCollect, timerAfterMiss;
    int countAfterMiss;
  };
  // In the one-colour row the ball first raises SameColor to 1 and the miss then takes 2, which
  // leaves -1.
  const Case cases[] = {
      {Score::kTimer, 1, 2, 58, 68, 0},      // a ball takes 2 s off, a miss adds 10
      {Score::kTimer, 2, 4, 56, 66, 0},      // 4 under double score
      {Score::kOneColor, 1, 1, 60, 60, -1},  // a miss costs 2 and may go negative
  };
  for (const Case& c : cases) {
    Start(c.purpose, 60);
    Coin::ScoreForCollect = c.scoreForCollect;
    Touch(0, player);
    EXPECT_EQ(Coin::combo, c.collectedCombo) << c.purpose;
    EXPECT_FLOAT_EQ(Score::ScoreTimer, c.timerAfterCollect) << c.purpose;
    Touch(0, miss);
    EXPECT_FLOAT_EQ(Score::ScoreTimer, c.timerAfterMiss) << c.purpose;
    EXPECT_EQ(Score::SameColor, c.countAfterMiss) << c.purpose;
    // A miss sets the combo here instead of adding to it: the rows that stood at 2 and 4 both end
    // at 10.
    if (c.purpose == Score::kTimer) {
      EXPECT_EQ(Coin::combo, 10);
    }
    EXPECT_FALSE(Coin::isDeath);
  }
}

TEST_F(TouchTest, MissInTheComboGoalEndsTheRunWithASlowDown) {
  auto& analytics = engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
  Start(Score::kCombo, 25);
  Score::CurrentLevel = 17;
  Coin* c = Touch(0, miss);
  EXPECT_TRUE(Coin::isDeath);
  // Logged as a death of its level, as a wrong colour is.
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "Death");
  EXPECT_EQ(analytics.events[0].parameters, engine::AnalyticsParameters({{"Level", 17}}));
  EXPECT_FLOAT_EQ(Coin::RideSpeedSave, 8);
  EXPECT_TRUE(c->CanTachIt);  // the missed ball itself does not change
  runtime.RunSeconds(0.5);
  // Half a second must bring the speed under 8 * 0.81 = 6.48 but not to zero, whereas a wrong
  // colour stops the ride at once.
  EXPECT_LT(Moving::ridespeed, 8 * 0.9f * 0.9f);
  EXPECT_GT(Moving::ridespeed, 0);
}

TEST_F(TouchTest, WhiteBallCollectsEverythingAndNeverMisses) {
  Start(Score::kScore);
  Player::Pcollor = colors::kWhite;
  // Five balls in a row pay 1 + 2 + 3 + 4 + 5 = 15, and the combo of 5 then survives the miss.
  for (int color : {0, 1, 2, 4, 5}) {
    Coin* c = Touch(color, player);
    EXPECT_FALSE(c->CanTachIt);
    EXPECT_FALSE(c->visual->activeSelf());
  }
  EXPECT_EQ(Score::CurrentScore, 15);
  Touch(0, miss);
  EXPECT_EQ(Coin::combo, 5);
  EXPECT_FALSE(Coin::isDeath);
}

TEST_F(TouchTest, WrongColorKillsOnceAndOpensTheDeathPanelAfterASecond) {
  Start(Score::kScore);
  engine::GameObject* panel = Make("DeathPanel");
  panel->SetActive(false);
  auto* switches = Make("Panels")->AddComponent<activateDpanel>();
  switches->DeathPanel = panel;
  runtime.Step();
  Touch(1, player);
  EXPECT_TRUE(Coin::isDeath);
  EXPECT_TRUE(Game::isPaused);
  EXPECT_FLOAT_EQ(Moving::ridespeed, 0);
  EXPECT_FLOAT_EQ(Coin::RideSpeedSave, 8);
  EXPECT_FALSE(player->gameObject()->activeSelf());
  // The first death hid the player. Showing it again lets the later check tell whether the second
  // touch ran the death routine, which would hide it once more and save a speed of 0 over the 8.
  player->gameObject()->SetActive(true);
  Touch(2, player);  // already dead: nothing more happens
  EXPECT_FLOAT_EQ(Coin::RideSpeedSave, 8);
  EXPECT_TRUE(player->gameObject()->activeSelf());
  runtime.RunSeconds(0.9);
  EXPECT_FALSE(panel->activeSelf());
  runtime.RunSeconds(0.2);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(TouchTest, LevelOneRestartsTwoSecondsAfterAWrongColorWithoutAPanel) {
  Score::CurrentLevel = 1;
  Start(Score::kScore);
  Make("Game")->AddComponent<Game>();
  runtime.Step();
  Touch(1, player);
  EXPECT_FLOAT_EQ(Coin::RideSpeedSave, 7);  // one below the start speed on level 1
  runtime.RunSeconds(1.9);
  EXPECT_EQ(engine::SceneManager::pendingLoad(), -1);
  EXPECT_EQ(runtime.scene()->buildIndex(), 0);
  // The target scene has to be registered before the load falls due at 2 s. An empty builder is
  // enough, as only the build index is checked.
  engine::SceneManager::Register(2, "Level", [](engine::Scene&) {});
  runtime.RunSeconds(0.2);
  EXPECT_EQ(runtime.scene()->buildIndex(), 2);
}

TEST_F(TouchTest, BonusSlotIsSwitchedOffByTheFirstColliderAndSweeperHidesForSixSeconds) {
  Start(Score::kScore);
  for (engine::Collider* by : {miss, back, player}) {
    // Built by hand and not through Touch, because isBonus has to be set before the collider
    // enters.
    Check* g = Gate(Check::kFixed, 0);
    Coin* c = BallOf(g);
    c->isBonus = true;
    c->OnTriggerEnter(*by);
    EXPECT_FALSE(c->mycollider->enabled()) << by->gameObject()->tag;
    EXPECT_FALSE(c->CanTachIt);
  }
  EXPECT_EQ(Score::CurrentScore, 0);

  // Colour 1 kills on the player's touch, but this collider only hides the ball, which returns
  // between 5.9 s and 6.1 s, ready to be touched again.
  Coin* swept = Touch(1, back);
  EXPECT_FALSE(swept->visual->activeSelf());
  EXPECT_FALSE(swept->mycollider->enabled());
  runtime.RunSeconds(5.9);
  EXPECT_FALSE(swept->visual->activeSelf());
  runtime.RunSeconds(0.2);
  EXPECT_TRUE(swept->visual->activeSelf());
  EXPECT_TRUE(swept->CanTachIt);
}

}  // namespace
