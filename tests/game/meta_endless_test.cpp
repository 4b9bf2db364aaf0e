/*
 * Follows the endless run from the menu's side: milestones that grant skins against the best
 * score, the accent on its entry, and the launch of the run. Stored values go in before the menu
 * boots, because the panel settles its rewards in the menu's first frame. Results are then read
 * from the panel's widgets, the store, the analytics events and the statics that the run scene
 * takes over.
 */
#include <array>
#include <variant>
#include <vector>

#include "engine/anim/Animation.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Score.h"
#include "game/meta/EndlessRun.h"
#include "game/meta/Keys.h"
#include "game/meta/SkinController.h"
#include "game/track/LevelManager.h"
#include "tests/game/MetaFixture.h"

namespace {

class EndlessTest : public MetaTest {
 protected:
  // FirstLaunch 1 keeps the tutorial from replacing the menu, and frontier 7 is past level 6,
  // where the endless entry unlocks. One owned skin with a count of 1 is the base that later
  // totals build on.
  void SetUp() override {
    MetaTest::SetUp();
    store().SetInt(keys::FirstLaunch, 1);
    store().SetInt(keys::CurrentLevel, 7);
    store().SetInt(keys::AvalibleSkinKey(0), 1);
    store().SetInt(keys::TotalReceivedSkins, 1);
  }
  // Searches the active scene on each call, so fetch the panel again after a scene load instead of
  // keeping the old pointer.
  EndlessRun* endless() const {
    return engine::SceneManager::GetActiveScene()->Find("EndlessPanel")->GetComponent<EndlessRun>();
  }
  engine::Button* entry() const { return map()->EndlessRun->GetComponent<engine::Button>(); }
  // Loads the menu and, before its first frame, gives the panel milestones 1000, 2000 and 5000
  // granting skins 4, 7 and 9.
  void BootWithThreeMilestones() {
    runtime.Boot(1);
    EndlessRun* e = endless();
    // ScoreNeed and Skin are parallel lists: entry i of one belongs to entry i of the other, and
    // RewardText needs a text for each. They must be in place before the step below, which hands
    // out the rewards.
    e->ScoreNeed = {1000, 2000, 5000};
    e->Skin = {4, 7, 9};
    e->RewardText.resize(3);
    runtime.Step();
  }
  // Collects the values of the grant events in the order they were sent. They are milestone
  // places, not skin numbers: skins 4 and 7 are reported as 0 and 1.
  std::vector<int> grantEvents() const {
    std::vector<int> out;
    for (const auto& ev : analytics.events)
      if (ev.name == "EndlessRunSkinReceived" && ev.parameters.size() == 1 &&
          ev.parameters[0].key == "ReceivedSkin")
        out.push_back(std::get<int32_t>(ev.parameters[0].value));
    return out;
  }
};

TEST_F(EndlessTest, ReachedMilestonesGrantTheirSkinsOnceAndShowProgress) {
  store().SetInt(keys::HighScore, 2500);
  BootWithThreeMilestones();
  EndlessRun* e = endless();
  // With a best score of 2500 the shown progress stops at the milestone, so 2500 against 1000
  // reads "1000/1000"; the third bar is 2500 / 5000 = 0.5 full.
  const char* texts[] = {"1000/1000", "2000/2000", "2500/5000"};
  const float fills[] = {1, 1, 0.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(e->RewardText[i]->text, texts[i]);
    EXPECT_FLOAT_EQ(e->RewardFill[i]->fillAmount(), fills[i]);
    EXPECT_EQ(e->Recieved[i]->gameObject()->activeSelf(), i < 2);
    EXPECT_EQ(store().GetInt(keys::RewardReceivedKey(i), 0), i < 2 ? 1 : 0);
  }
  for (int skin : {4, 7}) EXPECT_TRUE(SkinController::IsOwned(skin));
  EXPECT_FALSE(SkinController::IsOwned(9));
  // One skin from SetUp plus the two granted here.
  EXPECT_EQ(store().GetInt(keys::TotalReceivedSkins, 0), 3);
  EXPECT_EQ(store().GetInt(keys::NewSkinReceived, 0), 1);
  EXPECT_TRUE(e->NewSkin->gameObject()->activeSelf());
  EXPECT_EQ(grantEvents(), (std::vector<int>{0, 1}));
  EXPECT_EQ(EndlessRun::GrantedThisMenu, (std::vector<int>{0, 1}));

  // The menu again with the same best score: nothing more.
  engine::SceneManager::LoadScene(1);
  // Two steps: the requested scene change needs one, and the new menu needs a frame of its own
  // before its rewards can be judged.
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(grantEvents().size(), 2u);
  EXPECT_TRUE(EndlessRun::GrantedThisMenu.empty());
  EXPECT_EQ(SkinController::TotalReceivedSkins, 3);
}

TEST_F(EndlessTest, AMilestoneSkinAlreadyBoughtKeepsTheCount) {
  store().SetInt(keys::HighScore, 1000);
  store().SetInt(keys::AvalibleSkinKey(4), 1);
  // Skins 0 and 4. The milestone is still marked as received and announced, but the count must not
  // go to 3 for a skin already owned.
  store().SetInt(keys::TotalReceivedSkins, 2);
  BootWithThreeMilestones();
  EXPECT_TRUE(SkinController::IsOwned(4));
  EXPECT_EQ(SkinController::TotalReceivedSkins, 2);
  EXPECT_TRUE(endless()->NewSkin->gameObject()->activeSelf());
  EXPECT_EQ(store().GetInt(keys::RewardReceivedKey(0), 0), 1);
}

TEST_F(EndlessTest, NoBestScoreLeavesEveryBarEmpty) {
  store().SetInt(keys::HighScore, 0);
  BootMenu();
  for (const auto& fill : endless()->RewardFill) EXPECT_EQ(fill->fillAmount(), 0.0f);
  EXPECT_TRUE(grantEvents().empty());
}

TEST_F(EndlessTest, TheAccentStaysUntilTheFirstPress) {
  BootMenu();
  EXPECT_TRUE(endless()->Accent->activeSelf());
  entry()->Click();
  EXPECT_FALSE(endless()->Accent->activeSelf());
  // Despite its name, a 1 under this key means that the entry has been pressed.
  EXPECT_EQ(store().GetInt(keys::ItsNewForPlayer, 0), 1);
  engine::SceneManager::LoadScene(1);
  runtime.Step();
  runtime.Step();
  EXPECT_FALSE(endless()->Accent->activeSelf());
}

// Whatever the last level rode on (level 40's moving-only road, a colour level's one-colour
// transitions), the endless run takes the ordinary road, with its own colours and bonuses.
TEST_F(EndlessTest, StartRunLaunchesSceneFiveOnTheOrdinaryRoad) {
  // A single bonus in stock, so one press of OneMoreBonus(0) empties the stock and disables the
  // More button.
  store().SetInt(keys::WBonusCount, 1);
  BootMenu();
  level(3)->LoadLevel();  // a colour level
  runtime.Step();
  // Both track flags are statics that outlive a scene load. They are made true here and below so
  // that the false values after StartRun show it clearing them.
  EXPECT_TRUE(LevelManager::isOneColor);
  engine::SceneManager::LoadScene(1);
  runtime.Step();
  runtime.Step();
  LevelManager::isOnlyMooving = true;  // as level 40 leaves it

  entry()->Click();
  EndlessRun* e = endless();
  e->OneMoreBonus(0);
  EXPECT_EQ(e->UsedBonusCountText[0]->text, "1");
  EXPECT_EQ(e->TotalBonusCountText[0]->text, "0");
  EXPECT_FALSE(e->MoreButton[0]->interactable);
  EXPECT_TRUE(e->LessButton[0]->interactable);
  // Copied before the run starts, to compare the colours on the panel with those handed to the
  // game.
  const std::array<int, 3> colors = e->Colors;
  e->StartRun();
  EXPECT_EQ(Score::LevelPurpose, Score::kEndless);
  EXPECT_EQ(Moving::StartSpeed, 8.0f);
  EXPECT_EQ(Game::UsedColors, (std::vector<int>{colors[0], colors[1], colors[2]}));
  EXPECT_GE(Game::ClipValue, 0);
  EXPECT_LE(Game::ClipValue, 2);
  EXPECT_FALSE(LevelManager::isOnlyMooving);
  EXPECT_FALSE(LevelManager::isOneColor);
  EXPECT_EQ(BonusPanel::InGameBonusCount, (std::array<int, 3>{1, 0, 0}));
  // The fallback -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().GetInt(keys::WBonusCount, -1), 0);
  EXPECT_TRUE(store().HasKey(keys::MusicTime));
  EXPECT_EQ(analytics.events.back().name, "EndlessRunStarted");
  runtime.Step();
  EXPECT_EQ(activeScene(), 5);
}

TEST_F(EndlessTest, TheBackgroundClipIsDrawnEvenly) {
  BootMenu();
  int seen[3] = {};
  // No frame runs between the calls, so the menu stays active and endless() keeps finding its
  // panel. An even draw gives about 100 of each clip with a deviation near 8, so the limit of 70
  // leaves room for chance yet catches a clip that is clearly favoured.
  for (int i = 0; i < 300; ++i) {
    endless()->StartRun();
    // Asserted rather than expected, because the value indexes seen on the next lines.
    ASSERT_GE(Game::ClipValue, 0);
    ASSERT_LE(Game::ClipValue, 2);
    ++seen[Game::ClipValue];
  }
  for (int n : seen) EXPECT_GT(n, 70);
}

}  // namespace
