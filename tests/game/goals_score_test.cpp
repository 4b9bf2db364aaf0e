// The score keeper: goal kinds, in-run stars, the timer goal, the endless display and spacing,
// and the currency counter.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/gameplay/Currency.h"
#include "game/gameplay/HudText.h"
#include "game/track/BallsZ.h"
#include "tests/game/GoalsFixture.h"

namespace {

// Runs the score keeper on the goals fixture and checks stars, labels, bar and win window. A test
// sets the statics that the run start reads, calls Launch with a goal kind and its required value,
// then moves the run on by writing the score and calling UpdateScore, by collecting or missing
// balls, or by letting time pass. Statics outlive a launch unless the run start resets them, and
// several tests depend on which ones it does. The last test needs no run and checks the number
// formatting alone.
class ScoreTest : public GoalsTest {};

TEST_F(ScoreTest, ScoreGoalStarsAtHalfThreeQuartersAndAll) {
  Launch(Score::kScore, 300);
  struct Case {
    int score;
    std::array<bool, 3> stars;
  };
  // Each pair sits on both sides of a threshold of 300: half is 150, three quarters 225. The
  // scores only rise, because the cases share one run and its stars.
  const Case cases[] = {{149, {false, false, false}}, {150, {true, false, false}},
                        {224, {true, false, false}},  {225, {true, true, false}},
                        {299, {true, true, false}},   {300, {true, true, true}}};
  for (const Case& c : cases) {
    Score::CurrentScore = c.score;
    Score::UpdateScore();
    EXPECT_EQ(Score::StarReceived, c.stars) << c.score;
    EXPECT_EQ(rig.current->text, std::to_string(c.score));
  }
  // Still set because no frame has run since the last UpdateScore; the next frame would take the
  // flag for the win sequence.
  EXPECT_TRUE(Score::Victory);
  EXPECT_FLOAT_EQ(rig.bar->value(), 300);
}

TEST_F(ScoreTest, OneJumpPastTheGoalAwardsThirdSecondFirstInThatOrder) {
  Launch(Score::kScore, 300);
  Score::CurrentScore = 140;
  Score::UpdateScore();
  // Drops what the launch logged, so the first names read below come from the jump from 140 to
  // 310, which passes 150, 225 and 300 in one update.
  events->events.clear();
  Score::CurrentScore = 310;
  Score::UpdateScore();
  // The third star reports the full completion, the first the completion.
  const std::vector<std::string> names = EventNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "CompleteLevelFull");
  EXPECT_EQ(names[1], "CompleteLevel");
  EXPECT_EQ(Score::StarReceived, (std::array<bool, 3>{true, true, true}));
}

TEST_F(ScoreTest, StreakAtCapTenScoresSixtyFiveAndAMissResetsIt) {
  Launch(Score::kScore, 1000);
  // Each ball scores the streak it reaches: 1 + 2 + ... + 10 = 55, and the eleventh stays at the
  // cap for 10 more, giving 65. The miss costs no points, so the next ball scores 1 and makes 66.
  for (int i = 0; i < 11; ++i) CollectBall();
  EXPECT_EQ(Score::CurrentScore, 65);
  MissBall();
  EXPECT_EQ(Coin::combo, 0);
  CollectBall();
  EXPECT_EQ(Score::CurrentScore, 66);
}

TEST_F(ScoreTest, ComboGoalUnderDoubleScoreOvershootsTheCap) {
  // Stocks one double score, the third bonus, for ActivateX2 to use.
  BonusPanel::InGameBonusCount = {0, 0, 1};
  Launch(Score::kCombo, 25);
  rig.bonus->ActivateX2();
  EXPECT_EQ(Score::MaxCombo, 25);
  EXPECT_EQ(Coin::ScoreForCollect, 2);
  // One short of the cap of 25, the streak may still grow, and the double score adds 2 at once: 24
  // + 2 = 26.
  Coin::combo = 24;
  CollectBall();
  EXPECT_EQ(Coin::combo, 26);
  EXPECT_EQ(rig.current->text, "x26");
}

TEST_F(ScoreTest, ColorGoalCountGoesNegativeAfterAMiss) {
  Launch(Score::kOneColor, 30);
  // A miss takes 2 from a count of 0. Seventeen balls then bring it to 15, exactly half of 30,
  // which earns the first star but not the second at three quarters.
  MissBall();
  EXPECT_EQ(rig.ballCount->text, "-2/30");
  for (int i = 0; i < 17; ++i) CollectBall();
  EXPECT_EQ(rig.ballCount->text, "15/30");
  EXPECT_TRUE(Score::StarReceived[0]);
  EXPECT_FALSE(Score::StarReceived[1]);
}

TEST_F(ScoreTest, TheScoreStopsAtTheLargestInt) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Launch(Score::kScore, 100000);
  // The first ball adds 1 and lands on the limit; the next two would overflow a signed int if the
  // sum were not held there.
  Score::CurrentScore = kMost - 1;
  for (int i = 0; i < 3; ++i) CollectBall();
  EXPECT_EQ(Score::CurrentScore, kMost);
}

TEST_F(ScoreTest, RequiredZeroWinsOnTheFirstFrame) {
  for (int purpose : {Score::kScore, Score::kCombo, Score::kOneColor}) {
    SCOPED_TRACE(purpose);
    engine::ResetEngine(1);
    // Cleared by hand so that the stars seen below must come from this launch and not from the
    // goal kind before it.
    Score::StarReceived = {};
    Launch(purpose, 0);
    EXPECT_EQ(Score::StarReceived, (std::array<bool, 3>{true, true, true}));
    // The win sequence took the victory flag on the first frame.
    EXPECT_FALSE(Score::Victory);
    RunSeconds(2.5);
    EXPECT_TRUE(rig.window->activeSelf());
  }
}

TEST_F(ScoreTest, TimerGoalCountsDownAndWinsStarsAsTheTimeRunsOut) {
  // Stars come with the once-a-second tick that first sees the threshold passed.
  Launch(Score::kTimer, 60);
  EXPECT_EQ(Score::MaxCombo, 4);
  // 30.5 s are left, just above the first star's half of 60. The expected figures are those of 29
  // s gone: 60 - 29 = 31 on the label and 29/60 on the bar.
  RunSeconds(29.5);
  EXPECT_FALSE(Score::StarReceived[0]);
  EXPECT_EQ(rig.current->text, "0:31");
  EXPECT_NEAR(rig.bar->value(), 29.0f / 60, 0.01f);
  // Down to 28.5 s, with at least one tick since 30 was passed. The second star works the same way
  // around 15 s.
  RunSeconds(2);
  EXPECT_TRUE(Score::StarReceived[0]);
  RunSeconds(13);  // 15.5 s left
  EXPECT_FALSE(Score::StarReceived[1]);
  RunSeconds(2);
  EXPECT_TRUE(Score::StarReceived[1]);

  // A miss adds 10 s: at 23.5 s left the second star is lost, the first kept.
  MissBall();
  EXPECT_NEAR(Score::ScoreTimer, 23.5f, 0.05f);
  EXPECT_FALSE(Score::StarReceived[1]);
  EXPECT_TRUE(Score::StarReceived[0]);
  EXPECT_EQ(rig.stars[1]->color, Score::OldColor);
  RunSeconds(7);  // 16.5 s left
  EXPECT_FALSE(Score::StarReceived[1]);
  RunSeconds(3);
  EXPECT_TRUE(Score::StarReceived[1]);

  // A collected ball takes 2 s off.
  const float before = Score::ScoreTimer;
  // Leaves 13.5 - 2 = 11.5 s, so the 10 s that follow stop just short of zero, where the third
  // star waits.
  CollectBall();
  EXPECT_FLOAT_EQ(Score::ScoreTimer, before - 2);

  RunSeconds(10);  // 1.5 s left
  EXPECT_FALSE(Score::StarReceived[2]);
  RunSeconds(3);
  EXPECT_TRUE(Score::StarReceived[2]);
  EXPECT_FLOAT_EQ(rig.bar->value(), 1);
}

TEST_F(ScoreTest, TimerFallsWithRealTimeUnderTheSlowDown) {
  BonusPanel::InGameBonusCount = {0, 1, 0};
  Launch(Score::kTimer, 60);
  rig.bonus->ActivateSD();
  const float before = Score::ScoreTimer;
  // The factor nearly cancels the slow-down: 0.7 * 1.4 = 0.98 s off the timer for one second run.
  RunSeconds(1);
  // 1.4 times the scaled frame time at a time scale of 0.7.
  EXPECT_NEAR(before - Score::ScoreTimer, 0.98f, 0.02f);
}

TEST_F(ScoreTest, ASlowDownLeftBehindInTheLastRunDoesNotSpeedUpTheTimer) {
  // The last run scene was left while its slow-down ran: its end never came.
  BonusPanel::isSlowDown = true;
  Score::Victory = true;
  Launch(Score::kTimer, 60);
  const float before = Score::ScoreTimer;
  RunSeconds(1);
  // A stale slow-down flag at normal time scale would take off 1.4 s here, well outside the
  // tolerance.
  EXPECT_NEAR(before - Score::ScoreTimer, 1.0f, 0.02f);
  EXPECT_FALSE(rig.window->activeSelf());
  RunSeconds(2.5);
  EXPECT_FALSE(rig.window->activeSelf());  // and no win carried over either
}

TEST_F(ScoreTest, TimerRunsOnBehindTheDeathPanelAndTheRevivedTickerCatchesUp) {
  Launch(Score::kTimer, 60);
  RunSeconds(20);
  Coin::isDeath = true;
  RunSeconds(15);  // 25 s left; the ticker has stopped
  EXPECT_NEAR(Score::ScoreTimer, 25, 0.05f);
  EXPECT_FALSE(Score::StarReceived[0]);
  // The flag is cleared before the restart because the ticker stops on a death. The 1.05 s after
  // it cover one tick, which finds the time already below 30 s.
  Coin::isDeath = false;
  rig.score->RestartTimer();
  RunSeconds(1.05);
  EXPECT_TRUE(Score::StarReceived[0]);
}

TEST_F(ScoreTest, EndlessShowsTheDistanceToTheRecord) {
  // Set before the launch, since the bar takes its maximum from the record.
  Score::HighScore = 500;
  Launch(Score::kEndless, 0);
  EXPECT_EQ(Score::MaxCombo, 20);
  EXPECT_FLOAT_EQ(rig.bar->maxValue, 500);
  // Equalling the record leaves a distance of 0; only a score above it counts as new.
  const std::pair<int, const char*> cases[] = {{499, "1"}, {500, "0"}, {501, "New Record!"}};
  for (const auto& [score, shown] : cases) {
    Score::CurrentScore = score;
    Score::UpdateScore();
    EXPECT_EQ(rig.highScore->text, shown);
  }
  EXPECT_EQ(Score::StarReceived, (std::array<bool, 3>{}));
}

TEST_F(ScoreTest, EndlessRowsCloseUpInTenSteps) {
  Score::HighScore = 100;
  Launch(Score::kEndless, 0);
  runtime.SetStep(0.05);
  // Seconds since the launch. The first gap is 35 s and each later one 2 s longer: 37, 39, up to
  // 53.
  const double steps[] = {35, 72, 111, 152, 195, 240, 287, 336, 387, 440};
  double now = 0;
  for (size_t k = 0; k < 10; ++k) {
    // Stops 0.2 s before the step to see the old spacing, then runs 0.4 s to see it 0.1 higher.
    // After ten steps from 1.0 it stays at 2.0.
    RunSeconds(steps[k] - 0.2 - now);
    EXPECT_NEAR(BallsZ::Distance, 1.0f + 0.1f * static_cast<float>(k), 1e-4f) << steps[k];
    RunSeconds(0.4);
    EXPECT_NEAR(BallsZ::Distance, 1.1f + 0.1f * static_cast<float>(k), 1e-4f) << steps[k];
    now = steps[k] + 0.2;
  }
  RunSeconds(100);
  EXPECT_NEAR(BallsZ::Distance, 2.0f, 1e-4f);
}

TEST_F(ScoreTest, CurrencyCounterShowsThreeDigits) {
  // Left over from an earlier run; the launch must bring the counter back to 000.
  Score::CoinValue = 12;
  Launch(Score::kScore, 300);
  EXPECT_EQ(rig.coins->text, "000");
  engine::Scene& s = *runtime.scene();
  Currency* coin = s.CreateObject("Coin")->AddComponent<Currency>();
  // The same coin counts at each touch, so seven touches give 7. The bonus adds 40, and neither
  // changes the score.
  for (int i = 0; i < 7; ++i) Touch(*coin);
  EXPECT_EQ(rig.coins->text, "007");
  BonusCurrency* bonus = s.CreateObject("CurrencyBonus")->AddComponent<BonusCurrency>();
  Touch(*bonus);
  EXPECT_EQ(rig.coins->text, "047");
  EXPECT_EQ(Score::CurrentScore, 0);
}

TEST_F(ScoreTest, RunStartResetsTheCountersAndCountsTheRun) {
  // Leftovers of a finished run, which the launch must clear. SessionCount is the exception: it
  // goes from 4 to 5 and is saved.
  Score::CurrentScore = 40;
  Score::SameColor = 3;
  Coin::combo = 9;
  RateGame::SessionCount = 4;
  Game::UsedColors = {2, 4, 3};
  Launch(Score::kScore, 300);
  EXPECT_EQ(Score::CurrentScore, 0);
  EXPECT_EQ(Score::SameColor, 0);
  EXPECT_EQ(Coin::combo, 0);
  EXPECT_EQ(engine::Prefs::GetInt("SessionCount"), 5);
  // Level tints of the colour set; white has none and keeps the scene's colour.
  EXPECT_EQ(rig.score->color[0], (engine::Color{0, 1, 1, 1}));
  EXPECT_EQ(rig.score->color[1], (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(rig.score->color[2], engine::Color::white());
  EXPECT_EQ(rig.stars[3]->color, rig.score->color[0]);
  EXPECT_EQ(rig.stars[4]->color, rig.score->color[1]);
  EXPECT_EQ(rig.fill->color, rig.score->color[0]);
}

TEST(HudText, WritesNumbersAsTheDisplayShowsThem) {
  engine::Text label;
  // Minutes drop the fraction and stop at zero for negative time. Padding counts digits without
  // the sign, so -5 becomes -005, and a number wider than the padding is written whole. The
  // smallest int is spelled as a subtraction because its positive value does not fit an int.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { hud::SetMinutes(&label, 75.4f); }, "1:15"},
      {[&] { hud::SetMinutes(&label, 600); }, "10:00"},
      {[&] { hud::SetMinutes(&label, -3); }, "0:00"},
      {[&] { hud::SetPadded(&label, 7, 3); }, "007"},
      {[&] { hud::SetPadded(&label, 1234, 3); }, "1234"},
      {[&] { hud::SetPadded(&label, -5, 3); }, "-005"},
      {[&] { hud::SetRatio(&label, -2, 30); }, "-2/30"},
      {[&] { hud::SetPrefixed(&label, "x", -2147483647 - 1); }, "x-2147483648"},
  };
  for (const auto& [write, shown] : cases) {
    write();
    EXPECT_EQ(label.text, shown);
  }
}

}  // namespace
