/*
 * Publishes a component's particle system statically, so callers can play and stop it without an
 * instance.
 */
#pragma once
// The speed particles streaming past the ball.

#include "engine/core/ResetHooks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ParticleSpeed : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  // Set in Start, so the last instance started is the one controlled.
  static inline engine::Ref<engine::ParticleSystem> psStatic;

  void Start() override;
  static void PlayParticle();
  static void StopParticle();
};
