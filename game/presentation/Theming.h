#pragma once
// The trail, the light and the particles that take their tint from the ball's colour.

#include "engine/core/ResetHooks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class TrailCollor : public engine::Component {
 public:
  engine::Ref<engine::TrailRenderer> Trail;
  static inline engine::Ref<engine::TrailRenderer> StaticTrail;
  void Start() override;
  static void ChangeColor();
};

class LightCollor : public engine::Component {
 public:
  engine::Ref<engine::Light> SceneLight;
  static inline engine::Ref<engine::Light> StaticLight;
  void Start() override;
  static void SwitchLightColor();
};

class ParticleColor : public engine::Component {
 public:
  static void SwitchParticleColor();
};
