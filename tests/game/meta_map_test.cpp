#include <climits>

#include "content/data/Rewards.h"
#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/RewardBox.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::Color;

struct MergeCase {
  int stored;    // -1: no key
  int frontier;  // MapManager::CurrentLevel before the merge
  int code;
  int expected;  // the stored code afterwards (-1: still no key)
  int frontierAfter;
};

class MergeTest : public MetaTest, public ::testing::WithParamInterface<MergeCase> {};

// Level 4 of the map; the merge runs from a run scene, after the menu has been unloaded.
TEST_P(MergeTest, ResultMergesIntoTheStoredCode) {
  const MergeCase c = GetParam();
  const std::string key = keys::RecivedStarsKey(4);
  if (c.stored >= 0) store().SetInt(key, c.stored);
  store().SetInt(keys::CurrentLevel, c.frontier);
  BootMenu();
  runtime.Boot(2);

  MapManager::ChangeLevelState(4, c.code);
  EXPECT_EQ(MapManager::OldReceivedStars, c.stored < 0 ? 0 : c.stored);
  EXPECT_EQ(store().GetInt(key, -1), c.expected);
  EXPECT_EQ(MapManager::CurrentLevel, c.frontierAfter);
  EXPECT_EQ(store().GetInt(keys::CurrentLevel, 1), c.frontierAfter);

  // Back on the map the level shows what was stored.
  runtime.Boot(1);
  EXPECT_EQ(level(4)->ReceivedStars, c.expected < 0 ? 0 : c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergeTest,
    ::testing::Values(MergeCase{0, 4, 7, 7, 5},    // three stars at the first attempt
                      MergeCase{-1, 4, 7, 7, 5},   // no key reads as never finished
                      MergeCase{5, 9, 4, 7, 9},    // crown kept while the stars improve
                      MergeCase{5, 9, 2, 5, 9},    // no better: nothing stored
                      MergeCase{7, 9, 1, 7, 9},    // a defeat never lowers a code
                      MergeCase{1, 9, 4, 4, 9},    // after a defeat the crown is gone
                      MergeCase{-1, 4, 1, 1, 4},   // a defeat on the frontier unlocks nothing
                      MergeCase{0, 6, 3, 3, 6},    // a star below the frontier moves nothing
                      MergeCase{2, 4, 2, 2, 5},    // the frontier moves on any star
                      MergeCase{42, 4, 4, 42, 5},  // a damaged code is left alone
                      MergeCase{5, 4, 7, 7, 5},    // a crowned result on a crowned code
                      MergeCase{0, 4, 9, 0, 4},    // codes outside 1..7 are no result
                      MergeCase{0, 4, 0, 0, 4}),
    [](const auto& info) {
      const MergeCase& c = info.param;
      return "Stored" + (c.stored < 0 ? std::string("None") : std::to_string(c.stored)) + "Code" +
             std::to_string(c.code) + "Frontier" + std::to_string(c.frontier);
    });

TEST_F(MetaTest, MergeUsesTheLevelNumberAndIgnoresPlacesOutsideTheList) {
  BootMenu();
  MapManager::levelSettingsStatic[3].LevelValue = 12;  // an entry that is not its place
  MapManager::ChangeLevelState(3, 3);
  EXPECT_EQ(store().GetInt("RecivedStars12", 0), 3);
  EXPECT_FALSE(store().HasKey("RecivedStars3"));

  for (int bad : {0, -1, 13, 500, INT_MAX}) {
    MapManager::CurrentLevel = bad;
    MapManager::ChangeLevelState(bad, 4);
    EXPECT_FALSE(store().HasKey(keys::RecivedStarsKey(bad))) << bad;
  }
}

struct ScrollCase {
  int frontier;
  int openedBoxes;
  float shift;
};

class ScrollTest : public MetaTest, public ::testing::WithParamInterface<ScrollCase> {};

// The test map has boxes below levels 6 and 11; each takes its slot, opened or not.
TEST_P(ScrollTest, MapScrollsToTheFrontier) {
  const ScrollCase c = GetParam();
  store().SetInt(keys::CurrentLevel, c.frontier);
  for (int b = 1; b <= c.openedBoxes; ++b) store().SetInt(keys::CollectedKey(b), 1);
  store().SetInt(keys::FirstLaunch, 1);
  BootMenu();
  EXPECT_EQ(map()->CollectedBoxes, c.openedBoxes);
  EXPECT_FLOAT_EQ(map()->Scroller->contentOffset.y, -c.shift);
  EXPECT_TRUE(map()->FrontierVisible());
}

INSTANTIATE_TEST_SUITE_P(Layout, ScrollTest,
                         ::testing::Values(ScrollCase{10, 0, 2400}, ScrollCase{10, 1, 2400},
                                           ScrollCase{3, 0, 0}, ScrollCase{4, 0, 300},
                                           ScrollCase{11, 1, 3000}, ScrollCase{11, 2, 3000}),
                         [](const auto& info) {
                           return "Frontier" + std::to_string(info.param.frontier) + "Opened" +
                                  std::to_string(info.param.openedBoxes);
                         });

// The game's own map: whatever the frontier and whichever boxes were opened, the map opens with
// the frontier's button in view.
TEST_F(MetaTest, GameMapOpensWithTheFrontierInView) {
  levels = GameLevels();
  const int count = static_cast<int>(levels.size());
  const int boxes = static_cast<int>(GameRewards().boxes.size());
  store().SetInt(keys::FirstLaunch, 1);
  for (const int pattern : {0, 1, 2, 3}) {  // none, all, odd and even boxes opened
    for (int b = 1; b <= boxes; ++b)
      store().SetInt(keys::CollectedKey(b),
                     pattern == 1 || (pattern == 2 && b % 2 == 1) || (pattern == 3 && b % 2 == 0));
    for (int frontier = 1; frontier <= count; ++frontier) {
      store().SetInt(keys::CurrentLevel, frontier);
      BootMenu();
      EXPECT_TRUE(map()->FrontierVisible()) << "frontier " << frontier << ", pattern " << pattern;
    }
  }
}

TEST_F(MetaTest, FeatureEntriesUnlockAtThreeAndSixAndAnimateOnce) {
  struct Visit {
    int frontier;
    bool skins, endless;
    bool skinPlays, endlessPlays;
  };
  // One player's progress: the first visit at each frontier plays the entry's clip.
  const Visit visits[] = {{2, false, false, false, false},
                          {3, true, false, true, false},
                          {4, true, false, false, false},
                          {6, true, true, false, true},
                          {7, true, true, false, false}};
  store().SetInt(keys::FirstLaunch, 1);
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.frontier);
    store().SetInt(keys::CurrentLevel, v.frontier);
    BootMenu();
    MapManager* m = map();
    EXPECT_EQ(m->SkinsButton->activeSelf(), v.skins);
    EXPECT_EQ(m->DailyRewardButtonObject->activeSelf(), v.skins);
    EXPECT_EQ(m->AdsRewardBoxObject->activeSelf(), v.skins);
    EXPECT_EQ(m->EndlessRun->activeSelf(), v.endless);
    EXPECT_EQ(m->SkinButtonAnim->IsPlaying("SkinButton"), v.skinPlays);
    EXPECT_EQ(m->EndlessRunButtonAnim->IsPlaying("EndlessButton"), v.endlessPlays);
  }
  EXPECT_EQ(store().GetInt(keys::SkinButtonFirstActive, 0), 1);
  EXPECT_EQ(store().GetInt(keys::EnlessRunButtonFirstActive, 0), 1);
}

TEST_F(MetaTest, ButtonsShowTheFrontierAndEachStoredResult) {
  store().SetInt(keys::FirstLaunch, 1);
  store().SetInt(keys::CurrentLevel, 5);  // level 5 is hard
  store().SetInt(keys::RecivedStarsKey(1), 7);
  store().SetInt(keys::RecivedStarsKey(2), 6);
  store().SetInt(keys::RecivedStarsKey(3), 3);
  store().SetInt(keys::RecivedStarsKey(4), 1);
  BootMenu();

  struct Expect {
    int n, stars;
    bool crown;
  };
  for (const Expect e :
       {Expect{1, 3, true}, Expect{2, 2, true}, Expect{3, 2, false}, Expect{4, 0, false}}) {
    SCOPED_TRACE(e.n);
    LevelSettings* l = level(e.n);
    EXPECT_TRUE(l->LevelButton->activeSelf());
    EXPECT_EQ(l->LevelCircle->color, Color(1, 1, 1));
    EXPECT_EQ(l->LevelText->text, std::to_string(e.n));
    EXPECT_FALSE(shown(l->LockImage.get()));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(l->star[i].get()), i < e.stars);
    EXPECT_EQ(shown(l->crown.get()), e.crown);
  }

  LevelSettings* frontier = level(5);
  EXPECT_TRUE(frontier->LevelButton->activeSelf());
  EXPECT_EQ(frontier->LevelCircle->color, Color(1, 0, 0));
  EXPECT_EQ(frontier->LockImage->color, Color(1, 1, 1));
  EXPECT_TRUE(shown(frontier->LockImage.get())) << "a hard level keeps its icon";
  EXPECT_EQ(frontier->LevelText->text, "") << "hard levels carry no number";
  EXPECT_TRUE(frontier->LevelAnim->isPlaying());
  EXPECT_FALSE(level(6)->LevelButton->activeSelf());
  EXPECT_FALSE(level(4)->LevelAnim->isPlaying());

  // A normal frontier is yellow, numbered and unlocked.
  store().SetInt(keys::CurrentLevel, 6);
  BootMenu();
  EXPECT_EQ(level(6)->LevelCircle->color, Color(1, 1, 0));
  EXPECT_EQ(level(6)->LevelText->text, "6");
  EXPECT_FALSE(shown(level(6)->LockImage.get()));
}

TEST_F(MetaTest, DamagedStoreValuesNeverBreakTheMap) {
  struct Damage {
    const char* what;
    std::function<void(engine::ProgressStore&)> write;
  };
  const Damage cases[] = {
      {"huge frontier", [](auto& s) { s.SetInt(keys::CurrentLevel, 10000); }},
      {"largest frontier", [](auto& s) { s.SetInt(keys::CurrentLevel, INT_MAX); }},
      {"negative frontier", [](auto& s) { s.SetInt(keys::CurrentLevel, -5); }},
      {"frontier zero", [](auto& s) { s.SetInt(keys::CurrentLevel, 0); }},
      {"frontier of the wrong type", [](auto& s) { s.SetFloat(keys::CurrentLevel, 4.5f); }},
      {"star code 42", [](auto& s) { s.SetInt(keys::RecivedStarsKey(2), 42); }},
      {"negative star code", [](auto& s) { s.SetInt(keys::RecivedStarsKey(2), -3); }},
      {"negative counts",
       [](auto& s) {
         s.SetInt(keys::TotalLives, -4);
         s.SetInt(keys::WBonusCount, -2);
         s.SetInt(keys::AdsRewardBoxCount, -1);
         s.SetInt(keys::CollectedKey(1), 7);
       }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    MapManager::CurrentLevel = 1;
    store().SetInt(keys::FirstLaunch, 1);
    d.write(store());
    BootMenu();
    ASSERT_EQ(activeScene(), 1);
    level(2)->CallLevelPanel();
    panel()->OneMoreBonus(0);
    panel()->OneLessBonus(0);
    runtime.RunSeconds(1);
  }
  // Values are taken as they are read.
  EXPECT_EQ(Menu::TotalLives, -4);
  EXPECT_EQ(menu()->TxtLives[0]->text, "-4");
  EXPECT_EQ(map()->CollectedBoxes, 0);
}

TEST_F(MetaTest, AFrontierPastTheLastLevelShowsTheTopOfTheMap) {
  store().SetInt(keys::FirstLaunch, 1);
  store().SetInt(keys::CurrentLevel, 10000);
  BootMenu();
  const engine::ScrollView* scroll = map()->Scroller.get();
  const float view = scroll->GetComponent<engine::RectTransform>()->rect().height;
  EXPECT_FLOAT_EQ(scroll->contentOffset.y, -(scroll->contentSize.y - view));
  for (int n = 1; n <= 12; ++n) EXPECT_FALSE(level(n)->LevelAnim->isPlaying());
  // The top says the map ends there, and what goes on: the endless run.
  engine::GameObject* end = engine::SceneManager::GetActiveScene()->Find("MapEnd");
  ASSERT_NE(end, nullptr);
  engine::UiNode node, viewNode;
  ASSERT_TRUE(engine::PlaceWidget(*end, node));
  ASSERT_TRUE(engine::PlaceWidget(*scroll->gameObject(), viewNode));
  EXPECT_TRUE(node.Visible(node.rect.center()));
  EXPECT_GE(node.rect.y, viewNode.rect.y);
  EXPECT_LE(node.rect.yMax(), viewNode.rect.yMax());
  std::string words;
  for (const engine::Text* t : end->GetComponentsInChildren<engine::Text>()) words += t->text + " ";
  EXPECT_EQ(words, "The end of the map The endless run goes on: tap Endless ");
  engine::UiNode last;
  ASSERT_TRUE(engine::PlaceWidget(*level(12)->gameObject(), last));
  EXPECT_GT(node.rect.y, last.rect.yMax());
}

TEST_F(MetaTest, StarCodeOutsideTheTableShowsNothingAndLeavesThePanelAlone) {
  store().SetInt(keys::FirstLaunch, 1);
  store().SetInt(keys::CurrentLevel, 4);
  store().SetInt(keys::RecivedStarsKey(2), 42);
  BootMenu();
  LevelSettings* l = level(2);
  EXPECT_TRUE(l->LevelButton->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown(l->star[i].get()));
  EXPECT_FALSE(shown(l->crown.get()));
  level(1)->CallLevelPanel();  // code 0: every star dark
  panel()->Star[0]->color = Color(0.3f, 0.3f, 0.3f);
  l->CallLevelPanel();
  EXPECT_EQ(panel()->Star[0]->color, Color(0.3f, 0.3f, 0.3f));
}

TEST_F(MetaTest, FreshInstallGrantsSkinZeroAndLaunchesTheTutorialEveryVisit) {
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    BootMenu();
    EXPECT_EQ(store().GetInt(keys::AvalibleSkinKey(0), 0), 1);
    EXPECT_EQ(store().GetInt(keys::TotalReceivedSkins, 0), 1);
    runtime.RunSeconds(0.3);
    EXPECT_EQ(activeScene(), 1);
    runtime.RunSeconds(0.2);
    EXPECT_EQ(activeScene(), 2);
    EXPECT_EQ(Score::CurrentLevel, 1);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "TutoroalStarted");
  }
  // Once the first tutorial run has finished, the map stays.
  store().SetInt(keys::FirstLaunch, 1);
  BootMenu();
  runtime.RunSeconds(1);
  EXPECT_EQ(activeScene(), 1);
}

}  // namespace

// The player's finger and the mouse wheel move the real map: a drag on its empty ground or on a
// level's button scrolls it (the button does not open), a quick drag flings on, and the wheel
// steps it; finished levels below the frontier can be reached again.
TEST_F(MetaTest, DragsFlingsAndTheWheelScrollTheMap) {
  levels = GameLevels();
  store().SetInt(keys::FirstLaunch, 1);
  store().SetInt(keys::CurrentLevel, 12);
  for (int n = 1; n < 12; ++n) store().SetInt(keys::RecivedStarsKey(n), 4);  // finished
  engine::UiEventSystem::Install();
  BootMenu();
  engine::ScrollView* view = map()->Scroller.get();
  ASSERT_NE(view, nullptr);
  const engine::CanvasViewport screen = engine::CanvasViewport::Current();
  auto drag = [&](engine::Vector2 from, float dy, int frames, int hold) {
    engine::Input::SetPointerPosition(screen.ToScreen(from));
    engine::Input::SetMouseButton(0, true);
    runtime.Step();
    for (int i = 1; i <= frames; ++i) {
      engine::Input::SetPointerPosition(
          screen.ToScreen({from.x, from.y + dy * static_cast<float>(i) / frames}));
      runtime.Step();
    }
    for (int i = 0; i < hold; ++i) runtime.Step();
    engine::Input::SetMouseButton(0, false);
    runtime.Step();
  };
  auto offset = [&] { return view->contentOffset.y; };

  // Empty ground between the buttons: down the map by 400 (the content follows the finger).
  const float start = offset();
  ASSERT_LT(start, -1000);
  drag({100, 1000}, 400, 20, 10);
  EXPECT_NEAR(offset(), start + 400, 1);

  // On a level's button: the map moves and the level panel stays shut.
  engine::UiNode button;
  ASSERT_TRUE(engine::PlaceWidget(*level(11)->LevelButton, button));
  const float before = offset();
  drag(button.rect.center(), -300, 15, 10);
  EXPECT_NEAR(offset(), before - 300, 1);
  EXPECT_FALSE(panel()->transform()->Find("Window")->gameObject()->activeSelf());

  // A quick drag let go while moving flings on.
  const float flung = offset();
  drag({100, 900}, 300, 5, 0);
  runtime.RunSeconds(1);
  EXPECT_GT(offset(), flung + 400);

  // The wheel: a notch towards the player scrolls down the map, towards level 1.
  const float wheel = offset();
  engine::Input::SetPointerPosition(screen.ToScreen({540, 960}));
  engine::Input::AddScroll({0, -1});
  runtime.Step();
  EXPECT_GT(offset(), wheel + 50);
  // Enough notches bring level 1 into view and stop at the map's end.
  for (int i = 0; i < 200; ++i) {
    engine::Input::AddScroll({0, -1});
    runtime.Step();
  }
  EXPECT_FLOAT_EQ(offset(), 0);
  engine::UiNode first, mapNode;
  ASSERT_TRUE(engine::PlaceWidget(*level(1)->LevelButton, first));
  ASSERT_TRUE(engine::PlaceWidget(*view->gameObject(), mapNode));
  EXPECT_GE(first.rect.y, mapNode.rect.y);
}
