#pragma once
// The presentation pieces the scene builders share: tints that follow the ball's colour, panels
// that open and close by their clips, the menu's dimming layer and the cover a scene starts
// behind.

#include <string>

#include "engine/anim/Animation.h"
#include "engine/math/Math.h"
#include "game/presentation/Theming.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Scene;
class Text;
}  // namespace engine
class Dimming;
class PanelClose;

namespace looks {

// Rows of the ball's neon colours scaled by `brightness` (0.2 a deep shade, 1 the neon itself).
TintMatrix BallShade(float brightness, float alpha);
// Rows of a base colour moved towards the ball's neon colour by `amount` (0 the base itself).
TintMatrix BallTone(engine::Color base, float amount, float alpha);
// Rows of the ball's neon colours mixed towards white by `whiteness` (for text on dark panels).
TintMatrix BallLight(float whiteness, float alpha);

// Tints an image or a text after the ball's colour, once, before its first frame.
void Tint(engine::Image* image, const TintMatrix& matrix);
void Tint(engine::Text* text, const TintMatrix& matrix);
// The dark plate behind an icon, after the ball's colour.
void IconPlate(engine::Image* plate);

// A panel that opens and closes by clips (a swell and fade in, a shrink and fade out) named
// openClip and closeClip; the closing clip's end hides it through its PanelClose. The panel
// object starts hidden.
struct AnimatedPanel {
  engine::Animation* animation = nullptr;
  PanelClose* door = nullptr;
};
AnimatedPanel AnimatePanel(engine::GameObject* panel, const std::string& openClip = "OpenSettings",
                           const std::string& closeClip = "CloseSettings");

// A full-screen black layer that darkens with "DimmingOn" and clears with "DimmingOff"; it
// catches no taps until a panel opens.
engine::Animation* DimmingLayer(engine::Scene& scene, engine::GameObject* parent);

// A burst of glowing sparks under parent at local, which Play sets off.
engine::ParticleSystem* Burst(engine::Scene& scene, engine::GameObject* parent, const char* name,
                              engine::Vector3 local, int count, float speed, float lifetime = 0.5f);

// The cover the scene starts behind, on a canvas of its own above everything.
Dimming* SceneCover(engine::Scene& scene);

}  // namespace looks
