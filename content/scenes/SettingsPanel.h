#pragma once
// The settings panel: a button that opens a panel with the sound, music and sensitivity
// sliders and the glow, vibration and particle toggles. The menu builds one, and so can a run
// scene that offers settings.

#include <functional>

#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

class GlowController;
class Settings;

struct SettingsPanelOptions {
  GlowController* glow = nullptr;               // the scene camera's glow
  engine::AudioSource* fx = nullptr;            // the scene's sound-effect source
  engine::AudioSource* music = nullptr;         // the scene's music source
  engine::Vector2 buttonAnchor{0.85f, 0.955f};  // where the opening button sits in its parent
  // A full-screen object to put the opening button under instead of the panel's parent (the
  // menu's map, so that the dimming layer of its panels darkens it with the other controls).
  engine::Transform* buttonParent = nullptr;
  std::function<void()> onOpen;  // e.g. pause a run while the panel is up
  std::function<void()> onClose;
  // In a run scene: the glow goes off while the panel is up and comes back on closing only if
  // the glow toggle is on then. The menu never glows and leaves this off.
  bool glowFollowsPanel = false;
  // Off where the panel's closing clip hides it at its end.
  bool closeHides = true;
};

struct SettingsPanel {
  Settings* settings = nullptr;
  engine::GameObject* panel = nullptr;  // hidden until its button opens it
  engine::Button* openButton = nullptr;
  engine::Button* closeButton = nullptr;
};

// Slider ranges and the values a fresh install starts from.
inline constexpr float kDefaultSoundVolume = 0.8f;
inline constexpr float kDefaultMusicVolume = 0.6f;
// Steering adds 0.8: the ball then follows the finger one to one.
inline constexpr float kDefaultSensitivity = 0.2f;
inline constexpr float kMaxSensitivity = 1.0f;

// Builds the settings object, which loads and publishes the stored settings when the scene is
// created, under parent (a full-screen object of the scene's canvas).
SettingsPanel BuildSettingsPanel(engine::Scene& scene, engine::Transform* parent,
                                 const SettingsPanelOptions& options);
