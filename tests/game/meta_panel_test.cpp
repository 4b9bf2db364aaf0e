/*
 * Covers the panel that opens before a level: its goal texts, colours and contrast, the handing
 * out of bonuses, and the values it passes to the run. Opening a level copies its settings into
 * the shared panel, bonus presses move counts between Menu::TotalBonusCount and
 * LevelSettings::UsedBonusCount, and StartLevel writes the run's statics, saves the stock and
 * requests the scene. Changes to the levels list must come before BootMenu, while a LevelSettings
 * object can be changed on the live map.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::Color;

class PanelTest : public MetaTest {
 protected:
  // The frontier at 12 leaves the lower levels open, so the tests can show finished levels as well
  // as the frontier itself.
  void SetUp() override {
    MetaTest::SetUp();
    store().SetInt(keys::FirstLaunch, 1);
    store().SetInt(keys::CurrentLevel, 12);
  }
};

TEST_F(PanelTest, GoalTextsFollowTheGoalKind) {
  struct Case {
    int purpose, required;
    const char *title, *value;
  };
  // Timer goals are seconds shown as minutes and two-digit seconds: 90 is 1 minute and 30 left
  // over, "1:30", and 600 gives "10:00". The other kinds show the plain number.
  const Case cases[] = {
      {0, 300, "Score", "300"}, {1, 25, "Kombo", "25"},     {2, 30, "Color", "30"},
      {3, 90, "Timer", "1:30"}, {3, 600, "Timer", "10:00"}, {3, 45, "Timer", "0:45"},
      {3, 59, "Timer", "0:59"},
  };
  BootMenu();
  LevelSettings* l = level(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    l->LevelPurpose = c.purpose;
    l->RequiredScore = c.required;
    l->CallLevelPanel();
    EXPECT_EQ(panel()->GoalTitle->text, c.title);
    EXPECT_EQ(panel()->GoalValue->text, c.value);
    EXPECT_EQ(panel()->LevelValue->text, "2");
    EXPECT_EQ(panel()->levelsettings.get(), l);
  }
  EXPECT_EQ(panel()->GoalDescription->text,
            "Hold on until the timer ends. (Collect balls to reduce time)");
  // A goal kind outside 0..3 leaves the texts as they were.
  l->LevelPurpose = 4;
  // The new 5 must not appear: title and value stay those of the last table case, 59 seconds.
  l->RequiredScore = 5;
  l->CallLevelPanel();
  EXPECT_EQ(panel()->GoalTitle->text, "Timer");
  EXPECT_EQ(panel()->GoalValue->text, "0:59");
}

TEST_F(PanelTest, StarsAndDifficultyColors) {
  // Code 6 stands for two stars with a crown and code 2 for one star without, so two and one stars
  // turn gold below.
  store().SetInt(keys::RecivedStarsKey(3), 6);
  store().SetInt(keys::RecivedStarsKey(5), 2);
  BootMenu();
  // A finished level's stars are gold, as on the map.
  const Color gold(1.0f, 0.78f, 0.23f);
  level(3)->CallLevelPanel();
  EXPECT_EQ(panel()->Star[0]->color, gold);
  EXPECT_EQ(panel()->Star[1]->color, gold);
  EXPECT_EQ(panel()->Star[2]->color, Color::black());
  EXPECT_EQ(panel()->LevelFrame->color, Color(1, 1, 0));
  EXPECT_EQ(panel()->GoalTitleBack->color, Color(1, 0.85f, 0));
  EXPECT_EQ(panel()->GoalTitle->color, panel()->Ink);

  level(5)->CallLevelPanel();  // hard: deep reds under white words
  EXPECT_EQ(panel()->Star[0]->color, gold);
  EXPECT_EQ(panel()->Star[1]->color, Color::black());
  EXPECT_EQ(panel()->LevelCircle->color, Color(0.72f, 0.04f, 0.06f));
  EXPECT_EQ(panel()->DescriptionBack->color, Color(0.72f, 0.04f, 0.06f));
  EXPECT_EQ(panel()->GoalTitleBack->color, Color(0.5f, 0, 0.02f));
  EXPECT_EQ(panel()->LevelFrame->color, Color(1, 0, 0));
  for (const auto* text : {&panel()->LevelValue, &panel()->GoalTitle, &panel()->GoalDescription})
    EXPECT_EQ((*text)->color, Color::white());
  EXPECT_EQ(panel()->LevelValue->text, "5") << "the panel numbers hard levels too";

  // The panel is shared between levels, so opening a normal level has to undo the hard level's
  // white words.
  level(3)->CallLevelPanel();  // and back to dark words on light backs
  EXPECT_EQ(panel()->GoalValue->color, panel()->Ink);
}

// WCAG's relative luminance of a colour, and the contrast of two.
double Luminance(const Color& c) {
  // Undoes the sRGB curve, so a channel of 0.5 counts as about 0.214. The weights below add up to
  // 1, which puts black at 0 and white at 1. Alpha is ignored: blend a translucent colour first.
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The lighter colour goes on top whatever the argument order. Results run from 1 for equal colours
// to 1.05 / 0.05 = 21 for white and black.
double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Blends by the alpha of top and returns an opaque colour, so under must be opaque already. White
// at alpha 0.5 over black gives 0.5 in each channel.
Color Over(const Color& top, const Color& under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
          top.b * a + under.b * (1 - a), 1};
}

// What a text is drawn on: the images of its own object and of its ancestors, nearest on top,
// down to the first opaque one (a dark screen under them all).
Color Behind(const engine::GameObject& text) {
  // Filled from the text outwards. Images on sibling objects are not seen, so a backdrop counts
  // only if it sits on the text's own object or an ancestor.
  std::vector<Color> layers;
  for (const engine::Transform* t = text.transform(); t; t = t->parent()) {
    const auto* image = t->gameObject()->GetComponent<engine::Image>();
    if (!image || !image->enabled()) continue;
    layers.push_back(image->color);
    if (image->color.a >= 1) break;
  }
  Color seen = Color::black();
  // Painted from the farthest layer to the nearest, the reverse of how they were collected,
  // because each blend needs the finished colour beneath it.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) seen = Over(*it, seen);
  return seen;
}

TEST_F(PanelTest, EveryTextOfTheStartPanelStandsOutFromWhatIsBehindIt) {
  store().SetInt(keys::TotalCurrency, 1000);  // the bonus offers can be bought
  store().SetInt(keys::WBonusCount, 1);       // and one allocation row can move
  store().SetInt(keys::RecivedStarsKey(3), 6);
  store().SetInt(keys::RecivedStarsKey(5), 2);
  BootMenu();
  for (const int n : {3, 5, 12}) {  // finished, finished and hard, the frontier
    SCOPED_TRACE("level " + std::to_string(n));
    // Opened through the map button, as a player would; the wait lets the panel settle before
    // colours are read.
    level(n)->LevelButton->GetComponent<engine::Button>()->Click();
    runtime.RunSeconds(0.6);
    engine::GameObject* root = panel()->gameObject();
    // Counts the texts really compared, so that a panel whose texts were all skipped cannot pass.
    int measured = 0;
    for (const engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
      if (t->text.empty() || !t->gameObject()->activeInHierarchy()) continue;
      // A control that cannot be used is exempt, as for any inactive control.
      const engine::Button* control = nullptr;
      // Climbs from the text to the nearest button that holds it; control stays null for a text
      // outside any button.
      for (const engine::Transform* up = t->transform(); up && !control; up = up->parent())
        control = up->gameObject()->GetComponent<engine::Button>();
      if (control && !control->interactable) continue;
      const Color back = Behind(*t->gameObject());
      // 4.5 is WCAG's minimum for normal-sized text. The text colour is blended with its
      // background first, since it may be translucent itself.
      EXPECT_GE(Contrast(Over(t->color, back), back), 4.5)
          << '"' << t->text << "\" on " << back.r << "," << back.g << "," << back.b;
      ++measured;
    }
    EXPECT_GT(measured, 10);
    // Closes the panel before the next level's map button is pressed.
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
      if (b->gameObject()->name == "Close") b->Click();
    runtime.RunSeconds(0.6);
  }
}

TEST_F(PanelTest, AllocationButtonsMoveOneBonusAtATime) {
  store().SetInt(keys::WBonusCount, 1);
  store().SetInt(keys::SDBonusCount, 2);
  BootMenu();
  LevelPanel* p = panel();
  // A copy taken before the panel opens, because opening it already greys the buttons that cannot
  // be used.
  const Color normal = p->oldColor;
  const Color grey(0.5f, 0.5f, 0.5f);
  auto imageOf = [](const engine::Ref<engine::Button>& b) {
    return b->GetComponent<engine::Image>()->color;
  };
  level(1)->CallLevelPanel();
  EXPECT_FALSE(p->LessButton[0]->interactable);
  EXPECT_EQ(imageOf(p->LessButton[0]), grey);
  EXPECT_TRUE(p->MoreButton[0]->interactable);
  EXPECT_FALSE(p->MoreButton[2]->interactable) << "no double-score bonus in stock";

  // The only white ball in stock goes into the run.
  p->OneMoreBonus(0);
  // Stock and allocation change together: 1 and 0 become 0 and 1, so More goes grey and stops its
  // animation while Less comes alive.
  EXPECT_EQ(p->TotalBonusCountText[0]->text, "0");
  EXPECT_EQ(p->UsedBonusCountText[0]->text, "1");
  EXPECT_FALSE(p->MoreButton[0]->interactable);
  EXPECT_EQ(imageOf(p->MoreButton[0]), grey);
  EXPECT_FALSE(p->BonusMoreAnim[0]->isPlaying());
  EXPECT_TRUE(p->LessButton[0]->interactable);
  EXPECT_EQ(imageOf(p->LessButton[0]), normal);
  EXPECT_TRUE(p->BonusLessAnim[0]->isPlaying());

  // Presses on an empty stock or allocation change nothing.
  p->OneMoreBonus(0);
  p->OneLessBonus(2);
  // There are three kinds of bonus, 0 to 2; a place outside them must be ignored and not used as
  // an index.
  p->OneMoreBonus(7);
  EXPECT_EQ(Menu::TotalBonusCount, (std::array<int, 3>{0, 2, 0}));
  EXPECT_EQ(LevelSettings::UsedBonusCount, (std::array<int, 3>{1, 0, 0}));

  p->OneLessBonus(0);
  EXPECT_EQ(Menu::TotalBonusCount[0], 1);
  EXPECT_EQ(LevelSettings::UsedBonusCount[0], 0);
  EXPECT_FALSE(p->LessButton[0]->interactable);
  // Nothing is stored by the presses.
  EXPECT_EQ(store().GetInt(keys::WBonusCount, 0), 1);
}

TEST_F(PanelTest, StartCopiesTheDefinitionIntoTheRunAndSavesTheStock) {
  // Level n sits at place n - 1. The edit comes before BootMenu because the map's levels are built
  // from this list.
  levels[9].LevelPurpose = 2;  // level 10
  levels[9].Colors = {4, 1, 5};
  store().SetInt(keys::SDBonusCount, 3);
  store().SetInt(keys::RecivedStarsKey(10), 3);
  BootMenu();
  level(10)->CallLevelPanel();
  panel()->OneMoreBonus(1);
  panel()->OneMoreBonus(1);
  panel()->StartLevel();

  const LevelDefinition& d = levels[9];
  EXPECT_EQ(Score::RequiredScore, d.RequiredScore);
  EXPECT_EQ(Score::CurrentLevel, 10);
  // Despite its name, FirstTry receives the star code stored for the level, here 3.
  EXPECT_EQ(Score::FirstTry, 3);
  EXPECT_EQ(Score::LevelPurpose, 2);
  EXPECT_FLOAT_EQ(Moving::StartSpeed, static_cast<float>(d.Speed));
  EXPECT_EQ(Game::ClipValue, d.Clip);
  EXPECT_FLOAT_EQ(BallsZ::Distance, d.Distance);
  EXPECT_EQ(Game::UsedColors, (std::vector<int>{4, 1, 5}));
  EXPECT_EQ(BonusPanel::InGameBonusCount, (std::array<int, 3>{0, 2, 0}));
  // Three in stock less the two taken. Unlike the presses, starting the level saves the stock.
  EXPECT_EQ(store().GetInt(keys::SDBonusCount, -1), 1);
  EXPECT_EQ(store().GetInt(keys::WBonusCount, -1), 0);
  EXPECT_TRUE(store().HasKey(keys::MusicTime));
  EXPECT_FALSE(LevelManager::isOnlyMooving);
  // Follows from goal kind 2, the colour goal; the next test sets kind 0 and expects false.
  EXPECT_TRUE(LevelManager::isOneColor);

  ASSERT_FALSE(analytics.events.empty());
  const auto& e = analytics.events.back();
  EXPECT_EQ(e.name, "UsedBonus");
  // Asserted because the places are indexed below. The 2 matches the bonuses taken and the 10 the
  // level number.
  ASSERT_EQ(e.parameters.size(), 3u);
  EXPECT_EQ(e.parameters[0].key, "Count");
  EXPECT_EQ(std::get<int32_t>(e.parameters[0].value), 2);
  EXPECT_EQ(std::get<int32_t>(e.parameters[1].value), 1);
  EXPECT_EQ(std::get<int32_t>(e.parameters[2].value), 10);

  // StartLevel has already filled the statics, but the scene itself changes in the next step.
  runtime.Step();
  EXPECT_EQ(activeScene(), d.SceneTipe);
}

TEST_F(PanelTest, OnlyLevelsMarkedOnlyMovingRideTheMovingTrack) {
  // The static flag carries over from one pass to the next, so 41 straight after 40 also shows
  // that an ordinary level clears it.
  for (int n : {29, 30, 40, 41, 50}) {
    SCOPED_TRACE(n);
    // Grows the list when n lies past its end and never shrinks it. New entries are blank, so the
    // loop below gives each a number, a scene and the mark on multiples of ten.
    levels.resize(static_cast<size_t>(std::max<int>(n, static_cast<int>(levels.size()))));
    for (size_t i = 0; i < levels.size(); ++i) {
      levels[i].LevelValue = static_cast<int>(i) + 1;
      levels[i].SceneTipe = 2;
      levels[i].OnlyMoving = levels[i].LevelValue % 10 == 0;
    }
    // Goal kind 0 keeps the one-colour flag out of play, so it must read false for all five
    // levels.
    levels[static_cast<size_t>(n - 1)].LevelPurpose = 0;
    BootMenu();
    level(n)->LoadLevel();
    runtime.Step();
    EXPECT_EQ(LevelManager::isOnlyMooving, n % 10 == 0);
    EXPECT_FALSE(LevelManager::isOneColor);
  }
}

}  // namespace
