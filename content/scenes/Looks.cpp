/*
 * Builds presentation pieces in code: tint matrices computed from the neon colours, and objects
 * that carry their own animation clips. The tint functions only compute rows; Tint attaches them
 * to a widget through a colour component. Animations are set not to play by themselves, so the
 * caller starts a clip by its name. A closing clip ends in an event that AnimatePanel has bound to
 * the panel's PanelClose, which is how the end of an animation reaches game code.
 */
#include "content/scenes/Looks.h"

#include <memory>

#include "content/scenes/Materials.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/ColorIndex.h"
#include "game/presentation/Dimming.h"
#include "game/presentation/PanelClose.h"

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace looks {

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.22f;
constexpr float kDimAlpha = 0.62f;
constexpr float kDimSeconds = 0.25f;
constexpr int kCoverSortingOrder = 100;

// Makes one row each for red, yellow and blue, in that order. The tone is a plain function
// pointer, so only lambdas without captures fit; amount reaches them as their second argument.
TintMatrix FromNeon(Color (*tone)(Color neon, float amount), float amount, float alpha) {
  return TintMatrix::Uniform(tone(colors::NeonColor(colors::kRed), amount),
                             tone(colors::NeonColor(colors::kYellow), amount),
                             tone(colors::NeonColor(colors::kBlue), amount), alpha);
}

// The scale overshoots before it settles: 0.82 at the start, 1.03 at 0.21 s and 1 at 0.3 s. The
// fade is complete at 0.18 s, so the overshoot is seen at full opacity.
engine::AnimationClipPtr Opening(const std::string& name) {
  auto clip = std::make_shared<AnimationClip>(name, kOpenSeconds);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{0.82f, 0.82f, 1})
      .Key(kOpenSeconds * 0.7f, Vector3{1.03f, 1.03f, 1})
      .Key(kOpenSeconds, Vector3{1, 1, 1});
  clip->AddTrack(AnimProperty::GroupAlpha).Key(0, 0.0f).Key(kOpenSeconds * 0.6f, 1.0f);
  return clip;
}

engine::AnimationClipPtr Closing(const std::string& name) {
  auto clip = std::make_shared<AnimationClip>(name, kCloseSeconds);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(kCloseSeconds, Vector3{0.86f, 0.86f, 1});
  clip->AddTrack(AnimProperty::GroupAlpha).Key(0, 1.0f).Key(kCloseSeconds, 0.0f);
  // Fires at 0.22 s, when the alpha has just reached 0, so hiding the panel does not show as a
  // jump. The name must match the one AnimatePanel binds.
  clip->AddEvent(kCloseSeconds, "ClosePanel");
  return clip;
}

engine::AnimationClipPtr Fade(const char* name, float from, float to) {
  auto clip = std::make_shared<AnimationClip>(name, kDimSeconds);
  clip->AddTrack(AnimProperty::Alpha).Key(0, from).Key(kDimSeconds, to);
  return clip;
}

}  // namespace

TintMatrix BallShade(float brightness, float alpha) {
  return FromNeon([](Color neon, float k) { return neon * k; }, brightness, alpha);
}

TintMatrix BallTone(Color base, float amount, float alpha) {
  // This lambda captures base, which FromNeon's function pointer could not carry, so the rows are
  // built here. An amount of 0.25 gives three quarters base and one quarter neon.
  auto row = [&](int color) { return Color::Lerp(base, colors::NeonColor(color), amount); };
  return TintMatrix::Uniform(row(colors::kRed), row(colors::kYellow), row(colors::kBlue), alpha);
}

TintMatrix BallLight(float whiteness, float alpha) {
  return FromNeon([](Color neon, float k) { return Color::Lerp(neon, Color::white(), k); },
                  whiteness, alpha);
}

void Tint(engine::Image* image, const TintMatrix& matrix) {
  // A null widget is passed over, so a builder may hand on an optional one unchecked.
  if (image) image->gameObject()->AddComponent<PanelColor>()->matrix = matrix;
}

void Tint(engine::Text* text, const TintMatrix& matrix) {
  if (text) text->gameObject()->AddComponent<TextColor>()->matrix = matrix;
}

void IconPlate(engine::Image* plate) {
  if (plate) plate->gameObject()->AddComponent<MainIconColor>();
}

AnimatedPanel AnimatePanel(GameObject* panel, const std::string& openClip,
                           const std::string& closeClip) {
  AnimatedPanel out;
  // The clips' GroupAlpha tracks fade the panel and its children together through this group.
  panel->AddComponent<engine::CanvasGroup>();
  out.animation = panel->AddComponent<engine::Animation>();
  out.animation->playAutomatically = false;
  out.animation->AddClip(Opening(openClip));
  out.animation->AddClip(Closing(closeClip));
  out.door = panel->AddComponent<PanelClose>();
  out.door->Panel = panel;
  // The binding holds a Ref and not the raw pointer, so an event that fires after the PanelClose
  // is gone finds null and does nothing.
  const engine::Ref<PanelClose> door = out.door;
  // Bound with its float argument: held inside the function object, so firing it allocates
  // nothing.
  out.animation->Bind("ClosePanel", std::function<void(float)>([door](float) {
                        if (PanelClose* d = door.get()) d->ClosePanel();
                      }));
  panel->SetActive(false);
  return out;
}

engine::Animation* DimmingLayer(engine::Scene& scene, GameObject* parent) {
  GameObject* go = scene.CreateObject("Dimming", parent ? parent->transform() : nullptr);
  go->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = "rect";
  // Fully transparent, which is where "DimmingOn" starts, so the first darkening has no jump.
  // "DimmingOff" starts from the 0.62 that the other ends on.
  image->color = {0, 0, 0, 0};
  image->raycastTarget = false;
  auto* anim = go->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Fade("DimmingOn", 0, kDimAlpha));
  anim->AddClip(Fade("DimmingOff", kDimAlpha, 0));
  return anim;
}

engine::ParticleSystem* Burst(engine::Scene& scene, GameObject* parent, const char* name,
                              Vector3 local, int count, float speed, float lifetime) {
  GameObject* go = scene.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = local;
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->burst = count;
  // With no steady emission, the sparks come from the burst count alone.
  ps->emissionRate = 0;
  ps->startSpeed = speed;
  ps->startLifetime = lifetime;
  ps->startSize = 0.05f;
  ps->duration = 0.1f;
  ps->sharedMaterial = GameMaterials().burst;
  return ps;
}

Dimming* SceneCover(engine::Scene& scene) {
  GameObject* canvas = scene.CreateObject("CoverCanvas");
  canvas->AddComponent<engine::RectTransform>()->Stretch();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kCoverSortingOrder;
  GameObject* go = scene.CreateObject("Cover", canvas->transform());
  go->AddComponent<engine::RectTransform>()->Stretch();
  auto* cover = go->AddComponent<engine::Image>();
  cover->sprite = "rect";
  cover->color = Color::black();
  // What is under the cover takes the taps: it only hides the first frames.
  cover->raycastTarget = false;
  go->SetActive(false);  // shown by the cover on creation
  // Sits on the canvas and not on Cover, because Cover has just been made inactive and the canvas
  // stays active.
  auto* dimming = canvas->AddComponent<Dimming>();
  dimming->panel = cover;
  return dimming;
}

}  // namespace looks
