#include "game/services/Audio.h"

void Audio::CollectSound() {}
void Audio::DeathSound() {}
void Audio::SwitchSound() {}
void Audio::CurrencySound() {}
void Audio::BonusPicUpSound() {}
void Audio::BonusActivateSound() {}
void Audio::RewardBoxSound() {}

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
