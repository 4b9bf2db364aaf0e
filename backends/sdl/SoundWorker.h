#pragma once
// Makes the game's sound away from the frame: every effect once, ahead of its first play, and
// each music track a little ahead of where it plays. On the desktop the work runs on a thread
// of its own and the frame only hands over commands and finished samples; in the browser,
// where a page may have no threads, Pump() does the same work on the caller's thread in slices
// small enough for a frame (and MakeAll() makes the effects while the page loads).

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/media/Media.h"

namespace prismroll::sdl {

class SoundWorker;

// One music track as it is made: the pieces after the play position, oldest first. The audio
// device takes them into its stream buffers; a seek drops them and makes from the new place.
class MusicFeed {
 public:
  static constexpr int kPieces = 4;

  MusicFeed(std::string name, float length, int64_t totalFrames, int pieceFrames);
  int64_t totalFrames() const { return total_; }

  // What the feed holds, frames of 16-bit stereo.
  struct Piece {
    std::vector<int16_t> pcm;
    int frames = 0;
  };

 private:
  friend class SoundWorker;
  std::string name_;
  float length_;
  int64_t total_;
  int pieceFrames_;
  // Under the worker's lock:
  std::array<Piece, kPieces> pieces_;
  int head_ = 0, count_ = 0;
  bool making_ = false;  // the piece after the ready ones is being made
  int64_t next_ = 0;     // first frame of the next piece to make
  uint32_t generation_ = 0;
  bool looping_ = true;
};

class SoundWorker {
 public:
  // threaded: work on a thread of its own; else only Pump() and MakeAll() do the work.
  explicit SoundWorker(bool threaded);
  ~SoundWorker();
  SoundWorker(const SoundWorker&) = delete;
  SoundWorker& operator=(const SoundWorker&) = delete;

  static std::string EffectKey(const engine::AudioClip& clip);

  // Queues an effect to be made (once, however often it is asked for).
  void Prepare(const engine::AudioClip& clip);
  // The effect's samples, made now on the caller's thread when the worker has not made them
  // yet (waiting for it when it is at it). Moves them out: the caller keeps them.
  std::vector<int16_t> TakeEffect(const engine::AudioClip& clip);
  // An effect made since the last call, for the device to hand to OpenAL: false when none.
  bool TakeMadeEffect(std::string* key, std::vector<int16_t>* pcm);
  // Effects asked for and not taken yet (queued, being made or made).
  int effectsWaiting();
  // Makes every queued effect now, on the caller's thread.
  void MakeAll();

  std::shared_ptr<MusicFeed> OpenFeed(const std::string& name, float length, int64_t totalFrames);
  void CloseFeed(const std::shared_ptr<MusicFeed>& feed);
  // Drops what the feed made and makes on from frame.
  void Seek(MusicFeed& feed, int64_t frame, bool looping);
  void SetLooping(MusicFeed& feed, bool looping);
  // Hands the oldest ready piece to use(pcm, frames) and drops it: false when none is ready.
  template <class Use>
  bool TakePiece(MusicFeed& feed, Use&& use) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (feed.count_ == 0) return false;
    MusicFeed::Piece& piece = feed.pieces_[static_cast<size_t>(feed.head_)];
    use(piece.pcm.data(), piece.frames);
    feed.head_ = (feed.head_ + 1) % MusicFeed::kPieces;
    --feed.count_;
    wake_.notify_one();
    return true;
  }

  // Unthreaded: makes music pieces while a feed needs one, for about budgetMs.
  void Pump(double budgetMs);
  bool threaded() const { return thread_.joinable(); }

 private:
  struct Effect {
    const engine::AudioClip* clip = nullptr;  // while queued
    std::string name;
    float length = 0;
    enum class State { Queued, Making, Made, Taken } state = State::Queued;
    std::vector<int16_t> pcm;
  };

  void Run();
  std::shared_ptr<MusicFeed> HungryFeed();
  void MakePiece(MusicFeed& feed, std::unique_lock<std::mutex>& lock);
  bool MakeNextEffect(std::unique_lock<std::mutex>& lock);
  void MakeEffect(Effect& e, std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;  // work for the thread
  std::condition_variable made_;  // an effect was made
  bool stop_ = false;
  std::unordered_map<std::string, Effect> effects_;
  std::deque<std::string> queue_;  // effects to make, in order asked
  std::deque<std::string> madeKeys_;
  std::vector<std::shared_ptr<MusicFeed>> feeds_;
  int pieceFrames_;
  std::thread thread_;
};

}  // namespace prismroll::sdl
