#pragma once
// What a headless run played, as an audio backend would hear it: a count per index of the
// scene's sound-effect list, and the music tracks started, in order (a resume after a pause is
// no new start).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/media/Media.h"
#include "engine/scene/Object.h"

class SoundLog {
 public:
  SoundLog();
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  // "sounds" and "music_tracks".
  void Report(nlohmann::json& out) const;

 private:
  std::vector<int> counts_;
  std::vector<int> tracks_;
  engine::Ref<engine::AudioSource> music_;  // the music source last heard, and its seeks then
  uint32_t musicSeeks_ = 0;
};
