#include "game/services/Audio.h"

void Audio::CollectSound() {}
void Audio::DeathSound() {}
void Audio::SwitchSound() {}
void Audio::CurrencySound() {}
void Audio::BonusPicUpSound() {}
void Audio::BonusActivateSound() {}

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
