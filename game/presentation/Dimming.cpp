/*
 * Holds a black cover over the starting scene, then lowers its alpha in fixed steps from a
 * coroutine. FadeSeconds repeats the coroutine's waits as a sum, so a change to one must be made
 * in the other.
 */
#include "game/presentation/Dimming.h"

#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/gameplay/Score.h"
#include "game/meta/MapManager.h"

using engine::Wait;

void Dimming::Awake() {
  if (engine::Image* cover = panel.get()) cover->gameObject()->SetActive(true);
}

void Dimming::Start() {
  StartCoroutine(StartDimming());
}

engine::Routine Dimming::StartDimming() {
  co_await Wait(kHoldSeconds);
  if (Game::GameStart) {
    Score::UpdateScore();
    Score::UpdateCoinV();
  }
  if (MapManager::FirstLaunch == 0) co_await Wait(kTutorialHoldSeconds);
  co_await Wait(kStepSeconds);
  while (panel && panel->color.a > 0) {
    panel->color = {0, 0, 0, alfa};
    alfa -= kAlphaStep;
    co_await Wait(kStepSeconds);
  }
}

float Dimming::FadeSeconds() {
  float seconds = kHoldSeconds + kStepSeconds;
  if (MapManager::FirstLaunch == 0) seconds += kTutorialHoldSeconds;
  // The cover starts opaque; each step sets the next alpha and waits, until one at or below 0.
  for (float next = 1; next > 0; next -= kAlphaStep) seconds += kStepSeconds;
  return seconds + kStepSeconds;
}
