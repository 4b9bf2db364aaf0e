#pragma once
// Sound effects and music: the process-wide sources and the effect operations.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/media/Media.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Audio : public engine::Component {
 public:
  static inline engine::Ref<engine::AudioSource> StaticAudioSourceSwitch;
  static inline engine::Ref<engine::AudioSource> StaticAudioSurce1;
  static inline engine::Ref<engine::AudioSource> StaticAudioCurrency;
  static inline engine::Ref<engine::AudioSource> StaticAudioMusic;
  static inline engine::Ref<engine::AudioSource> StaticAudioFx;
  static inline std::vector<engine::AudioClipPtr> AudioClipsStatic;
  static inline std::vector<engine::AudioClipPtr> MusicAudioClipsStatic;
  static inline float wait = 0;
  static inline float waitOld = 0;
  static inline int CurrentMusicDuration = 0;
  static inline float MusicTime = 0;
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

  static void CollectSound();
  static void DeathSound();
  static void SwitchSound();
  static void CurrencySound();
  static void BonusPicUpSound();
  static void BonusActivateSound();

  // The music source's playback position, 0 without one.
  static float MusicPosition();
  static void PauseMusic();
  static void PlayMusic();
};
