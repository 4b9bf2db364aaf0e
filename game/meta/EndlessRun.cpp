/*
 * Drives the endless run's panel: it shows the score milestones, grants their skins, moves bonuses
 * into the next run and launches it. Start reads the stored flags and settles each milestone
 * against the high score. StartRun hands its choices over through static fields, which have to be
 * filled before the scene is loaded.
 */
#include "game/meta/EndlessRun.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Score.h"
#include "game/meta/BonusAllocation.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/Menu.h"
#include "game/meta/SceneIndex.h"
#include "game/meta/SkinController.h"
#include "game/services/Analytics.h"
#include "game/services/Audio.h"
#include "game/track/LevelManager.h"

using engine::Prefs;

namespace {

constexpr float kEndlessStartSpeed = 8;

// Gives null for an index past the list's end, so scene lists of unequal length only leave parts
// undrawn.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

// The score is capped at the goal: 40 of 100 gives "40/100", and 130 of 100 gives "100/100".
std::string EndlessRun::Progress(int best, int need) {
  const int shown = best < need ? best : need;
  return std::to_string(shown) + "/" + std::to_string(need);
}

void EndlessRun::ResetStatics() {
  GrantedThisMenu.clear();
}

void EndlessRun::Start() {
  ItsNewForPlayer = Prefs::GetInt(keys::ItsNewForPlayer, ItsNewForPlayer);
  oldColor = bonus_allocation::NormalTint(*this, oldColor);

  CheckBonuses();

  if (ItsNewForPlayer == 0 && Accent) Accent->SetActive(true);

  // Emptied before the loop below, because Grant appends each milestone it pays.
  GrantedThisMenu.clear();
  RewardReceived.assign(RewardText.size(), 0);
  for (size_t i = 0; i < RewardReceived.size(); ++i) ShowMilestone(i);
}

// Below the threshold the bar fills in proportion, 40 of 100 giving 0.4. Once it is reached, the
// mark shows at every menu load, but the skin is granted only while the stored flag is 0.
void EndlessRun::ShowMilestone(size_t i) {
  RewardReceived[i] = Prefs::GetInt(keys::RewardReceivedKey(static_cast<int>(i)), 0);
  if (i >= ScoreNeed.size()) return;  // a scene error: a milestone without a threshold
  const int need = ScoreNeed[i];
  const int best = Score::HighScore;
  engine::Image* fill = At(RewardFill, i);
  if (engine::Text* text = At(RewardText, i)) text->Set(Progress(best, need));
  if (best < need) {
    if (fill)
      fill->SetFillAmount(need > 0 ? static_cast<float>(best) / static_cast<float>(need) : 0);
    return;
  }
  if (fill) fill->SetFillAmount(1);
  if (engine::Image* mark = At(Recieved, i)) mark->gameObject()->SetActive(true);
  if (RewardReceived[i] == 0) Grant(i);
}

void EndlessRun::Grant(size_t i) {
  SkinController* control = SkinControl.get();
  // Without the panel, or with no such skin, the milestone waits rather than being lost.
  if (!control || i >= Skin.size() || !SkinController::IsSkinIndex(Skin[i])) return;
  // The skin and its received flag are stored together, so a milestone is not left half granted.
  engine::StoreTransaction grant;
  control->GiveSkin(Skin[i]);
  if (NewSkin) NewSkin->gameObject()->SetActive(true);
  RewardReceived[i] = 1;
  Prefs::SetInt(keys::RewardReceivedKey(static_cast<int>(i)), RewardReceived[i]);
  Analytics::EndlessRunSkinReceived(static_cast<int>(i));
  GrantedThisMenu.push_back(static_cast<int>(i));
}

void EndlessRun::FirstPress() {
  ItsNewForPlayer = 1;
  Prefs::SetInt(keys::ItsNewForPlayer, ItsNewForPlayer);
  if (Accent) Accent->SetActive(false);
}

void EndlessRun::CheckBonuses() {
  for (int k = 0; k < 3; ++k) bonus_allocation::Refresh(*this, k);
}

void EndlessRun::OneMoreBonus(int kind) {
  bonus_allocation::OneMore(kind);
  bonus_allocation::Refresh(*this, kind);
}

void EndlessRun::OneLessBonus(int kind) {
  bonus_allocation::OneLess(kind);
  bonus_allocation::Refresh(*this, kind);
}

void EndlessRun::StartRun() {
  Score::LevelPurpose = Score::kEndless;
  Moving::StartSpeed = kEndlessStartSpeed;
  Game::UsedColors = {Colors[0], Colors[1], Colors[2]};
  Game::ClipValue = engine::Random::Range(0, 3);

  // The endless road is the ordinary one, whatever the last level rode on.
  LevelManager::isOnlyMooving = false;
  LevelManager::isOneColor = false;

  // Read before the load and stored, so the music's position is known beyond this scene.
  Audio::MusicTime = Audio::MusicPosition();
  engine::StoreTransaction launch;
  Prefs::SetFloat(keys::MusicTime, Audio::MusicTime);

  // The run takes the whole allocation as its starting bonuses.
  BonusPanel::InGameBonusCount = LevelSettings::UsedBonusCount;

  // Here the allocated bonuses leave the store. BuyBonus stores stock plus allocation, so with 3
  // in stock and 2 allocated it writes 5, while the launch writes 3.
  for (int k = 0; k < 3; ++k) Prefs::SetInt(keys::BonusStock[k], Menu::TotalBonusCount[k]);

  Analytics::EndlessRun();

  engine::SceneManager::LoadScene(scenes::kEndless);
}
