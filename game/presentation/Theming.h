#pragma once
// The elements tinted after the ball's colour. Interface tints know the colours red, yellow and
// blue and take them once, before their first frame, so the menu shows the colour the last run
// ended with; the run's trail, road lights and light know all six colours.

#include <optional>

#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Coin;

// The tint of an interface element for red, yellow and blue balls. Each colour gets a row of
// red, green and blue; every row shares the alpha `intense`.
struct TintMatrix {
  float RR = 1, RG = 1, RB = 1;
  float GR = 1, GG = 1, GB = 1;
  float BR = 1, BG = 1, BB = 1;
  float intense = 1;

  // The row of a colour index, or nothing for a colour without one (white, green, purple).
  std::optional<engine::Color> For(int color) const;
  // One tint for all three rows.
  static TintMatrix Uniform(engine::Color red, engine::Color yellow, engine::Color blue,
                            float alpha);
};

// The grey of a bonus not bought and of an upgrade the wallet cannot pay for.
inline constexpr engine::Color kUnavailableGrey{0.7f, 0.7f, 0.7f, 1};

class PanelColor : public engine::Component {
 public:
  TintMatrix matrix;  // scene-set
  engine::Ref<engine::Image> image;
  void Start() override;
};

class TextColor : public engine::Component {
 public:
  TintMatrix matrix;  // scene-set
  engine::Ref<engine::Text> text;
  void Start() override;
};

class BonusScale : public engine::Component {
 public:
  TintMatrix matrix;  // scene-set
  int Purchased = 0;  // scene-set: 0 not bought
  engine::Ref<engine::Image> thisimage;
  void Start() override;
};

class BuyButtonColor : public engine::Component {
 public:
  TintMatrix matrix;  // scene-set
  int bonus = 0;      // scene-set: 1 white ball, 2 slow-down, 3 currency, 4 double score, 5 BF
  int CanBuy = 1;     // scene-set
  engine::Ref<engine::Image> thisimage;
  engine::Ref<engine::Button> thisbutton;
  // The price of upgrade `bonus`, or nothing for another number.
  static std::optional<int> Price(int bonus);
  void Start() override;
};

class MainIconColor : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  void Start() override;
};

// The dark shade a skin tile takes in a colour: (0.2, 0, 0.1), (0.2, 0.2, 0) or (0, 0.2, 0.2).
std::optional<engine::Color> SkinTileShade(int color);

class FistSkinColor : public engine::Component {
 public:
  int color = 0;  // scene-set colour index
  engine::Ref<engine::MeshRenderer> MeshRender;
  void Start() override;
};

class SkinCollor : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> MeshRender;
  engine::Ref<Coin> ParentCoin;
  void Start() override;
  // Called by scene events.
  void ChangeColor();
};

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
  // Called by scene events: the light takes the ball's colour.
  void StartingParticle();
  // Called on every colour change; the light keeps its colour.
  static void SwitchLightColor();
};

class RoadLights : public engine::Component {
 public:
  // Scene-set.
  engine::MaterialPtr Red, Yellow, Blue, White, Green, Purple;
  engine::Ref<engine::MeshRenderer> MeshRender;
  void Start() override;
  void Update() override;
};

class ParticleColor : public engine::Component {
 public:
  // Hooks the colour changes call; the particles keep their colours.
  static void SwitchParticleColor();
  static void SwitchParticleOnStart();
};
