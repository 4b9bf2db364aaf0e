// In-run bonuses: activation, the three timed effects, the timer bar and the pickups.

#include <gtest/gtest.h>

#include <string>

#include "engine/media/Media.h"
#include "game/core/ColorIndex.h"
#include "game/services/Audio.h"
#include "tests/game/GoalsFixture.h"

namespace {

// Shared base for the bonus cases. Each one launches a run through the goals fixture, then drives
// the panel's Activate methods or touches a pickup, and reads the results from the run's statics
// and the rig's widgets.
class BonusTest : public GoalsTest {
 protected:
  // T is the pickup component to test. The object is always named "Pickup", because the payout
  // test later looks it up by that name to see that it is gone.
  template <class T>
  T* Pickup() {
    return runtime.scene()->CreateObject("Pickup")->AddComponent<T>();
  }
};

TEST_F(BonusTest, OneBonusAtATimeAndTheWhiteBallEnds) {
  // Stock is indexed white ball, slow-down, double score. Two white balls and one slow-down are in
  // hand, so a wrongly accepted second activation would show as a lower count.
  BonusPanel::InGameBonusCount = {2, 1, 0};
  Launch(Score::kScore, 300);
  Player::Pcollor = colors::kBlue;
  rig.bonus->ActivateWB();
  rig.bonus->ActivateWB();
  rig.bonus->ActivateSD();
  // Three activations cost one white ball: while a bonus runs, further calls neither spend stock
  // nor start an effect, so the time scale stays at 1.
  EXPECT_EQ(BonusPanel::InGameBonusCount, (std::array<int, 3>{1, 1, 0}));
  EXPECT_EQ(rig.bonusCounts[0]->text, "1");
  EXPECT_EQ(Player::Pcollor, colors::kWhite);
  EXPECT_EQ(BonusPanel::OldColor, colors::kBlue);
  EXPECT_TRUE(rig.bonus->BonusTimer->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);

  // The bar starts half a second short of the duration and loses half a second each half second.
  RunSeconds(2.05);
  // For a 15 s effect the bar starts at 14.5. Four half-second ticks have passed by 2.05 s,
  // leaving 14.5 - 4 * 0.5 = 12.5; the extra 0.05 s puts the check clear of the fourth tick.
  EXPECT_FLOAT_EQ(rig.bonus->TimerMaxValue, 14.5f);
  EXPECT_FLOAT_EQ(rig.bonus->TimerValue, 12.5f);
  EXPECT_FLOAT_EQ(rig.bonus->TimerSlider->value(), 12.5f);

  // This brings the total to 15.05 s, just past the end. The ball gets back the blue kept in
  // OldColor, and the slow-down refused earlier can now be spent.
  RunSeconds(13);
  EXPECT_EQ(Player::Pcollor, colors::kBlue);
  EXPECT_FALSE(rig.bonus->BonusActive);
  EXPECT_FALSE(rig.bonus->BonusTimer->activeSelf());
  rig.bonus->ActivateSD();
  EXPECT_EQ(BonusPanel::InGameBonusCount[1], 0);
}

TEST_F(BonusTest, AnEmptyButtonIsGreyUntilAPickupFillsIt) {
  BonusPanel::InGameBonusCount = {0, 1, 0};
  Launch(Score::kScore, 300);
  EXPECT_EQ(rig.bonusImages[0]->color, (engine::Color{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_FALSE(rig.bonusAttention[0]->isPlaying());
  EXPECT_TRUE(rig.bonusAttention[1]->isPlaying());
  EXPECT_EQ(rig.bonusImages[1]->color, engine::Color::white());
  Touch(*Pickup<BonusWhite>());
  EXPECT_EQ(rig.bonusCounts[0]->text, "1");
  EXPECT_EQ(rig.bonusImages[0]->color, engine::Color::white());
  EXPECT_TRUE(rig.bonusAttention[0]->isPlaying());
}

TEST_F(BonusTest, DoubleScoreDoublesByGoalKindAndHalvesTowardZero) {
  // cap tells whether the goal doubles MaxCombo, combo whether the running combo doubles too. The
  // timer goal raises the cap but leaves the combo alone.
  struct Case {
    int purpose;
    bool cap;
    bool combo;
  };
  const Case cases[] = {{Score::kScore, true, true},
                        {Score::kEndless, true, true},
                        {Score::kCombo, false, false},
                        {Score::kOneColor, false, false},
                        {Score::kTimer, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    // The cases share one test body, so the engine and the fixture are set up again for each. The
    // stock must be set after this, or the reset could undo it.
    engine::ResetEngine(1);
    SetUp();
    BonusPanel::InGameBonusCount = {0, 0, 1};
    Launch(c.purpose, 30);
    const int cap = Score::MaxCombo;
    Coin::combo = 7;
    rig.bonus->ActivateX2();
    EXPECT_EQ(Coin::ScoreForCollect, 2);
    EXPECT_EQ(Score::MaxCombo, c.cap ? cap * 2 : cap);
    EXPECT_EQ(Coin::combo, c.combo ? 14 : 7);
    // An odd combo shows the rounding when the effect ends: 19 / 2 gives 9. Goals that did not
    // double the combo keep 19.
    Coin::combo = 19;
    RunSeconds(20.1);
    EXPECT_EQ(Coin::ScoreForCollect, 1);
    EXPECT_EQ(Score::MaxCombo, cap);
    EXPECT_EQ(Coin::combo, c.combo ? 9 : 19);
    EXPECT_FALSE(rig.bonus->BonusActive);
  }
}

// The wait runs in scaled time: 10.5 s at a scale of 0.7 takes 15 real seconds. Hence the checks
// on either side, at 14.8 s and 15.2 s.
TEST_F(BonusTest, SlowDownLastsItsDurationInRealTime) {
  BonusPanel::InGameBonusCount = {0, 2, 0};
  Launch(Score::kScore, 300);
  engine::GameObject* musicObject = runtime.scene()->CreateObject("Music");
  auto* music = musicObject->AddComponent<engine::AudioSource>();
  Audio::StaticAudioMusic = music;
  rig.bonus->ActivateSD();
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.7f);
  EXPECT_FLOAT_EQ(music->pitch, 0.7f);
  EXPECT_TRUE(BonusPanel::isSlowDown);
  EXPECT_FLOAT_EQ(rig.bonus->TimerMaxValue, 10.0f);
  RunSeconds(14.8);
  EXPECT_TRUE(BonusPanel::isSlowDown);
  RunSeconds(0.4);
  EXPECT_FALSE(BonusPanel::isSlowDown);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
  EXPECT_FLOAT_EQ(music->pitch, 1);

  // Resuming from the pause menu puts the scale back to 1: the wait then passes in 10.5 s.
  rig.bonus->ActivateSD();
  Game::Play();
  RunSeconds(10.3);
  EXPECT_TRUE(BonusPanel::isSlowDown);
  RunSeconds(0.4);
  EXPECT_FALSE(BonusPanel::isSlowDown);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
}

TEST_F(BonusTest, PickupsPayByGoalKind) {
  // The first three values double as indexes into InGameBonusCount. kBox is 3, past the end of
  // that three-entry array, so the stock check below must skip it.
  enum Which { kWhite, kSlow, kDouble, kBox };
  struct Case {
    int purpose;
    Which pickup;
    int points;     // added to the score
    float seconds;  // taken off the timer
    const char* popup;
  };
  const Case cases[] = {
      {Score::kScore, kWhite, 20, 0, "+20"},   {Score::kScore, kSlow, 20, 0, "+20"},
      {Score::kScore, kDouble, 40, 0, "+40"},  {Score::kScore, kBox, 50, 0, "+50"},
      {Score::kEndless, kWhite, 50, 0, "+50"}, {Score::kEndless, kDouble, 100, 0, "+100"},
      {Score::kTimer, kWhite, 0, 10, "-10"},   {Score::kTimer, kDouble, 0, 20, "-20"},
      {Score::kTimer, kBox, 0, 10, "-10"},     {Score::kCombo, kBox, 0, 0, ""},
      {Score::kOneColor, kSlow, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.purpose) + " " + std::to_string(c.pickup));
    engine::ResetEngine(1);
    SetUp();
    Score::HighScore = 1000;
    Launch(c.purpose, 300);
    runtime.Step();  // the popups are made on the first frame
    // Values other than the resting ones, so that a pickup which changes them while paying and
    // fails to restore them is caught.
    Coin::combo = 3;
    ComboColor::isCurrency = true;
    // Read after the first frame, so the difference below holds what the touch took off and not
    // that frame's time.
    const float timer = Score::ScoreTimer;
    BonusPickup* p = nullptr;
    switch (c.pickup) {
      case kWhite:
        p = Pickup<BonusWhite>();
        break;
      case kSlow:
        p = Pickup<BonusSlowdown>();
        break;
      case kDouble:
        p = Pickup<BonusX2>();
        break;
      case kBox:
        p = Pickup<BonusRewardBox>();
        break;
    }
    Touch(*p);
    EXPECT_EQ(Score::CurrentScore, c.points);
    EXPECT_FLOAT_EQ(timer - Score::ScoreTimer, c.seconds);
    EXPECT_EQ(Coin::combo, 3);  // the borrowed combo is given back
    EXPECT_FALSE(ComboColor::isCurrency);
    Clicer* first = rig.popups->Popups[0].get();
    ASSERT_NE(first, nullptr);
    // An empty popup text in the table means that no popup may start moving, as for the combo and
    // one-colour goals.
    EXPECT_EQ(first->move, *c.popup != '\0');
    if (*c.popup) {
      EXPECT_EQ(first->label->text, c.popup);
    }
    const int box = c.pickup == kBox ? 1 : 0;
    EXPECT_EQ(Menu::InGameRewardBoxRecived, box);
    EXPECT_EQ(engine::Prefs::GetInt("InGameRewardBoxRecived", 0), box);
    if (c.pickup != kBox) {
      EXPECT_EQ(BonusPanel::InGameBonusCount[static_cast<size_t>(c.pickup)], 1);
    }
    // The touched pickup is looked for one frame later, by which time it must have left the scene.
    runtime.Step();
    EXPECT_EQ(runtime.scene()->Find("Pickup"), nullptr);
  }
}

// The first touch uses up the tutorial flag: stock rises to 1 but no score is paid. The second is
// an ordinary pickup, paying 40 and taking the label straight from "0" to "2".
TEST_F(BonusTest, TheBonusTutorialsDoubleScorePaysNothing) {
  CallPurposeTutorial::BonusTutor = true;
  Launch(Score::kScore, 300);
  Touch(*Pickup<BonusX2>());
  EXPECT_FALSE(CallPurposeTutorial::BonusTutor);
  EXPECT_EQ(BonusPanel::InGameBonusCount[2], 1);
  EXPECT_EQ(rig.bonusCounts[2]->text, "0");  // its button is not refreshed
  EXPECT_EQ(Score::CurrentScore, 0);
  Touch(*Pickup<BonusX2>());
  EXPECT_EQ(rig.bonusCounts[2]->text, "2");
  EXPECT_EQ(Score::CurrentScore, 40);
}

TEST_F(BonusTest, WhiteBallCountsEveryColorInTheColorGoal) {
  BonusPanel::InGameBonusCount = {1, 0, 0};
  Launch(Score::kOneColor, 30);
  // The ball is red before it turns white, so the yellow and blue balls below match neither its
  // old colour nor its new one, yet all three count and none ends the run.
  Player::Pcollor = colors::kRed;
  rig.bonus->ActivateWB();
  for (int color : {colors::kRed, colors::kYellow, colors::kBlue}) {
    Coin* coin = runtime.scene()->CreateObject("Ball")->AddComponent<Coin>();
    coin->collor = color;
    coin->OnTriggerEnter(*rig.playerCollider);
  }
  EXPECT_EQ(Score::SameColor, 3);
  EXPECT_FALSE(Coin::isDeath);
}

}  // namespace
