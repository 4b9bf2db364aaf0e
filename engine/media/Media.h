#pragma once
// Sound and video as the game sees them. The game state here is authoritative: the media clock
// (a frame service) advances playback positions on real time, the same headless and in the
// window, and the window's audio backend follows these sources.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/FrameLoop.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;
inline AudioClipPtr MakeAudioClip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

class AudioSource final : public Component {
 public:
  AudioSource() { receivesFrameHooks_ = false; }

  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;

  // From the current position (the start after Stop); a clip put on the source since its
  // position was reached starts from its top instead of where the last clip was.
  void Play();
  // Puts a clip on this source and plays it from its start, cutting what the source played.
  void PlayClip(AudioClipPtr newClip);
  void Pause();
  void UnPause();
  void Stop();  // position back to 0
  // Plays a clip once on top of whatever this source plays, at volume × volumeScale.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

  bool isPlaying() const { return playing_; }
  // Playback position in seconds; setting it seeks.
  float time() const { return time_; }
  void SetTime(float seconds);

  // One-shots started since the audio backend last looked; it takes and clears them.
  struct OneShot {
    AudioClipPtr clip;
    float volume;
    float pitch;
  };
  std::vector<OneShot>& pendingOneShots() { return oneShots_; }
  // Counts seeks, so a backend can tell a seek from the clock's own advance.
  uint32_t seekCount() const { return seeks_; }
  // Counts plays, so a backend can tell a new play of a finished clip from its end.
  uint32_t playCount() const { return plays_; }

  void Awake() override;
  void OnDestroy() override;

  static const std::vector<AudioSource*>& all() { return all_; }
  void Advance(double realSeconds);

  // Hears every Play() of a source with a clip, for a recording of what a run played.
  // Reset with the engine.
  static inline std::function<void(AudioSource&)> onPlay;

 private:
  bool playing_ = false;
  float time_ = 0;
  AudioClipPtr positionClip_;  // the clip time_ was reached in
  uint32_t seeks_ = 0;
  uint32_t plays_ = 0;
  std::vector<OneShot> oneShots_;
  static inline std::vector<AudioSource*> all_;
};

// Clips a scene will play, for the audio backend to prepare a few at a time before their first
// play (a clip asked for twice is kept once). Headless nobody takes them.
void PreloadAudioClips(const std::vector<AudioClipPtr>& clips);
// The backend takes the next clip to prepare; null when there is none.
AudioClipPtr TakeAudioClipToPreload();

struct VideoClip {
  std::string name;
  int index = 0;  // the backdrop the window draws for it
  bool lowQuality = false;
  float length = 20.0f;
};
using VideoClipPtr = std::shared_ptr<const VideoClip>;

class VideoPlayer final : public Component {
 public:
  VideoPlayer() { receivesFrameHooks_ = false; }

  VideoClipPtr clip;
  float playbackSpeed = 1.0f;
  bool isLooping = true;

  void Play() {
    playing_ = true;
    paused_ = false;
  }
  void Pause() {
    if (playing_) paused_ = true;
  }
  void Stop() {
    playing_ = paused_ = false;
    time_ = 0;
  }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }

  void Awake() override;
  void OnDestroy() override;
  static const std::vector<VideoPlayer*>& all() { return all_; }
  void Advance(double realSeconds);

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  static inline std::vector<VideoPlayer*> all_;
};

// Advances every playing audio source and video player on real time.
class MediaClock final : public FrameService {
 public:
  void Tick(double realSeconds) override;
  static MediaClock& instance();
};

}  // namespace engine
