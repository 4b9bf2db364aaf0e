#include "game/presentation/Theming.h"

#include "engine/scene/GameObject.h"
#include "game/core/ColorIndex.h"
#include "game/core/Player.h"

void TrailCollor::Start() {
  Trail = GetComponent<engine::TrailRenderer>();
  StaticTrail = Trail;
  ChangeColor();
}

void TrailCollor::ChangeColor() {
  engine::TrailRenderer* trail = StaticTrail.get();
  if (!trail || !colors::HasLook(Player::Pcollor)) return;
  if (!trail->sharedMaterial)
    trail->sharedMaterial = engine::MakeMaterial("Trail", {}, engine::ShaderKind::Additive);
  const engine::Color c = colors::NeonColor(Player::Pcollor);
  trail->sharedMaterial->color = c;
  trail->sharedMaterial->emission = c;
}

void LightCollor::Start() {
  SceneLight = GetComponent<engine::Light>();
  StaticLight = SceneLight;
  SwitchLightColor();
}

void LightCollor::SwitchLightColor() {
  engine::Light* light = StaticLight.get();
  if (!light || !colors::HasLook(Player::Pcollor)) return;
  light->color =
      engine::Color::Lerp(engine::Color::white(), colors::NeonColor(Player::Pcollor), 0.5f);
}

void ParticleColor::SwitchParticleColor() {}
