/*
 * Moves its object along its own forward axis at a speed shared by the whole game. Awake copies
 * StartSpeed into ridespeed, so the launch has to set StartSpeed first. At speed 5 a frame of 0.02
 * seconds advances 0.1 units.
 */
#include "game/core/Moving.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"

void Moving::Awake() {
  ridespeed = StartSpeed;
}

void Moving::Update() {
  if (Game::isPaused) return;
  engine::Transform* t = transform();
  t->SetPosition(t->position() + t->forward() * (ridespeed * engine::Time::deltaTime()));
}

void Moving::ResetStatics() {
  ridespeed = 0;
  StartSpeed = 0;
}
