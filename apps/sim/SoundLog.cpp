#include "apps/sim/SoundLog.h"

#include <algorithm>

#include "game/services/Audio.h"

namespace {

int IndexIn(const std::vector<engine::AudioClipPtr>& list, const engine::AudioClipPtr& clip) {
  const auto it = std::find(list.begin(), list.end(), clip);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

SoundLog::SoundLog() {
  engine::AudioSource::onPlay = [this](engine::AudioSource& source) {
    if (const int effect = IndexIn(Audio::AudioClipsStatic, source.clip); effect >= 0) {
      if (counts_.size() < Audio::AudioClipsStatic.size())
        counts_.resize(Audio::AudioClipsStatic.size());
      ++counts_[static_cast<size_t>(effect)];
      return;
    }
    const int track = IndexIn(Audio::MusicAudioClipsStatic, source.clip);
    if (track < 0) return;
    // A start follows a seek (to the resume position or the top) or is a new scene's; a resume
    // after a pause is neither.
    if (music_.get() != &source || musicSeeks_ != source.seekCount()) tracks_.push_back(track);
    music_ = &source;
    musicSeeks_ = source.seekCount();
  };
}

SoundLog::~SoundLog() {
  engine::AudioSource::onPlay = nullptr;
}

void SoundLog::Report(nlohmann::json& out) const {
  out["sounds"] = counts_;
  out["music_tracks"] = tracks_;
}
