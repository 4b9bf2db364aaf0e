// Death, revive and lives in the real run scene: the death panel's buttons, the rising price,
// the advert revive before the first revive only, the lives panel when short, the timer goal's
// restart, level 1's own restart, the result control and the run's currency banked once.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/meta/Menu.h"
#include "tests/engine/EngineFixture.h"

namespace {

class ReviveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    RegisterScenes();
    Menu::TotalLives = 5;
    Score::CurrentLevel = 7;
    Score::LevelPurpose = Score::kScore;
    Score::RequiredScore = 100000;
    Moving::StartSpeed = 8;
    Game::UsedColors = {0, 1, 2};
  }

  void Start(int purpose = Score::kScore, int required = 100000) {
    Score::LevelPurpose = purpose;
    Score::RequiredScore = required;
    runtime.Boot(2);
    runtime.Step();
  }

  engine::GameObject* Find(const char* name) { return runtime.scene()->Find(name); }
  void Press(const char* name) {
    engine::GameObject* go = Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::Button>()->Click();
  }
  std::string Label(const char* name) { return Find(name)->GetComponent<engine::Text>()->text; }
  bool Shown(const char* name) { return Find(name)->activeInHierarchy(); }

  // Whether a popup over the ball shows this text.
  bool Said(const std::string& text) {
    std::vector<engine::Text*> texts;
    runtime.scene()->ForEachRoot([&](engine::GameObject* r) { r->GetComponentsInChildren(texts); });
    for (const engine::Text* t : texts)
      if (t->text == text && t->gameObject()->activeInHierarchy()) return true;
    return false;
  }

  // A ball of another colour than the player's touches the player.
  void Die() {
    engine::GameObject* player = runtime.scene()->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    Coin* coin = runtime.scene()->CreateObject("Killer")->AddComponent<Coin>();
    coin->collor = Player::Pcollor == 0 ? 1 : 0;
    coin->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    ASSERT_TRUE(Coin::isDeath);
  }

  void DieAndWaitForThePanel() {
    Die();
    runtime.RunSeconds(1.1);
    ASSERT_TRUE(Shown("DeathPanel"));
  }

  float LivesPanelScale() { return Find("LivesPanel")->transform()->localScale.x; }
};

TEST_F(ReviveTest, LivesRevivesCostOneThenTwoAndTheAdvertGoesAfterTheFirst) {
  Start();
  DieAndWaitForThePanel();
  EXPECT_TRUE(Shown("ReviveAd"));
  EXPECT_EQ(Label("LivesPrice"), "1/5");
  EXPECT_EQ(Label("LivesCaption"), "cost / lives");
  EXPECT_EQ(Label("Lives"), "5");
  engine::UiNode lives, advert;
  ASSERT_TRUE(engine::PlaceWidget(*Find("ReviveLives"), lives));
  ASSERT_TRUE(engine::PlaceWidget(*Find("ReviveAd"), advert));
  EXPECT_LT(lives.rect.xMax(), advert.rect.x);  // side by side
  // Nobody steers: keep the road's balls from ending the ramp, whatever the road drawn.
  runtime.scene()->FindWithTag("Player")->GetComponent<engine::Collider>()->SetEnabled(false);
  Press("ReviveLives");
  EXPECT_EQ(Menu::TotalLives, 4);
  EXPECT_EQ(engine::Prefs::GetInt("TotalLives", 0), 4);
  EXPECT_EQ(Label("LivesPrice"), "4/2");
  EXPECT_EQ(Label("LivesCaption"), "lives / cost");
  EXPECT_EQ(Label("Lives"), "4");  // the panel's wallet header follows the payment
  EXPECT_FALSE(Shown("DeathPanel"));
  EXPECT_FALSE(Coin::isDeath);
  EXPECT_EQ(Label("Countdown"), "3");
  // The white ball matches every ball, so whatever the road holds the ramp runs to its end.
  const int color = Player::Pcollor;
  Player::Pcollor = colors::kWhite;
  runtime.RunSeconds(3.2);
  EXPECT_FALSE(Find("Countdown")->GetComponent<engine::Text>()->enabled());
  runtime.RunSeconds(2.6);  // the ramp is back at speed
  EXPECT_GE(Moving::ridespeed, 7.9f);
  Player::Pcollor = color;

  DieAndWaitForThePanel();
  EXPECT_FALSE(Shown("ReviveAd"));
  EXPECT_FLOAT_EQ(Find("ReviveLives")->transform()->position().x, 0);
  // Alone in the middle of the screen.
  engine::UiNode placed;
  ASSERT_TRUE(engine::PlaceWidget(*Find("ReviveLives"), placed));
  EXPECT_NEAR(placed.rect.center().x, engine::kCanvasWidth / 2, 0.5f);
  Press("ReviveLives");
  EXPECT_EQ(Menu::TotalLives, 2);
  EXPECT_EQ(Label("LivesPrice"), "2/4");
  EXPECT_EQ(Label("Lives"), "2");
  EXPECT_EQ(Game::ReviveCost, 4);
}

TEST_F(ReviveTest, ShortOfLivesOpensTheLivesPanelAndBuyingLetsTheRevivePass) {
  Menu::TotalLives = 2;
  Start();
  DieAndWaitForThePanel();
  Press("ReviveLives");
  ASSERT_EQ(Menu::TotalLives, 1);
  runtime.RunSeconds(6);
  DieAndWaitForThePanel();
  EXPECT_FLOAT_EQ(LivesPanelScale(), 0);
  Press("ReviveLives");  // price 2, 1 life
  runtime.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(LivesPanelScale(), 1);
  EXPECT_EQ(Menu::TotalLives, 1);
  EXPECT_EQ(Label("Lives"), "1");
  EXPECT_TRUE(Coin::isDeath);
  EXPECT_TRUE(Shown("DeathPanel"));
  Press("LivesPanelClose");
  runtime.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(LivesPanelScale(), 0);

  // Three lives bought in the shop, then the lives button again.
  Menu::TotalLives += 3;
  Game::game->UpdateValues();
  Press("ReviveLives");
  EXPECT_EQ(Menu::TotalLives, 2);
  EXPECT_EQ(Label("LivesPrice"), "2/4");
  EXPECT_FALSE(Coin::isDeath);
}

TEST_F(ReviveTest, AnAdvertReviveTakesNoLifeAndTheNextCostsTwo) {
  Start();
  DieAndWaitForThePanel();
  Game::game->RewiveAd();  // what the advert controller calls when the video was watched
  EXPECT_EQ(Menu::TotalLives, 5);
  EXPECT_EQ(Label("LivesPrice"), "5/2");
  runtime.RunSeconds(6);
  DieAndWaitForThePanel();
  EXPECT_FALSE(Shown("ReviveAd"));
  Press("ReviveLives");
  EXPECT_EQ(Menu::TotalLives, 3);
}

TEST_F(ReviveTest, EveryReviveRestartsTheGoalTimer) {
  Start(Score::kTimer, 60);
  DieAndWaitForThePanel();
  const float left = Score::ScoreTimer;
  runtime.RunSeconds(2);
  EXPECT_NEAR(Score::ScoreTimer, left - 2, 0.05f);  // the countdown runs on behind the panel
  Score::ScoreTimer = 25;
  runtime.RunSeconds(2);
  EXPECT_FALSE(Score::StarReceived[0]);  // the ticker ended with the death
  Press("ReviveLives");
  runtime.RunSeconds(1.1);
  EXPECT_TRUE(Score::StarReceived[0]);
}

// Every goal kind: the ball is gone at once and the panel comes a second later.
class DeathReasonTest : public ReviveTest,
                        public testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(DeathReasonTest, SaysWhyBeforeTheDeathPanelOpens) {
  Score::CurrentLevel = GetParam()[0];
  Start(GetParam()[1]);
  Die();
  runtime.Step();
  EXPECT_TRUE(Said("Wrong colour!"));
  EXPECT_FALSE(Shown("DeathPanel"));
  runtime.RunSeconds(1.1);
  EXPECT_TRUE(Shown("DeathPanel"));
}

INSTANTIATE_TEST_SUITE_P(LevelAndGoal, DeathReasonTest,
                         testing::Values(std::array<int, 2>{7, Score::kScore},
                                         std::array<int, 2>{9, Score::kCombo},
                                         std::array<int, 2>{12, Score::kOneColor},
                                         std::array<int, 2>{25, Score::kTimer}));

TEST_F(ReviveTest, LevelOneRestartsWithoutADeathPanel) {
  Score::CurrentLevel = 1;
  Start();
  Die();
  runtime.Step();
  EXPECT_TRUE(Said("Wrong colour!"));  // the level restarts with no panel to say why
  for (int i = 0; i < 114; ++i) {
    runtime.Step();
    ASSERT_FALSE(Shown("DeathPanel"));
  }
  runtime.RunSeconds(0.2);
  EXPECT_FALSE(Coin::isDeath);
  EXPECT_EQ(Find("Killer"), nullptr);  // a fresh scene
  EXPECT_EQ(runtime.scene()->buildIndex(), 2);
}

TEST_F(ReviveTest, EndingTheLevelFromTheDeathPanelShowsTheResult) {
  Start(Score::kScore, 300);
  Score::CurrentScore = 160;
  Score::UpdateScore();
  DieAndWaitForThePanel();
  Press("EndLevel");
  EXPECT_FALSE(Shown("DeathPanel"));
  EXPECT_TRUE(Shown("ResultPanel"));
  EXPECT_FALSE(Shown("GameStats"));
  EXPECT_EQ(Label("Verdict"), "Victory!");
  EXPECT_EQ(Score::LastRecordedCode, 5);
}

// A death during the win's roll-out, or a combo-goal miss whose death routine is still waiting
// when the win comes, never opens the death panel over the result (nor restarts level 1).
TEST_F(ReviveTest, AWinInTheMeantimeSkipsTheDeathPanel) {
  struct Case {
    const char* name;
    int level, purpose;
    bool missFirst;
  } const cases[] = {
      {"death in the roll-out", 7, Score::kScore, false},
      {"level 1 death in the roll-out", 1, Score::kScore, false},
      {"combo miss, then the win", 7, Score::kCombo, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Score::CurrentLevel = c.level;
    Start(c.purpose, 10);
    if (c.missFirst) {
      engine::GameObject* miss = runtime.scene()->CreateObject("MissLine");
      miss->tag = "Miss";
      engine::Collider* line = miss->AddComponent<engine::BoxCollider>();
      Coin* coin = runtime.scene()->CreateObject("Missed")->AddComponent<Coin>();
      coin->collor = Player::Pcollor;
      coin->CanTachIt = true;
      coin->OnTriggerEnter(*line);
      ASSERT_TRUE(Coin::isDeath);
      runtime.RunSeconds(1.5);
    }
    Coin::combo = 10;
    Score::CurrentScore = 10;
    Score::UpdateScore();  // the third star: the win starts
    runtime.Step();
    ASSERT_FALSE(Score::Victory);  // turned into the result routine this frame
    if (!c.missFirst) Die();
    for (int i = 0; i < 360; ++i) {
      runtime.Step();
      ASSERT_FALSE(Shown("DeathPanel")) << "frame " << i;
    }
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_EQ(Label("Verdict"), "Victory!");
    EXPECT_EQ(runtime.scene()->buildIndex(), 2);
    Coin::isDeath = false;
    Game::ReviveCost = 0;
  }
}

// The player's finger, through the UI event system: every control answers where it is drawn.
TEST_F(ReviveTest, FingersReviveEndTheLevelAndReplay) {
  engine::UiEventSystem::Install();
  auto tap = [this](const char* name) { ASSERT_TRUE(TapWidget(runtime, *Find(name))) << name; };
  Start(Score::kScore, 300);
  DieAndWaitForThePanel();
  tap("ReviveLives");
  EXPECT_FALSE(Coin::isDeath);
  EXPECT_EQ(Menu::TotalLives, 4);
  runtime.RunSeconds(6);
  DieAndWaitForThePanel();
  tap("EndLevel");
  EXPECT_TRUE(Shown("ResultPanel"));
  runtime.RunSeconds(3);
  tap("Replay");
  EXPECT_EQ(Find("Killer"), nullptr);  // a fresh run of the same scene
  EXPECT_EQ(runtime.scene()->buildIndex(), 2);
  EXPECT_FALSE(Shown("ResultPanel"));
}

TEST_F(ReviveTest, TheRunsCurrencyIsBankedOnceWhateverIsPressed) {
  Menu::TotalCurrency = 10;
  Start();
  Score::CoinValue = 7;
  Game::game->Replay(2);
  Game::game->BackToMenu();
  Game::game->Replay(2);
  EXPECT_EQ(Menu::TotalCurrency, 17);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCurrency", 0), 17);
}

TEST_F(ReviveTest, AFullWalletBanksARunAndStaysFull) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Menu::TotalCurrency = kMost - 3;
  Start();
  Score::CoinValue = 7;
  Game::game->BackToMenu();
  EXPECT_EQ(Menu::TotalCurrency, kMost);
  EXPECT_EQ(engine::Prefs::GetInt("TotalCurrency", 0), kMost);
}

}  // namespace
