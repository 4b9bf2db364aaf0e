/*
 * Rewrites the label from the best score every frame, for example "Best 120".
 */
#include "game/gameplay/HighScoreLabel.h"

#include "game/gameplay/HudText.h"
#include "game/gameplay/Score.h"

void HighScoreLabel::Update() {
  hud::SetPrefixed(label.get(), "Best ", Score::HighScore);
}
