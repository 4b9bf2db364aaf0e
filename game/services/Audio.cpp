/*
 * Plays effects and music on sources that a scene's instance publishes into statics in Start,
 * which has to run after AudioList and Settings have been filled. Outside the menu, Collecting
 * counts ticks; the static effect methods zero those counters as they play, and Update compares
 * them to drop the pitch and the currency sequence back. Music is a chain: StartMusic picks a
 * track and, for tracks 0 and 1, starts SwitchMusic, which waits out the rest and calls StartMusic
 * again. A missing source or clip makes a request silent rather than an error.
 */
#include "game/services/Audio.h"

#include "engine/core/Random.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "game/core/Moving.h"
#include "game/gameplay/Coin.h"
#include "game/meta/Keys.h"
#include "game/services/AudioList.h"
#include "game/services/Settings.h"

using engine::Prefs;
using engine::Wait;

namespace {

// The pickup sound climbs this much per pickup while its pitch is at most kMaxCollectPitch.
constexpr float kCollectPitchStep = 0.03f;
constexpr float kMaxCollectPitch = 1.6f;
// Quiet spells, in ticks: the pickup pitch falls back after more than kCollectQuietTicks, the
// currency sequence once CurrencyQuietTime reaches kCurrencyQuiet (0.5 a tick), and switches
// start again from the first sound after more than kSwitchQuietTicks.
constexpr int kCollectQuietTicks = 2;
constexpr float kCurrencyQuietPerTick = 0.5f;
constexpr float kCurrencyQuiet = 1.5f;
constexpr int kSwitchQuietTicks = 6;

void SetVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
  if (auto* s = source.get()) s->volume = volume;
}

void PlayClip(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip) {
  engine::AudioSource* s = source.get();
  if (s && clip) s->PlayClip(clip);
}

// A random element of a list, or none when it is empty.
engine::AudioClipPtr AnyOf(const std::vector<engine::AudioClipPtr>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void Audio::Start() {
  // A faster ride gets shorter ticks, so the quiet spells shorten with it: at speed 5 a tick lasts
  // 5 / 5 * 1.2 = 1.2 seconds.
  wait = 5 / Moving::ridespeed * 1.2f;
  waitOld = wait;
  // These are copies: clips published to AudioList later reach PlayEffect and StartMusic only
  // through another Start.
  AudioClipsStatic = AudioList::StaticFXaudioclip;
  MusicAudioClipsStatic = AudioList::StaticMusicaudioclip;
  if (InMenu) {
    StaticAudioMusic = AudioMusic;
    SetVolume(AudioMusic, Settings::MusicVolume);
    SetVolume(AudioButtons, Settings::SoundVolume);
  } else {
    StaticAudioFx = AudioFx;
    StaticAudioSurce1 = AudioSurce1;
    StaticAudioCurrency = AudioCurrency;
    StaticAudioSourceSwitch = AudioSourceSwitch;
    StaticAudioMusic = AudioMusic;
    SetVolume(AudioButtons, Settings::SoundVolume);
    ApplySoundVolume();
    SetVolume(AudioMusic, Settings::MusicVolume);
  }
  // Has to precede StartMusic, which takes both the start position and the time left from it. With
  // nothing stored, the value in memory stands.
  MusicTime = Prefs::GetFloat(keys::MusicTime, MusicTime);
  if (!InMenu) StartCoroutine(Collecting());
  StartMusic();
}

void Audio::Update() {
  if (InMenu) return;
  // The pitch falls back on the third tick after a pickup (3 > 2), and the currency sequence also
  // on its third, when 3 * 0.5 reaches 1.5.
  if (TicksSinceCollect > kCollectQuietTicks)
    if (auto* s = StaticAudioSurce1.get()) s->pitch = 1;
  if (CurrencyQuietTime >= kCurrencyQuiet) CurrencyStep = 0;
}

void Audio::StartMusic() {
  engine::AudioSource* music = AudioMusic.get();
  if (!music || MusicAudioClipsStatic.empty()) return;
  CurrentTrack = engine::Random::Range(0, static_cast<int>(MusicAudioClipsStatic.size()));
  music->clip = MusicAudioClipsStatic[static_cast<size_t>(CurrentTrack)];
  // Other tracks have no change of track: they play as the scene set their source up.
  if (CurrentTrack == 1) {
    // The time left is fixed before SwitchMusic starts, since that waits on it. Resuming at 65.7
    // gives 205 - 65 = 140 seconds; dropping the fraction lengthens the wait by less than a
    // second.
    CurrentMusicDuration = kTrack1Seconds - static_cast<int>(MusicTime);
    StartCoroutine(SwitchMusic());
  } else if (CurrentTrack == 0) {
    CurrentMusicDuration = kTrack0Seconds - static_cast<int>(MusicTime);
    StartCoroutine(SwitchMusic());
  }
  music->SetTime(MusicTime);
  music->Play();
}

// The change of track is held back, a second at a time, while Coin::isDeath is set. MusicTime is
// cleared first, or the next track would start partway in.
engine::Routine Audio::SwitchMusic() {
  co_await Wait(CurrentMusicDuration);
  while (Coin::isDeath) co_await Wait(1);
  MusicTime = 0;
  StartMusic();
}

engine::Routine Audio::Collecting() {
  for (;;) {
    // The tick length is read anew each round, so a change made during the run counts from the
    // next tick.
    co_await Wait(wait);
    TicksSinceCollect += 1;
    CurrencyQuietTime += kCurrencyQuietPerTick;
    TicksSinceSwitch += 1;
    if (TicksSinceSwitch > kSwitchQuietTicks) {
      TicksSinceSwitch = 0;
      SwitchAlternate = false;
    }
  }
}

void Audio::CollectSound() {
  TicksSinceCollect = 0;
  PlayEffect(StaticAudioSurce1, AudioList::kCollect);
  // The limit is tested before the step, so the pitch may end slightly above 1.6, by at most one
  // step of 0.03.
  if (auto* s = StaticAudioSurce1.get(); s && s->pitch <= kMaxCollectPitch)
    s->pitch += kCollectPitchStep;
}

void Audio::DeathSound() {
  // Pickups share this source, so without the reset the death sound would inherit their raised
  // pitch.
  if (auto* s = StaticAudioSurce1.get()) s->pitch = 1;
  PlayEffect(StaticAudioSurce1, AudioList::kDeath);
}

void Audio::SwitchSound() {
  TicksSinceSwitch = 0;
  if (SwitchAlternate) {
    PlayEffect(StaticAudioSourceSwitch, AudioList::kSwitch + 1);
    SwitchAlternate = false;
  } else {
    PlayEffect(StaticAudioSourceSwitch, AudioList::kSwitch);
    SwitchAlternate = true;
  }
}

void Audio::CurrencySound() {
  CurrencyQuietTime = 0;
  const auto& samples = AudioList::StaticCurrencySampler;
  // The step moves before the sample plays and then stays on the last one: with four samples a
  // series from step 0 plays 1, 2, 3, 3. A single sample plays as 0. The signed cast keeps size -
  // 1 at -1 for an empty list, which plays nothing.
  if (CurrencyStep < static_cast<int>(samples.size()) - 1) CurrencyStep += 1;
  if (CurrencyStep < static_cast<int>(samples.size()))
    PlayClip(StaticAudioCurrency, samples[static_cast<size_t>(CurrencyStep)]);
}

void Audio::BonusPicUpSound() {
  const int effect = engine::Random::Range(AudioList::kBonusPickUp, AudioList::kBonusPickUp + 2);
  if (auto* s = StaticAudioCurrency.get()) s->pitch = 1;
  PlayEffect(StaticAudioCurrency, effect);
}

void Audio::BonusActivateSound() {
  if (auto* s = StaticAudioCurrency.get()) s->pitch = 1;
  PlayEffect(StaticAudioCurrency, AudioList::kBonusActivate);
}

void Audio::ButtonsSound() {
  PlayClip(AudioButtons, AnyOf(AudioList::StaticButtonSampler));
}

void Audio::RewardBoxSound() {
  PlayEffect(AudioButtons, AudioList::kRewardBox);
}

// The range is that of the list copied in Start, so while that list is empty every index is
// dropped.
void Audio::PlayEffect(const engine::Ref<engine::AudioSource>& source, int index) {
  if (index < 0 || index >= static_cast<int>(AudioClipsStatic.size())) return;
  PlayClip(source, AudioClipsStatic[static_cast<size_t>(index)]);
}

void Audio::ApplySoundVolume() {
  for (const auto* source :
       {&StaticAudioFx, &StaticAudioSurce1, &StaticAudioCurrency, &StaticAudioSourceSwitch})
    SetVolume(*source, Settings::SoundVolume);
}

// A restarted app begins its music from the start of a track; the next scene change saves the
// real position again.
void Audio::ForgetMusicPosition() {
  MusicTime = 0;
  Prefs::SetFloat(keys::MusicTime, MusicTime);
}

void Audio::OnApplicationPause(bool) {
  ForgetMusicPosition();
}

void Audio::OnApplicationQuit() {
  ForgetMusicPosition();
}

float Audio::MusicPosition() {
  const engine::AudioSource* music = StaticAudioMusic.get();
  return music ? music->time() : 0.0f;
}

void Audio::PauseMusic() {
  if (auto* music = StaticAudioMusic.get()) music->Pause();
}

void Audio::PlayMusic() {
  if (auto* music = StaticAudioMusic.get()) music->Play();
}

void Audio::ResetStatics() {
  StaticAudioSourceSwitch = nullptr;
  StaticAudioSurce1 = nullptr;
  StaticAudioCurrency = nullptr;
  StaticAudioMusic = nullptr;
  StaticAudioFx = nullptr;
  AudioClipsStatic = {};
  MusicAudioClipsStatic = {};
  wait = 0;
  waitOld = 0;
  CurrentMusicDuration = 0;
  MusicTime = 0;
  firstLaunch = false;
  TicksSinceCollect = 0;
  TicksSinceSwitch = 0;
  CurrencyQuietTime = 0;
  CurrentTrack = 0;
  CurrencyStep = 0;
  SwitchAlternate = false;
}
