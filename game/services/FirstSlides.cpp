/*
 * Finds the Coin beside it in Awake, then has it take its colour in Start.
 */
#include "game/services/FirstSlides.h"

#include "game/gameplay/Coin.h"

void FirstSlides::Awake() {
  coin = GetComponent<Coin>();
}

void FirstSlides::Start() {
  if (Coin* c = coin.get()) c->StartColor();
}
