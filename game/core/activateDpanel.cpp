/*
 * Shows and hides the death panel and pause button through static references, so callers need no
 * instance. Start has to run first to fill them from the scene fields.
 */
#include "game/core/activateDpanel.h"

#include "game/gameplay/Coin.h"

void activateDpanel::Start() {
  StaticDeathPanel = DeathPanel;
  StaticPauseButton = PauseButton;
  StaticRewiveAdButton = RewiveAdButton;
  StaticRewiveLivesButton = RewiveLivesButton;
}

void activateDpanel::ActivateDeathPanel() {
  SetShown(StaticDeathPanel, true);
}
void activateDpanel::DeActivateDeathPanel() {
  SetShown(StaticDeathPanel, false);
}
void activateDpanel::ActivatePauseButton() {
  SetShown(StaticPauseButton, true);
}
void activateDpanel::DeActivatePauseButton() {
  SetShown(StaticPauseButton, false);
}

void activateDpanel::CantRewive() {
  SetShown(StaticRewiveAdButton, false);
  if (auto* lives = StaticRewiveLivesButton.get()) {
    engine::Transform* t = lives->transform();
    const engine::Vector3 p = t->position();
    // With the ad button hidden, the lives button moves to world x 0.
    t->SetPosition({0, p.y, p.z});
  }
}

void activateDpanel::BackToMenu() {
  DeActivateDeathPanel();
  // SlideControl ignores drags while this flag is set.
  Coin::isDeath = false;
}
