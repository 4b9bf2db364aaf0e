/*
 * Awake shows the cover before Start launches the coroutine that holds it and then fades it.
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
  co_await Wait(1);
  if (Game::GameStart) {
    Score::UpdateScore();
    Score::UpdateCoinV();
  }
  if (MapManager::FirstLaunch == 0) co_await Wait(0.5);
  co_await Wait(0.03);
  // From alfa 1 the written alphas run 1, 0.85, 0.7 and so on to 0.1, then about -0.05, which ends
  // the loop.
  while (panel && panel->color.a > 0) {
    panel->color = {0, 0, 0, alfa};
    alfa -= 0.15f;
    co_await Wait(0.03);
  }
}
