/*
 * Polls each frame whether the lives cover the revive and rewrites the texts only on a change.
 */
#include "game/core/ReviveHint.h"

#include "game/core/Game.h"

void ReviveHint::Update() {
  const int enough = Game::LivesPayTheRevive() ? 1 : 0;
  // The starting -1 matches neither answer, so the first frame sets the texts.
  if (enough == shown_) return;
  shown_ = enough;
  if (engine::Text* t = title.get()) t->Set(enough ? kEnoughTitle : kShortTitle);
  if (engine::Text* t = hint.get()) t->Set(enough ? kHowToRevive : "");
}
