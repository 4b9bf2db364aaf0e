// The end of a level: the win sequence, the result after a death with its star codes and crown,
// the count-up on the result panel and the endless high score.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/GoalsFixture.h"

namespace {

class ResultTest : public GoalsTest {
 protected:
  // Earns the first `stars` in-run stars of a score goal of 300.
  void EarnStars(int stars) {
    const int scores[] = {0, 150, 225, 300};
    Score::CurrentScore = scores[stars];
    Score::UpdateScore();
  }

  // Steps until the count-up's text stops changing; returns the distinct texts it showed.
  std::vector<std::string> WatchCountUp(double seconds) {
    std::vector<std::string> shown;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      runtime.Step();
      const std::string& t = rig.finalScore->text;
      if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    return shown;
  }

  int FillSteps() const { return static_cast<int>(std::lround(rig.fill->fillAmount() / 0.02f)); }
};

TEST_F(ResultTest, WinOnANewLevelRecordsSevenWithTheCrownAndDelaysTheCountUp) {
  Launch(Score::kScore, 300);
  EarnStars(3);
  runtime.Step();  // the win sequence starts
  RunSeconds(1.9);
  EXPECT_EQ(Score::LastRecordedCode, 0);
  EXPECT_GT(Moving::ridespeed, -1.0f);
  RunSeconds(0.2);  // 2.1 s: the result is recorded and shown
  EXPECT_EQ(Score::LastRecordedCode, 7);
  EXPECT_EQ(Score::FirstTry, 1);
  EXPECT_TRUE(rig.score->CrownRecived);
  EXPECT_TRUE(rig.window->activeSelf());
  EXPECT_FALSE(rig.stats->activeSelf());
  EXPECT_EQ(rig.verdict->text, "Victory!");
  EXPECT_TRUE(Coin::isDeath);
  EXPECT_TRUE(Game::isPaused);
  EXPECT_FLOAT_EQ(Moving::ridespeed, 0);
  // The count-up starts at 2.4 s, and with the crown 1.4 s later.
  RunSeconds(1.6);  // 3.7 s
  EXPECT_FLOAT_EQ(rig.fill->fillAmount(), 0);
  EXPECT_TRUE(rig.crown->enabled());
  RunSeconds(0.2);
  EXPECT_GT(rig.fill->fillAmount(), 0);
  RunSeconds(4);
  EXPECT_TRUE(rig.crownAnim->isPlaying() || rig.crownAnim->time() > 0);
  EXPECT_TRUE(rig.menuAttention->isPlaying());
  EXPECT_FALSE(rig.replayAttention->isPlaying());
  EXPECT_EQ(rig.finalScore->text, "300");
}

TEST_F(ResultTest, WinOnAFinishedLevelRecordsFourWithoutCrown) {
  Score::FirstTry = 4;
  Launch(Score::kScore, 300);
  EarnStars(3);
  runtime.Step();
  RunSeconds(2.5);
  EXPECT_EQ(Score::LastRecordedCode, 4);
  EXPECT_FALSE(rig.score->CrownRecived);
  EXPECT_GT(rig.fill->fillAmount(), 0);  // no crown, no wait
  RunSeconds(5);
  EXPECT_FALSE(rig.crown->enabled());
}

struct DeathCase {
  int firstTry;
  int stars;
  int code;
  bool crown;
  const char* verdict;
};

class ResultAfterDeathTest : public ResultTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ResultAfterDeathTest, EndingAfterADeathRecordsTheStarsEarned) {
  const DeathCase& c = GetParam();
  Score::FirstTry = c.firstTry;
  Launch(Score::kScore, 300);
  EarnStars(c.stars);
  Coin::isDeath = true;
  activateDpanel::ActivateDeathPanel();
  rig.score->ActivateVictoryPanel();
  EXPECT_EQ(Score::LastRecordedCode, c.code);
  EXPECT_EQ(rig.score->CrownRecived, c.crown);
  EXPECT_EQ(rig.verdict->text, c.verdict);
  EXPECT_EQ(rig.defeatIcon->enabled(), c.stars == 0);
  // A defeat points at the first button at once.
  EXPECT_EQ(rig.replayAttention->isPlaying(), c.stars == 0);
  EXPECT_FALSE(rig.deathPanel->activeSelf());
  EXPECT_TRUE(rig.window->activeSelf());
  EXPECT_EQ(Score::FirstTry, 1);
  RunSeconds(4);
  EXPECT_EQ(rig.crown->enabled(), c.crown);
  EXPECT_EQ(rig.score->VictoryStar[0]->activeSelf(), c.stars >= 1);
  EXPECT_EQ(rig.score->VictoryStar[1]->activeSelf(), c.stars >= 2);
  EXPECT_FALSE(rig.score->VictoryStar[2]->activeSelf());
}

// The level's stored tries before the run, the stars earned, the code recorded.
INSTANTIATE_TEST_SUITE_P(
    StarsEarned, ResultAfterDeathTest,
    ::testing::Values(DeathCase{0, 1, 5, true, "Victory!"}, DeathCase{0, 2, 6, true, "Victory!"},
                      DeathCase{4, 1, 2, false, "Victory!"}, DeathCase{4, 2, 3, false, "Victory!"},
                      DeathCase{0, 0, 1, false, "Defeat"}, DeathCase{6, 0, 1, false, "Defeat"}));

TEST_F(ResultTest, CountUpFillsTowardTheScoreAndTintsForTheSecondStar) {
  Score::FirstTry = 4;
  Launch(Score::kScore, 300);
  EarnStars(2);
  Score::CurrentScore = 260;
  Score::UpdateScore();
  Coin::isDeath = true;
  rig.score->ActivateVictoryPanel();
  const std::vector<std::string> shown = WatchCountUp(3);
  EXPECT_EQ(FillSteps(), 44);
  // Steps of 260 / 50 = 5.2; the 44th step's 228 gives way to the score in the same frame.
  ASSERT_EQ(shown.size(), 44u);
  float counted = 0;
  for (size_t k = 0; k + 1 < shown.size(); ++k) {
    counted += 260.0f / 50;
    EXPECT_EQ(shown[k], std::to_string(static_cast<int>(counted)));
  }
  EXPECT_EQ(shown.back(), "260");
  EXPECT_EQ(rig.fill->color, rig.score->color[1]);
}

TEST_F(ResultTest, TimerCountUpCountsTheClockDownToTheTimeLeft) {
  Score::FirstTry = 4;
  Launch(Score::kTimer, 90);
  Score::ScoreTimer = 20;
  Score::StarReceived = {true, true, false};
  Coin::isDeath = true;
  rig.score->ActivateVictoryPanel();
  const std::vector<std::string> shown = WatchCountUp(3);
  EXPECT_EQ(FillSteps(), 39);
  // One second per step (90 / 50 in whole seconds) from 1:30; the 39th step's 0:51 gives way
  // to the time left in the same frame.
  ASSERT_EQ(shown.size(), 39u);
  EXPECT_EQ(shown[0], "1:29");
  EXPECT_EQ(shown[1], "1:28");
  EXPECT_EQ(shown[37], "0:52");
  EXPECT_EQ(shown.back(), "0:20");
}

struct EndlessCase {
  int score;
  int best;
  int steps;
  const char* shown;
};

class EndlessResultTest : public ResultTest, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessResultTest, EndlessResultKeepsTheBestScore) {
  const EndlessCase& c = GetParam();
  Score::HighScore = 500;
  Launch(Score::kEndless, 0);
  Score::CurrentScore = c.score;
  Coin::isDeath = true;
  rig.score->ActivateVictoryPanel();
  EXPECT_EQ(Score::HighScore, c.best);
  EXPECT_EQ(engine::Prefs::GetInt("HighScore", 500), c.best);
  EXPECT_TRUE(rig.window->activeSelf());
  EXPECT_EQ(Score::LastRecordedCode, 0);  // no star code for the endless run
  WatchCountUp(3);
  EXPECT_EQ(FillSteps(), c.steps);
  EXPECT_EQ(rig.finalScore->text, c.shown);
}

// Against a best of 500; a full bar takes 51 steps, the last one clamped to 1.
INSTANTIATE_TEST_SUITE_P(AgainstTheBest, EndlessResultTest,
                         ::testing::Values(EndlessCase{800, 800, 50, "New Record!"},
                                           EndlessCase{400, 500, 41, "400"}));

}  // namespace
