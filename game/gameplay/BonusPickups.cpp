/*
 * Handles the ball touching a bonus pickup. Each trigger handler ignores everything but the
 * player, records its own reward and then hands over to Collect for the shared sound, effects,
 * points and removal. Collect comes last because it destroys the pickup. The counts raised here
 * are the ones BonusPanel spends.
 */
#include "game/gameplay/BonusPickups.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "game/core/Player.h"
#include "game/core/Saturating.h"
#include "game/core/Tags.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/ComboColor.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"
#include "game/services/Audio.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/Vibration.h"

namespace {

bool TouchedByPlayer(const engine::Collider& other) {
  return other.gameObject()->CompareTag(tags::kPlayer);
}

void AddToCount(int kind) {
  int& count = BonusPanel::InGameBonusCount[static_cast<size_t>(kind)];
  count = AddSaturating(count, 1);
}

}  // namespace

void BonusPickup::Collect(const Points& points, bool givePoints, bool rewardBox) {
  ComboColor::isCurrency = false;
  if (rewardBox)
    Audio::BonusActivateSound();
  else
    Audio::BonusPicUpSound();
  if (auto* p = Player::ps1.get()) p->Play();
  if (auto* p = Player::ps2.get()) p->Play();
  vibration::Vibrate(50);

  const int kind = Score::LevelPurpose;
  // The goal kind picks the entry: {20, 0, 0, 10, 50} pays 20 in kind 0, nothing in kinds 1 and 2,
  // and 50 in kind 4. A kind outside the table pays 0, which also skips the popup.
  const int amount = kind >= 0 && kind < 5 ? points[static_cast<size_t>(kind)] : 0;
  if (givePoints && amount != 0) {
    // The popup shows the combo, so the points borrow it for a moment.
    SavedCombo = Coin::combo;
    Coin::combo = amount;
    KomboScript::KLICK();
    // In a timer run the amount is taken off ScoreTimer, so a pickup worth 10 lowers it by 10
    // instead of adding score.
    if (kind == Score::kTimer)
      Score::ScoreTimer -= static_cast<float>(amount);
    else
      Score::CurrentScore = AddSaturating(Score::CurrentScore, amount);
    // The real combo must be back before the next ball is collected, or that ball would build on
    // the pickup's amount.
    Coin::combo = SavedCombo;
  }
  Score::UpdateScore();
  engine::Destroy(gameObject());
}

void BonusWhite::OnTriggerEnter(engine::Collider& other) {
  if (!TouchedByPlayer(other)) return;
  ++pickedUp[0];
  AddToCount(BonusPanel::kWhiteBall);
  BonusPanel::UpdateBonusValue(BonusPanel::kWhiteBall);
  if (Score::LevelPurpose == Score::kOneColor) Player::SwitchPurpose3Ball();
  Collect({20, 0, 0, 10, 50}, true, false);
}

void BonusSlowdown::OnTriggerEnter(engine::Collider& other) {
  if (!TouchedByPlayer(other)) return;
  ++pickedUp[1];
  AddToCount(BonusPanel::kSlowDown);
  BonusPanel::UpdateBonusValue(BonusPanel::kSlowDown);
  Collect({20, 0, 0, 10, 50}, true, false);
}

void BonusX2::OnTriggerEnter(engine::Collider& other) {
  if (!TouchedByPlayer(other)) return;
  ++pickedUp[2];
  // The count goes up in the tutorial too; only the button refresh and the points are left out
  // there.
  AddToCount(BonusPanel::kDoubleScore);
  bool points = true;
  if (CallPurposeTutorial::BonusTutor) {
    // The bonus tutorial's own pickup: it shows the panel instead of paying.
    CallPurposeTutorial::BonusTutor = false;
    points = false;
  } else {
    BonusPanel::UpdateBonusValue(BonusPanel::kDoubleScore);
  }
  Collect({40, 0, 0, 20, 100}, points, false);
}

void BonusRewardBox::OnTriggerEnter(engine::Collider& other) {
  if (!TouchedByPlayer(other)) return;
  ++pickedUp[3];
  // The new total is written to the preferences at once, so it doesn't depend on how the run ends.
  // The last argument to Collect only selects the sound.
  Menu::InGameRewardBoxRecived += 1;
  engine::Prefs::SetInt(keys::InGameRewardBoxRecived, Menu::InGameRewardBoxRecived);
  Collect({50, 0, 0, 10, 50}, true, true);
}

void BonusPickup::ResetStatics() {
  pickedUp = {};
}
