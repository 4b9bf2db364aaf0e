#include "game/services/CallPurposeTutorial.h"

#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Tags.h"
#include "game/gameplay/Score.h"
#include "game/services/Analytics.h"

namespace {
// The ride goes on at the tutorial's pace after the bonus panel, whatever the level's speed.
constexpr float kSpeedAfterPanel = 5;
}  // namespace

void CallPurposeTutorial::Start() {
  active = false;
  BonusTutor = true;
}

void CallPurposeTutorial::OnTriggerEnter(engine::Collider& other) {
  // The sweepers and the road remover ride along with the ball; only the ball's own pass counts.
  if (!other.gameObject()->CompareTag(tags::kPlayer)) return;
  if (Score::CurrentLevel == 1) {
    Analytics::TutorialStage1();
    return;
  }
  if (active) return;
  if (auto* d = DimmingPanel.get()) d->SetActive(true);
  if (auto* b = BonusPanelObject.get()) b->SetActive(true);
  Moving::ridespeed = 0;
  if (auto* v = Score::StaticVideo.get()) v->Pause();
  Game::isPaused = true;
  active = true;
}

void CallPurposeTutorial::Continue() {
  if (auto* d = DimmingPanel.get()) d->SetActive(false);
  Moving::ridespeed = kSpeedAfterPanel;
  if (auto* v = Score::StaticVideo.get()) v->Play();
  Game::isPaused = false;
}

void CallPurposeTutorial::ResetStatics() {
  BonusTutor = false;
}
