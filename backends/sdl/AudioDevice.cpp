#include "backends/sdl/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "backends/sdl/SoundSynth.h"

namespace prismroll::sdl {

namespace {
constexpr int kOneShotVoices = 16;

// The calling thread's own processor time: what the frame's audio work costs, apart from the
// time the thread waited (for a lock, or another process on the machine).
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
#ifdef __EMSCRIPTEN__
constexpr bool kWorkerThread = false;  // a page may have no threads: the frame makes the music
constexpr double kSliceBudgetMs = 1.0;
#else
constexpr bool kWorkerThread = true;
constexpr double kSliceBudgetMs = 0;
#endif
constexpr float kDriftLimit = 0.25f;  // seconds OpenAL may stray from the game's clock
}  // namespace

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::Open(const char* deviceName, std::string* message) {
  Close();
  device_ = alcOpenDevice(deviceName);
  if (!device_) {
    if (message) *message = "no audio device could be opened; the game runs silent";
    return false;
  }
  // The game sends nothing to effect slots: a context without sends keeps less for each of its
  // voices (0.7 MB with OpenAL Soft).
#ifdef ALC_MAX_AUXILIARY_SENDS
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
  const ALCint* attributes = nullptr;
#endif
  context_ = alcCreateContext(device_, attributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    alcCloseDevice(device_);
    device_ = nullptr;
    if (message) *message = "the audio device did not start; the game runs silent";
    return false;
  }
  oneShotSources_.resize(kOneShotVoices);
  alGenSources(kOneShotVoices, oneShotSources_.data());
  for (ALuint s : oneShotSources_) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  worker_ = std::make_unique<SoundWorker>(kWorkerThread);
  slowestSyncMs_ = 0;
  // The effects the scenes will play are known by now. Without a thread they are made here,
  // while the game loads; a worker is handed them by the first frame's Sync, so it makes them
  // once that frame is drawn, never competing with it.
  if (!worker_->threaded()) {
    TakePreloads();
    worker_->MakeAll();
  }
  return true;
}

void AudioDevice::Close() {
  if (!context_) return;
  for (auto& [id, v] : voices_) Retire(*v);
  voices_.clear();
  worker_.reset();
  if (!spareSources_.empty())
    alDeleteSources(static_cast<ALsizei>(spareSources_.size()), spareSources_.data());
  spareSources_.clear();
  for (auto& buffers : spareStreams_) alDeleteBuffers(kStreamBuffers, buffers.data());
  spareStreams_.clear();
  if (!oneShotSources_.empty()) {
    for (ALuint s : oneShotSources_) alSourceStop(s);
    alDeleteSources(static_cast<ALsizei>(oneShotSources_.size()), oneShotSources_.data());
    oneShotSources_.clear();
  }
  for (auto& [name, b] : effects_) alDeleteBuffers(1, &b);
  effects_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
}

AudioDevice::Buffer AudioDevice::EffectBuffer(const engine::AudioClip& clip) {
  const std::string key = SoundWorker::EffectKey(clip);
  if (auto it = effects_.find(key); it != effects_.end()) return it->second;
  return UploadEffect(key, worker_->TakeEffect(clip));
}

AudioDevice::Buffer AudioDevice::UploadEffect(std::string key, const std::vector<int16_t>& pcm) {
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               kSampleRate);
  effects_.emplace(std::move(key), b);
  return b;
}

bool AudioDevice::effectsReady() const {
  return worker_ && worker_->effectsWaiting() == 0;
}

bool AudioDevice::streamsWaiting() const {
  for (const auto& [id, v] : voices_) {
    const engine::AudioSource* src = v->owner.get();
    if (v->streamed && v->queued == 0 && src && src->isPlaying() && src->isActiveAndEnabled())
      return true;
  }
  return false;
}

// Stops the voice and lets its clip go: the stream's buffers and its feed too.
void AudioDevice::Unbind(Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  if (v.streamed) {
    spareStreams_.push_back(v.buffers);  // for the next stream
    v.buffers = {};
  }
  if (v.feed && worker_) worker_->CloseFeed(v.feed);
  v.feed.reset();
  v.queued = 0;
  v.unbuffered = false;
}

// A voice whose source went away: its OpenAL source and stream buffers wait for the next
// scene's voices (making and deleting them waits on OpenAL's mixer).
void AudioDevice::Retire(Voice& v) {
  Unbind(v);
  alSourceRewind(v.source);
  spareSources_.push_back(v.source);
  v.source = 0;
}

void AudioDevice::Bind(const engine::AudioSource& src, Voice& v) {
  Unbind(v);
  v.clip = src.clip.get();
  if (!v.clip) {
    v.streamed = false;
    return;
  }
  const SoundInfo info = DescribeSound(v.clip->name, v.clip->length);
  v.streamed = info.streamed;
  v.length = info.length;
  if (v.streamed) {
    if (spareStreams_.empty()) {
      alGenBuffers(kStreamBuffers, v.buffers.data());
    } else {
      v.buffers = spareStreams_.back();
      spareStreams_.pop_back();
    }
    v.spare = v.buffers;
    v.spareCount = kStreamBuffers;
    v.totalFrames = static_cast<int64_t>(static_cast<double>(info.length) * kSampleRate);
    v.feed = worker_->OpenFeed(v.clip->name, v.length, v.totalFrames);
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    Seek(v, src.time());
  } else {
    // Attached when it plays: a clip put on a source ahead of its play never waits for its
    // samples while the worker is still making the effects.
    v.unbuffered = true;
    if (src.isPlaying()) AttachEffect(src, v);
  }
}

void AudioDevice::AttachEffect(const engine::AudioSource& src, Voice& v) {
  v.unbuffered = false;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(EffectBuffer(*v.clip)));
  Seek(v, src.time());
}

void AudioDevice::Stream(Voice& v) {
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && v.queued > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    v.spare[static_cast<size_t>(v.spareCount++)] = b;
    v.queueStart += v.queuedFrames[0];
    if (v.looping && v.totalFrames > 0) v.queueStart %= v.totalFrames;
    std::rotate(v.queuedFrames.begin(), v.queuedFrames.begin() + 1, v.queuedFrames.end());
    --v.queued;
  }
  // Refill from what the worker made: the buffers not in the queue follow the queued ones.
  worker_->SetLooping(*v.feed, v.looping);
  while (v.spareCount > 0 && worker_->TakePiece(*v.feed, [&](const int16_t* pcm, int frames) {
    const ALuint buffer = v.spare[static_cast<size_t>(--v.spareCount)];
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm,
                 static_cast<ALsizei>(static_cast<size_t>(frames) * 2 * sizeof(int16_t)),
                 kSampleRate);
    alSourceQueueBuffers(v.source, 1, &buffer);
    v.queuedFrames[static_cast<size_t>(v.queued++)] = frames;
  })) {
  }
}

void AudioDevice::Seek(Voice& v, float seconds) {
  if (!v.clip) return;
  seconds = std::clamp(seconds, 0.0f, std::max(v.length, 0.0f));
  if (!v.streamed) {
    if (v.unbuffered) return;  // placed when its samples are attached
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL cannot seek a source that played to its end, nor to its very end.
    ALint played = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &played);
    if (played == AL_STOPPED) alSourceRewind(v.source);
    seconds = std::min(seconds, std::max(v.length - 0.001f, 0.0f));
#endif
    alSourcef(v.source, AL_SEC_OFFSET, seconds);
    return;
  }
  // Rewound rather than stopped: on a stopped source every queued buffer counts as played. The
  // worker makes from the new place; Follow plays on once its first piece is queued.
  alSourceRewind(v.source);
  alSourcei(v.source, AL_BUFFER, 0);  // unqueues everything
  v.queued = 0;
  v.spare = v.buffers;
  v.spareCount = kStreamBuffers;
  v.queueStart =
      std::min(static_cast<int64_t>(static_cast<double>(seconds) * kSampleRate), v.totalFrames);
  worker_->Seek(*v.feed, v.queueStart, v.looping);
}

float AudioDevice::Position(const Voice& v) const {
  if (!v.clip) return 0;
  if (!v.streamed) {
    ALfloat s = 0;
    alGetSourcef(v.source, AL_SEC_OFFSET, &s);
    return s;
  }
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  // With 5000 looping frames, a queue starting at 4096 and an offset of 1000 give 5096, which
  // wraps to frame 96.
  int64_t frame = v.queueStart + offset;
  if (v.looping && v.totalFrames > 0) frame %= v.totalFrames;
  return static_cast<float>(static_cast<double>(frame) / kSampleRate);
}

void AudioDevice::Follow(engine::AudioSource& src, Voice& v) {
  if (src.clip.get() != v.clip) {
    Bind(src, v);
    v.seenSeeks = src.seekCount();
    v.started = false;
  }
  if (!v.clip) return;
  const float pitch = std::fabs(src.pitch);
  alSourcef(v.source, AL_GAIN, std::clamp(src.volume, 0.0f, 1.0f));
  alSourcef(v.source, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
  v.looping = src.loop;
  if (!v.streamed) alSourcei(v.source, AL_LOOPING, src.loop ? AL_TRUE : AL_FALSE);

  if (src.seekCount() != v.seenSeeks) {
    v.seenSeeks = src.seekCount();
    v.started = false;
    Seek(v, src.time());
  }
  if (v.streamed) Stream(v);

  const bool want = src.isPlaying() && src.isActiveAndEnabled() && !suspended_ && pitch >= 0.01f;
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (!want) {
    if (state == AL_PLAYING) alSourcePause(v.source);
    return;
  }
  if (v.unbuffered) AttachEffect(src, v);
  if (state == AL_PLAYING) {
    NotePlay(src, v);  // a new play of a sound still playing goes on from where the seek put it
    // Follow the game's clock when OpenAL strays (a hitch, a pitch change at a frame edge).
    float d = std::fabs(Position(v) - src.time());
    if (src.loop && v.length > 0) d = std::min(d, v.length - d);
    if (d > kDriftLimit) {
      Seek(v, src.time());
    }
    return;
  }
  if (v.streamed) {
    // A stream plays once a piece is queued (a seek waits for the worker's first) and goes on
    // after a run dry, from what is queued now.
    if (v.queued == 0) return;
  } else {
    // A sound that ran out a moment before the game's clock says so stays finished; a new play
    // (or a seek) starts it again, however short the clip.
    if (state == AL_STOPPED && !src.loop && v.started && v.startedPlays == src.playCount()) return;
    if (state == AL_STOPPED) Seek(v, src.time());
  }
  NotePlay(src, v);
  alSourcePlay(v.source);
}

void AudioDevice::NotePlay(const engine::AudioSource& src, Voice& v) {
  if (v.started && v.startedPlays == src.playCount()) return;  // goes on with the same play
  v.started = true;
  v.startedPlays = src.playCount();
  ++voiceStarts_;
}

void AudioDevice::PlayOneShots(engine::AudioSource& src) {
  auto& pending = src.pendingOneShots();
  if (pending.empty()) return;
  if (src.isActiveAndEnabled() && !suspended_ && !oneShotSources_.empty()) {
    for (const engine::AudioSource::OneShot& shot : pending) {
      if (!shot.clip) continue;
      // Sources are taken in turn, so a seventeenth one-shot cuts off the first if that is still
      // sounding.
      const ALuint s = oneShotSources_[nextOneShot_];
      nextOneShot_ = (nextOneShot_ + 1) % oneShotSources_.size();
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, static_cast<ALint>(EffectBuffer(*shot.clip)));
      alSourcef(s, AL_GAIN, std::clamp(shot.volume, 0.0f, 1.0f));
      alSourcef(s, AL_PITCH, std::clamp(std::fabs(shot.pitch), 0.01f, 8.0f));
      alSourcePlay(s);
      ++oneShotsPlayed_;
    }
  }
  // Cleared even when nothing was played, so shots asked for while suspended or disabled do not
  // burst out later.
  pending.clear();
}

void AudioDevice::TakePreloads() {
  while (const engine::AudioClipPtr next = engine::TakeAudioClipToPreload())
    if (!DescribeSound(next->name, next->length).streamed) worker_->Prepare(*next);
}

void AudioDevice::Sync() {
  if (!context_) {
    // Silent: still take the one-shots, as a device would.
    for (engine::AudioSource* s : engine::AudioSource::all()) s->pendingOneShots().clear();
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuMs();
  TakePreloads();
  // One made effect a frame goes to OpenAL ahead of its first play.
  std::string key;
  std::vector<int16_t> pcm;
  if (worker_->TakeMadeEffect(&key, &pcm) && !effects_.count(key))
    UploadEffect(std::move(key), pcm);
  worker_->Pump(kSliceBudgetMs);
  SyncVoices();
  lastSyncMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  lastSyncCpuMs_ = ThreadCpuMs() - cpuStart;
  slowestSyncMs_ = std::max(slowestSyncMs_, lastSyncMs_);
}

void AudioDevice::SyncVoices() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second->owner) {
      ++it;
      continue;
    }
    Retire(*it->second);
    it = voices_.erase(it);
  }
  for (engine::AudioSource* src : engine::AudioSource::all()) {
    auto& slot = voices_[src->instanceId()];
    if (!slot || slot->owner.get() != src) {
      if (slot) Retire(*slot);
      slot = std::make_unique<Voice>();
      slot->owner = src;
      if (spareSources_.empty()) {
        alGenSources(1, &slot->source);
        alSourcei(slot->source, AL_SOURCE_RELATIVE, AL_TRUE);
      } else {
        slot->source = spareSources_.back();
        spareSources_.pop_back();
      }
      slot->seenSeeks = src->seekCount();
    }
    if (slot->source) Follow(*src, *slot);
    PlayOneShots(*src);
  }
}

// Resuming only clears the flag; the next Sync restarts the voices through Follow. One-shots are
// stopped rather than paused because nothing would start them again.
void AudioDevice::Suspend(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (!context_ || !suspended) return;
  for (auto& [id, v] : voices_) alSourcePause(v->source);
  for (ALuint s : oneShotSources_) alSourceStop(s);
}

// Gives the default state when there is no context, no source or no voice for it yet; otherwise
// the values are read back from OpenAL.
AudioDevice::VoiceState AudioDevice::State(const engine::AudioSource* source) const {
  VoiceState st;
  if (!context_ || !source) return st;
  const auto it = voices_.find(source->instanceId());
  if (it == voices_.end() || it->second->owner.get() != source) return st;
  const Voice& v = *it->second;
  st.exists = true;
  st.streamed = v.streamed;
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  st.playing = state == AL_PLAYING;
  alGetSourcef(v.source, AL_GAIN, &st.gain);
  alGetSourcef(v.source, AL_PITCH, &st.pitch);
  st.position = Position(v);
  return st;
}

}  // namespace prismroll::sdl
