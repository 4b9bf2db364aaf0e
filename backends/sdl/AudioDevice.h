#pragma once
// Plays the game's audio sources through OpenAL. The sources in the engine are the truth: each
// frame Sync() makes OpenAL follow them (play, pause, stop, volume, pitch, a seek when the
// source's seek counter moved, or when OpenAL drifted from the source's clock) and plays the
// one-shots they collected. The sound itself is made by a SoundWorker: effects ahead of their
// first play, music a little ahead of where it plays, so the frame only moves finished samples
// into OpenAL. Without an audio device the game runs silent.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/SoundWorker.h"
#include "engine/media/Media.h"
#include "engine/scene/Object.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace prismroll::sdl {

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the named device (null: the default one). On failure the game stays silent and
  // message says why.
  bool Open(const char* deviceName, std::string* message);
  bool isOpen() const { return context_ != nullptr; }
  void Close();

  void Sync();
  // While suspended (the window lost focus) nothing plays; Sync resumes what should play.
  void Suspend(bool suspended);

  // What OpenAL is doing for a source, for tests and diagnostics.
  struct VoiceState {
    bool exists = false;
    bool playing = false;
    bool streamed = false;
    float gain = 0, pitch = 0;
    float position = 0;  // seconds into the clip
  };
  VoiceState State(const engine::AudioSource* source) const;
  int oneShotsPlayed() const { return oneShotsPlayed_; }
  // Plays started on the sources' voices: a new play or a seek; resuming a paused play is not one.
  int voiceStarts() const { return voiceStarts_; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // The frame's own audio work (Sync), in milliseconds: the last (wall and the thread's
  // processor time) and the slowest since Open.
  double lastSyncMs() const { return lastSyncMs_; }
  double lastSyncCpuMs() const { return lastSyncCpuMs_; }
  double slowestSyncMs() const { return slowestSyncMs_; }
  // A playing stream waits for the worker's first piece (after its start or a seek).
  bool streamsWaiting() const;
  // Every effect asked for so far is made and handed to OpenAL (for tests and benchmarks).
  bool effectsReady() const;

 private:
  static constexpr int kStreamBuffers = 8;
  struct Voice {
    engine::Ref<engine::AudioSource> owner;
    unsigned int source = 0;
    const engine::AudioClip* clip = nullptr;
    bool streamed = false;
    float length = 0;
    std::shared_ptr<MusicFeed> feed;  // a streamed clip's pieces, made by the worker
    std::array<unsigned int, kStreamBuffers> buffers{};
    std::array<unsigned int, kStreamBuffers> spare{};  // buffers not in the queue
    int spareCount = 0;
    std::array<int, kStreamBuffers> queuedFrames{};  // frames per queued buffer, oldest first
    int queued = 0;
    int64_t totalFrames = 0;
    int64_t queueStart = 0;  // frame where the oldest queued buffer starts
    bool looping = false;
    uint32_t seenSeeks = 0;
    // The source's play count when this voice last started, so a clip that played to its end
    // stays finished until the game plays it again; unset after a new clip or a seek.
    bool started = false;
    uint32_t startedPlays = 0;
    bool unbuffered = false;  // an effect whose samples are attached when it first plays
  };
  using Buffer = unsigned int;

  Buffer EffectBuffer(const engine::AudioClip& clip);
  Buffer UploadEffect(std::string key, const std::vector<int16_t>& pcm);
  void AttachEffect(const engine::AudioSource& src, Voice& v);
  void Follow(engine::AudioSource& src, Voice& v);
  void NotePlay(const engine::AudioSource& src, Voice& v);
  void Bind(const engine::AudioSource& src, Voice& v);
  void Seek(Voice& v, float seconds);
  void Stream(Voice& v);
  void Unbind(Voice& v);
  void Retire(Voice& v);
  void TakePreloads();
  void SyncVoices();
  float Position(const Voice& v) const;
  void PlayOneShots(engine::AudioSource& src);

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  bool suspended_ = false;
  std::unordered_map<uint32_t, std::unique_ptr<Voice>> voices_;
  std::unordered_map<std::string, Buffer> effects_;
  std::vector<unsigned int> oneShotSources_;
  size_t nextOneShot_ = 0;
  int oneShotsPlayed_ = 0;
  int voiceStarts_ = 0;
  std::unique_ptr<SoundWorker> worker_;
  std::vector<unsigned int> spareSources_;
  std::vector<std::array<unsigned int, kStreamBuffers>> spareStreams_;
  double lastSyncMs_ = 0, lastSyncCpuMs_ = 0, slowestSyncMs_ = 0;
};

}  // namespace prismroll::sdl
