#pragma once
// Sound effects and music. A random track starts with every scene where the previous scene left
// the music, and a new one follows when it has run out. Effects play on a few sources shared
// process-wide, so any script can trigger them; a quick series of pickups climbs in pitch and
// currency pickups climb a sequence of samples, both falling back after a quiet spell of ticks
// whose length follows the run's speed.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/media/Media.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Audio : public engine::Component {
 public:
  static inline engine::Ref<engine::AudioSource> StaticAudioSourceSwitch;
  static inline engine::Ref<engine::AudioSource> StaticAudioSurce1;  // pickups and death
  static inline engine::Ref<engine::AudioSource> StaticAudioCurrency;
  static inline engine::Ref<engine::AudioSource> StaticAudioMusic;
  static inline engine::Ref<engine::AudioSource> StaticAudioFx;  // stars
  static inline std::vector<engine::AudioClipPtr> AudioClipsStatic;
  static inline std::vector<engine::AudioClipPtr> MusicAudioClipsStatic;
  static inline float wait = 0;                // seconds per tick; the endless run shortens it
  static inline float waitOld = 0;             // the tick length at creation
  static inline int CurrentMusicDuration = 0;  // seconds left on the track when it started
  static inline float MusicTime = 0;           // where the next scene's music resumes
  static inline bool firstLaunch = false;
  static inline int TicksSinceCollect = 0;
  static inline int TicksSinceSwitch = 0;
  static inline float CurrencyQuietTime = 0;
  static inline int CurrentTrack = 0;
  static inline int CurrencyStep = 0;
  static inline bool SwitchAlternate = false;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // The lengths of the music tracks 0, 1 and 2, in seconds: their clips declare them
  // (content/scenes/SceneAudio.cpp) and the synthesiser plays each for as long as its clip says.
  static constexpr int kTrack0Seconds = 338;
  static constexpr int kTrack1Seconds = 205;
  static constexpr int kTrack2Seconds = 180;

  // Scene-set: the scene's sources, published into the statics above (AudioButtons stays
  // this instance's).
  engine::Ref<engine::AudioSource> AudioFx;
  engine::Ref<engine::AudioSource> AudioCurrency;
  engine::Ref<engine::AudioSource> AudioSurce1;
  engine::Ref<engine::AudioSource> AudioSourceSwitch;
  engine::Ref<engine::AudioSource> AudioButtons;
  engine::Ref<engine::AudioSource> AudioMusic;
  bool InMenu = false;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void CollectSound();
  static void DeathSound();
  static void SwitchSound();
  static void CurrencySound();
  static void BonusPicUpSound();
  static void BonusActivateSound();

  void ButtonsSound();
  void RewardBoxSound();
  void StartMusic();
  engine::Routine SwitchMusic();
  engine::Routine Collecting();

  // Effect `index` of the sound-effect list on source, from its start; skipped without either.
  static void PlayEffect(const engine::Ref<engine::AudioSource>& source, int index);
  // The published effect sources take Settings::SoundVolume.
  static void ApplySoundVolume();

  // The music source's playback position, 0 without one.
  static float MusicPosition();
  static void PauseMusic();
  static void PlayMusic();

 private:
  void ForgetMusicPosition();
};
