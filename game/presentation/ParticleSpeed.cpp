/*
 * Start publishes this object's particle system in the static handle that the play and stop calls
 * use.
 */
#include "game/presentation/ParticleSpeed.h"

#include "engine/scene/GameObject.h"
#include "game/core/Moving.h"
#include "game/services/Settings.h"

void ParticleSpeed::Start() {
  ps = GetComponent<engine::ParticleSystem>();
  psStatic = ps;
  // Must follow the assignment above, because PlayParticle works through psStatic.
  PlayParticle();
  // Read once: a ridespeed of 10 gives 5.
  if (auto* p = ps.get()) p->startSpeed = Moving::ridespeed * 0.5f;
}

void ParticleSpeed::PlayParticle() {
  if (Settings::ParticleToggle != 1) return;
  if (auto* p = psStatic.get()) p->Play();
}

void ParticleSpeed::StopParticle() {
  if (Settings::ParticleToggle != 1) return;
  if (auto* p = psStatic.get()) p->Stop();
}
