/*
 * Keeps playback as state and produces no sound itself. Sources and players join static lists in
 * Awake and leave in OnDestroy; MediaClock::Tick walks those lists and moves positions on by real
 * seconds. Clips to preload wait in a separate queue, taken oldest first.
 */
#include "engine/media/Media.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void AudioSource::Awake() {
  all_.push_back(this);
  if (playOnAwake && clip) Play();
}
void AudioSource::OnDestroy() {
  // The list holds raw pointers, so a source must leave it before its memory goes.
  std::erase(all_, this);
}

void AudioSource::Play() {
  if (!clip) return;
  if (clip != positionClip_) {
    time_ = 0;
    positionClip_ = clip;
    ++seeks_;
  }
  playing_ = true;
  ++plays_;
  if (onPlay) onPlay(*this);
}

void AudioSource::PlayClip(AudioClipPtr newClip) {
  clip = std::move(newClip);
  // Stop rewinds even when the new clip is the one already set, which Play alone would resume.
  // With a null clip the source just stays stopped.
  Stop();
  Play();
}
void AudioSource::Pause() {
  playing_ = false;
}
void AudioSource::UnPause() {
  if (clip) playing_ = true;
}
void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
  ++seeks_;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot) return;
  // Headless nobody drains the list; keep it short.
  if (oneShots_.size() >= 16) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({std::move(oneShot), volume * volumeScale, pitch});
}

void AudioSource::SetTime(float seconds) {
  const float len = clip ? clip->length : 0.0f;
  // With no clip or no length, the position can only be 0.
  time_ = std::clamp(seconds, 0.0f, len > 0 ? len : 0.0f);
  positionClip_ = clip;
  ++seeks_;
}

void AudioSource::Advance(double realSeconds) {
  if (!playing_ || !clip) return;
  // A negative pitch still moves the position forwards.
  time_ += static_cast<float>(realSeconds * std::fabs(pitch));
  const float len = clip->length;
  if (len <= 0) return;
  if (time_ >= len) {
    if (loop) {
      // Keeps the overshoot: 10.5 in a 10-second clip continues at 0.5.
      time_ = std::fmod(time_, len);
    } else {
      // Rewinds so the next Play starts at the top; seeks_ does not count this.
      time_ = 0;
      playing_ = false;
    }
  }
}

namespace {
std::vector<AudioClipPtr>& Preloads() {
  static std::vector<AudioClipPtr> clips;
  return clips;
}
}  // namespace

void PreloadAudioClips(const std::vector<AudioClipPtr>& clips) {
  std::vector<AudioClipPtr>& pending = Preloads();
  for (const AudioClipPtr& c : clips)
    if (c && std::find(pending.begin(), pending.end(), c) == pending.end()) pending.push_back(c);
}

AudioClipPtr TakeAudioClipToPreload() {
  std::vector<AudioClipPtr>& pending = Preloads();
  if (pending.empty()) return nullptr;
  AudioClipPtr next = std::move(pending.front());
  pending.erase(pending.begin());
  return next;
}

void VideoPlayer::Awake() {
  all_.push_back(this);
}
void VideoPlayer::OnDestroy() {
  std::erase(all_, this);
}

void VideoPlayer::Advance(double realSeconds) {
  if (!isPlaying() || !isActiveAndEnabled()) return;
  time_ += realSeconds * playbackSpeed;
  const double len = clip ? clip->length : 0.0;
  // A finished video holds its end position and still reports isPlaying, unlike an audio source.
  if (len > 0 && time_ >= len) time_ = isLooping ? std::fmod(time_, len) : len;
}

void MediaClock::Tick(double realSeconds) {
  // AudioSource::Advance does not check for an active component, so the check is here;
  // VideoPlayer::Advance makes its own.
  for (AudioSource* s : AudioSource::all())
    if (s->isActiveAndEnabled()) s->Advance(realSeconds);
  for (VideoPlayer* v : VideoPlayer::all()) v->Advance(realSeconds);
}

MediaClock& MediaClock::instance() {
  static MediaClock clock;
  return clock;
}

}  // namespace engine
