/*
 * Turns a stored star code into the look of a map button, fills the start panel from the level's
 * definition, and hands that definition to the run through static fields. Awake reads the code
 * that the panel and the launch later use. CallLevelPanel ends by leaving this level in the
 * panel's levelsettings, while LoadLevel needs no panel: MapManager's tutorial calls it directly.
 * The bonus allocation is static, so one allocation serves whichever level is launched.
 */
#include "game/meta/LevelSettings.h"

#include "engine/anim/Animation.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/Menu.h"
#include "game/services/Analytics.h"
#include "game/services/Audio.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"

using engine::Color;
using engine::Prefs;

namespace {

void Show(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->gameObject()->SetActive(on);
}

void Tint(const engine::Ref<engine::Image>& image, Color c) {
  if (image) image->color = c;
}

void Ink(const engine::Ref<engine::Text>& text, Color c) {
  if (text) text->color = c;
}

// A finished level's stars on its start panel, gold as on the map; the others stay dark.
constexpr Color kLitStar{1.0f, 0.78f, 0.23f};
// A hard level's start panel: deep reds that white text reads on at 4.5:1 or better.
constexpr Color kHardBack{0.72f, 0.04f, 0.06f};
constexpr Color kHardTitleBack{0.5f, 0, 0.02f};

}  // namespace

// Codes 2..4 mean 1..3 stars and 5..7 the same with a crown, so 3 and 6 both give 2. Code 1 lights
// none, yet it is a stored result.
int LevelSettings::StarsOf(int code) {
  if (code >= 2 && code <= 4) return code - 1;
  if (code >= 5 && code <= 7) return code - 4;
  return 0;
}

bool LevelSettings::CrownOf(int code) {
  return code >= 5 && code <= 7;
}

void LevelSettings::Awake() {
  ReceivedStars = Prefs::GetInt(keys::RecivedStarsKey(LevelValue), ReceivedStars);
  // Code 1 passes too: the button opens although no star is lit.
  if (ReceivedStars > 0) {
    if (LevelButton) LevelButton->SetActive(true);
    Tint(LevelCircle, Color(1, 1, 1));
    FindLevelText();
    if (HardLevel) {
      // A hard level keeps its LockImage showing, in white, where other levels show their number.
      Tint(LockImage, Color(1, 1, 1));
      if (LevelText) LevelText->Set("");
    } else {
      if (LevelText) LevelText->SetInt(LevelValue);
      Show(LockImage, false);
    }
  }
  const int lit = StarsOf(ReceivedStars);
  for (int i = 0; i < 3; ++i) Show(star[i], i < lit);
  Show(crown, CrownOf(ReceivedStars));
}

void LevelSettings::FindLevelText() {
  if (!LevelText && LevelButton)
    LevelText = LevelButton->GetComponentInChildren<engine::Text>(true);
}

// MapManager calls this for the frontier level, whose code can still be 0; Awake writes no number
// in that case.
void LevelSettings::LevelValueText() {
  FindLevelText();
  if (!LevelText) return;
  if (HardLevel) {
    LevelText->Set("");
  } else {
    LevelText->SetInt(LevelValue);
  }
}

void LevelSettings::CallLevelPanel() {
  LevelPanel* panel = levelpanel.get();
  if (!panel) return;
  for (int k = 0; k < 3; ++k) panel->RefreshBonus(k);
  if (panel->LevelValue) panel->LevelValue->SetInt(LevelValue);
  ShowStars(*panel);
  PaintDifficulty(*panel);
  DescribeGoal(*panel);
  panel->levelsettings = this;
}

void LevelSettings::ShowStars(LevelPanel& panel) const {
  if (ReceivedStars < 0 || ReceivedStars > 7) return;
  const int lit = StarsOf(ReceivedStars);
  // Unlit stars are painted as well, because the panel keeps the tints of the level it showed
  // before.
  for (int i = 0; i < 3; ++i) Tint(panel.Star[i], i < lit ? kLitStar : Color::black());
}

// Both branches tint the same four images, so no colour of a previously shown level remains. An
// image added to one branch belongs in the other too.
void LevelSettings::PaintDifficulty(LevelPanel& panel) const {
  if (!HardLevel) {
    Tint(panel.LevelCircle, Color(1, 1, 1));
    Tint(panel.DescriptionBack, Color(1, 1, 0));
    Tint(panel.GoalTitleBack, Color(1, 0.85f, 0));
    Tint(panel.LevelFrame, Color(1, 1, 0));
  } else {
    Tint(panel.LevelCircle, kHardBack);
    Tint(panel.DescriptionBack, kHardBack);
    Tint(panel.GoalTitleBack, kHardTitleBack);
    Tint(panel.LevelFrame, Color(1, 0, 0));
  }
  const Color ink = HardLevel ? Color::white() : panel.Ink;
  for (const auto* text :
       {&panel.LevelValue, &panel.GoalTitle, &panel.GoalDescription, &panel.GoalValue})
    Ink(*text, ink);
}

void LevelSettings::DescribeGoal(LevelPanel& panel) const {
  const char* title = nullptr;
  const char* description = nullptr;
  switch (LevelPurpose) {
    case 0:
      title = "Score";
      description = "Collect score points";
      break;
    case 1:
      title = "Kombo";
      description = "Collect balls to increase combo points. (Do not MISS the balls of your color)";
      break;
    case 2:
      title = "Color";
      description = "Collect balls of a certain color (The color of your ball does not change)";
      break;
    case 3:
      title = "Timer";
      description = "Hold on until the timer ends. (Collect balls to reduce time)";
      break;
    // An unlisted purpose returns before any of the three goal texts is touched.
    default:
      return;
  }
  if (panel.GoalTitle) panel.GoalTitle->Set(title);
  if (panel.GoalDescription) panel.GoalDescription->Set(description);
  if (!panel.GoalValue) return;
  // The timer goal counts seconds, so 90 shows as "1:30"; the other goals show the plain number.
  if (LevelPurpose == 3)
    panel.GoalValue->Set(LevelPanel::MinutesSeconds(RequiredScore));
  else
    panel.GoalValue->SetInt(RequiredScore);
}

void LevelSettings::LoadLevel() {
  Score::RequiredScore = RequiredScore;
  Score::CurrentLevel = LevelValue;
  Score::FirstTry = ReceivedStars;  // 0: no stored result, so this run may win the crown
  Moving::StartSpeed = static_cast<float>(Speed);
  Score::LevelPurpose = LevelPurpose;
  Game::ClipValue = Clip;
  BallsZ::Distance = Distance;
  Game::UsedColors = {Colors[0], Colors[1], Colors[2]};

  // Stays open until the function returns, so it spans both the music position and the bonus stock
  // writes.
  engine::StoreTransaction launch;
  Audio::MusicTime = Audio::MusicPosition();
  Prefs::SetFloat(keys::MusicTime, Audio::MusicTime);

  BonusPanel::InGameBonusCount = UsedBonusCount;

  for (int k = 0; k < 3; ++k) Prefs::SetInt(keys::BonusStock[k], Menu::TotalBonusCount[k]);

  for (int k = 0; k < 3; ++k)
    if (UsedBonusCount[k] > 0) Analytics::BonusUsed(UsedBonusCount[k], k, LevelValue);

  LevelManager::isOnlyMooving = OnlyMoving;
  // Purpose 2 is the "Color" goal, where the player's ball keeps its colour.
  LevelManager::isOneColor = LevelPurpose == 2;

  // Comes last so that the run's statics are already set when the new scene's objects start.
  engine::SceneManager::LoadScene(SceneTipe);
}

void LevelSettings::ResetStatics() {
  UsedBonusCount = {};
}
