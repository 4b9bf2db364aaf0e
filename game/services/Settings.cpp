/*
 * Loads the player's settings into the panel and into statics, and writes each change back to the
 * store. Awake fills the sliders first and then publishes what they hold. The Save methods each
 * handle one slider, passing sound and music on to live sources too, while the Change methods all
 * go through Flip. GlowOn and GlowOff act on the glow itself and leave the setting as it is.
 */
#include "game/services/Settings.h"

#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"
#include "game/services/Audio.h"
#include "game/services/GlowController.h"

using engine::Prefs;

namespace {

// The slider's own value is the fallback, so with nothing stored it stays where the scene put it.
// Setting it without notification keeps loading from counting as a change by the player.
float LoadSlider(engine::Slider* slider, std::string_view key) {
  if (slider == nullptr) return 0;
  slider->SetValueWithoutNotify(Prefs::GetFloat(key, slider->value()));
  return slider->value();
}

float ValueOf(const engine::Ref<engine::Slider>& slider) {
  return slider ? slider->value() : 0;
}

}  // namespace

void Settings::Awake() {
  LoadSlider(Sound.get(), keys::SoundSettings);
  LoadSlider(Sensitivity.get(), keys::SensitivitySettings);
  LoadSlider(Music.get(), keys::MusicSettings);

  GlowToggle = Prefs::GetInt(keys::GlowToggle, GlowToggle);
  VibrateToggle = Prefs::GetInt(keys::VibrateToggle, VibrateToggle);
  ParticleToggle = Prefs::GetInt(keys::ParticleToggle, ParticleToggle);

  // A scene without one of the sliders keeps the published value it had.
  if (Sensitivity) SensetivityValue = Sensitivity->value();
  if (Music) MusicVolume = Music->value();
  if (Sound) SoundVolume = Sound->value();

  // The music source's volume is the audio's business when it is created.
  if (Sound) SetVolume(0, Sound->value());

  ShowToggle(GlowButton.get(), GlowToggle);
  ShowToggle(VibrateButton.get(), VibrateToggle);
  ShowToggle(ParticleButton.get(), ParticleToggle);
}

void Settings::SaveSound() {
  const float v = ValueOf(Sound);
  Prefs::SetFloat(keys::SoundSettings, v);
  SoundVolume = v;
  SetVolume(0, v);
  // The run's other effect sources follow the slider at once, not only from the next scene.
  Audio::ApplySoundVolume();
}

void Settings::SaveMusic() {
  const float v = ValueOf(Music);
  Prefs::SetFloat(keys::MusicSettings, v);
  MusicVolume = v;
  SetVolume(1, v);
}

void Settings::SaveSensitivity() {
  const float v = ValueOf(Sensitivity);
  Prefs::SetFloat(keys::SensitivitySettings, v);
  SensetivityValue = v;
}

// The glow itself is not touched here: GlowController reads the toggle in its Awake.
void Settings::ChangeGlow() {
  Flip(GlowToggle, GlowButton.get(), keys::GlowToggle);
}
void Settings::ChangeVibrate() {
  Flip(VibrateToggle, VibrateButton.get(), keys::VibrateToggle);
}
void Settings::ChangeParticale() {
  Flip(ParticleToggle, ParticleButton.get(), keys::ParticleToggle);
}

void Settings::GlowOn() {
  if (GlowToggle == 1 && glowController) glowController->EnableGlow();
}

void Settings::GlowOff() {
  if (GlowToggle == 1 && glowController) glowController->DisableGlow();
}

void Settings::ShowToggle(engine::Image* button, int toggle) const {
  if (button == nullptr) return;
  if (toggle == 1) button->sprite = TrueImage;
  if (toggle == 0) button->sprite = FalseImage;
}

// The toggle is taken by reference, so the published static changes along with the picture and the
// stored value.
void Settings::Flip(int& toggle, engine::Image* button, std::string_view key) const {
  if (toggle != 0 && toggle != 1) return;
  toggle = toggle == 1 ? 0 : 1;
  ShowToggle(button, toggle);
  Prefs::SetInt(key, toggle);
}

// An index past the list or an empty reference is ignored, so a panel with a single source simply
// skips the music volume.
void Settings::SetVolume(size_t source, float volume) const {
  if (source < audios.size())
    if (engine::AudioSource* a = audios[source].get()) a->volume = volume;
}

// The toggles go back to 1, not 0, because Awake falls back on these values when nothing is
// stored.
void Settings::ResetStatics() {
  SoundVolume = 0;
  MusicVolume = 0;
  SensetivityValue = 0;
  GlowToggle = 1;
  VibrateToggle = 1;
  ParticleToggle = 1;
}
