#pragma once
// The player's settings: sound, music and steering sensitivity sliders and the glow, vibration
// and particle toggles. Loaded from the store when the panel's scene is created, published in
// process-wide fields the rest of the game reads, and stored at once after every change.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/media/Media.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class GlowController;

class Settings : public engine::Component {
 public:
  static inline float SoundVolume = 0;
  static inline float MusicVolume = 0;
  // Slide steering adds 0.8 to it.
  static inline float SensetivityValue = 0;
  // Toggles: 1 on, 0 off. Anything else is neither: readers test for 1, flips leave it alone.
  static inline int GlowToggle = 1;
  static inline int VibrateToggle = 1;
  static inline int ParticleToggle = 1;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set. The sliders' scene values are the defaults when nothing is stored.
  engine::Ref<engine::Slider> Sound;
  engine::Ref<engine::Slider> Music;
  engine::Ref<engine::Slider> Sensitivity;
  // Element 0: the scene's sound-effect source; element 1: its music source.
  std::vector<engine::Ref<engine::AudioSource>> audios;
  engine::Ref<GlowController> glowController;
  engine::Ref<engine::Image> GlowButton;
  engine::Ref<engine::Image> VibrateButton;
  engine::Ref<engine::Image> ParticleButton;
  std::string TrueImage;
  std::string FalseImage;

  void Awake() override;

  void SaveSound();
  void SaveMusic();
  void SaveSensitivity();

  void ChangeGlow();
  void ChangeVibrate();
  void ChangeParticale();

  // Only while the glow toggle is on: the stored glow quality, or off.
  void GlowOn();
  void GlowOff();

 private:
  void ShowToggle(engine::Image* button, int toggle) const;
  void Flip(int& toggle, engine::Image* button, std::string_view key) const;
  void SetVolume(size_t source, float volume) const;
};
