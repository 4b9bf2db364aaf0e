/*
 * Renders sound effects and music into 16-bit samples, on a worker thread or in slices on the
 * caller's thread. One mutex guards the effect table, the queues and the feeds, and is let go
 * while samples are rendered, so state marks and a generation count tell what changed meanwhile.
 * An effect goes from Queued through Making and Made to Taken, by way of queue_ and then
 * madeKeys_. Music fills a small ring of pieces in each feed, which TakePiece empties from the
 * other end.
 */
#include "backends/sdl/SoundWorker.h"

#include <algorithm>
#include <chrono>

#include "backends/sdl/SoundSynth.h"

namespace prismroll::sdl {

namespace {
// A thread makes pieces of 2048 frames (46 ms); the browser's slices are 512 (12 ms), so a
// frame never makes much more than it plays.
constexpr int kThreadPieceFrames = 2048;
constexpr int kSlicePieceFrames = 512;
}  // namespace

MusicFeed::MusicFeed(std::string name, float length, int64_t totalFrames, int pieceFrames)
    : name_(std::move(name)), length_(length), total_(totalFrames), pieceFrames_(pieceFrames) {
  for (Piece& p : pieces_) p.pcm.resize(static_cast<size_t>(pieceFrames) * 2);
}

SoundWorker::SoundWorker(bool threaded)
    : pieceFrames_(threaded ? kThreadPieceFrames : kSlicePieceFrames) {
  // thread_ is the last member declared, so the mutex, conditions and queues that Run uses already
  // exist when it starts.
  if (threaded) thread_ = std::thread([this] { Run(); });
}

SoundWorker::~SoundWorker() {
  {
    // Setting stop_ under the lock keeps the change from falling between Run's test of it and its
    // wait, where the notification would be lost and join would hang.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// The length is part of the key, so one name at two lengths is two effects: "hit" at 0.5 gives
// "hit|0.500000".
std::string SoundWorker::EffectKey(const engine::AudioClip& clip) {
  return clip.name + '|' + std::to_string(clip.length);
}

void SoundWorker::Prepare(const engine::AudioClip& clip) {
  std::string key = EffectKey(clip);
  std::lock_guard<std::mutex> lock(mutex_);
  if (effects_.count(key)) return;
  // Entries are never erased and an unordered_map keeps its elements in place when it grows, so
  // MakeEffect may hold this reference while unlocked.
  Effect& e = effects_[key];
  e.name = clip.name;
  e.length = clip.length;
  queue_.push_back(std::move(key));
  wake_.notify_one();
}

std::vector<int16_t> SoundWorker::TakeEffect(const engine::AudioClip& clip) {
  const std::string key = EffectKey(clip);
  std::unique_lock<std::mutex> lock(mutex_);
  Effect& e = effects_[key];
  if (e.name.empty()) {  // never asked for: made here
    e.name = clip.name;
    e.length = clip.length;
  }
  if (e.state == Effect::State::Taken) e.state = Effect::State::Queued;  // wanted again
  // Made here rather than waiting for its turn. A key still in queue_ is harmless, because
  // MakeNextEffect skips what is no longer Queued.
  if (e.state == Effect::State::Queued) MakeEffect(e, lock);
  made_.wait(lock, [&] { return e.state != Effect::State::Making; });
  e.state = Effect::State::Taken;
  return std::move(e.pcm);
}

bool SoundWorker::TakeMadeEffect(std::string* key, std::vector<int16_t>* pcm) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (!madeKeys_.empty()) {
    // Looked up before the key is moved out. *key is overwritten for skipped entries too, so it
    // means something only when true is returned.
    Effect& e = effects_[madeKeys_.front()];
    *key = std::move(madeKeys_.front());
    madeKeys_.pop_front();
    if (e.state != Effect::State::Made) continue;  // taken for a play already
    e.state = Effect::State::Taken;
    *pcm = std::move(e.pcm);
    return true;
  }
  return false;
}

int SoundWorker::effectsWaiting() {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& [key, e] : effects_) n += e.state != Effect::State::Taken;
  return n;
}

void SoundWorker::MakeAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (MakeNextEffect(lock)) {
  }
}

// Called with the lock held; makes the effect without it.
void SoundWorker::MakeEffect(Effect& e, std::unique_lock<std::mutex>& lock) {
  // Marked before the lock is let go, so that nobody else starts the same effect and TakeEffect
  // waits for this one.
  e.state = Effect::State::Making;
  const std::string name = e.name;
  const float length = DescribeSound(name, e.length).length;
  lock.unlock();
  std::vector<int16_t> pcm = RenderEffect(name, length);
  lock.lock();
  e.pcm = std::move(pcm);
  e.state = Effect::State::Made;
  made_.notify_all();
}

bool SoundWorker::MakeNextEffect(std::unique_lock<std::mutex>& lock) {
  while (!queue_.empty()) {
    const std::string key = std::move(queue_.front());
    queue_.pop_front();
    Effect& e = effects_[key];
    if (e.state != Effect::State::Queued) continue;  // made for a play in the meantime
    MakeEffect(e, lock);
    // Only effects from the queue are announced here; one made inside TakeEffect goes straight to
    // its caller.
    madeKeys_.push_back(key);
    return true;
  }
  return false;
}

std::shared_ptr<MusicFeed> SoundWorker::OpenFeed(const std::string& name, float length,
                                                 int64_t totalFrames) {
  auto feed = std::make_shared<MusicFeed>(name, length, totalFrames, pieceFrames_);
  std::lock_guard<std::mutex> lock(mutex_);
  feeds_.push_back(feed);
  wake_.notify_one();
  return feed;
}

void SoundWorker::CloseFeed(const std::shared_ptr<MusicFeed>& feed) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase(feeds_, feed);
}

void SoundWorker::Seek(MusicFeed& feed, int64_t frame, bool looping) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A piece being rendered now belongs to the old position, and the new number makes MakePiece
  // drop it. making_ stays set until then, so no second render writes into the same slot.
  ++feed.generation_;
  feed.head_ = feed.count_ = 0;
  feed.next_ = std::clamp<int64_t>(frame, 0, feed.total_);
  feed.looping_ = looping;
  wake_.notify_one();
}

void SoundWorker::SetLooping(MusicFeed& feed, bool looping) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (feed.looping_ == looping) return;
  feed.looping_ = looping;
  wake_.notify_one();
}

std::shared_ptr<MusicFeed> SoundWorker::HungryFeed() {
  for (const std::shared_ptr<MusicFeed>& f : feeds_) {
    if (f->making_ || f->count_ >= MusicFeed::kPieces) continue;
    // Without the test of total_, an empty looping track would be hungry for ever and yield pieces
    // of no frames.
    if (f->next_ >= f->total_ && (!f->looping_ || f->total_ <= 0)) continue;  // ran out
    return f;  // shared: a feed closed while its piece is made stays alive till the end
  }
  return nullptr;
}

// Called with the lock held; makes the piece without it. A seek meanwhile drops the piece.
void SoundWorker::MakePiece(MusicFeed& feed, std::unique_lock<std::mutex>& lock) {
  if (feed.next_ >= feed.total_) feed.next_ = 0;  // looping: round again
  const int64_t first = feed.next_;
  // The last piece may be short: 5000 frames in pieces of 2048 give 2048, 2048 and 904, and a
  // looping feed then starts again at 0.
  const int frames = static_cast<int>(std::min<int64_t>(feed.pieceFrames_, feed.total_ - first));
  const uint32_t generation = feed.generation_;
  // The slot stays right if pieces are taken during the render, since TakePiece raises head_ by
  // one and lowers count_ by one. Head 3 with count 2 gives slot 1, and after a take head 0 with
  // count 1 gives slot 1 again.
  const size_t slot = static_cast<size_t>((feed.head_ + feed.count_) % MusicFeed::kPieces);
  MusicFeed::Piece& piece = feed.pieces_[slot];
  feed.making_ = true;
  lock.unlock();
  RenderMusic(feed.name_, feed.length_, first, frames, piece.pcm.data());
  lock.lock();
  feed.making_ = false;
  if (generation != feed.generation_) return;
  piece.frames = frames;
  ++feed.count_;
  feed.next_ = first + frames;
}

void SoundWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    // Music first: a track that runs dry is heard at once, an effect made later is not.
    if (const std::shared_ptr<MusicFeed> feed = HungryFeed()) {
      MakePiece(*feed, lock);
      continue;
    }
    if (MakeNextEffect(lock)) continue;
    // The lock is held from the search for work until the wait begins, so no request slips between
    // them; a wake without work just goes round the loop.
    wake_.wait(lock);
  }
}

void SoundWorker::Pump(double budgetMs) {
  if (threaded()) return;
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> lock(mutex_);
  while (const std::shared_ptr<MusicFeed> feed = HungryFeed()) {
    MakePiece(*feed, lock);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    // Tested after a piece, so a hungry feed gets at least one even on a tiny budget, and the
    // effect below waits for a call in which music leaves time.
    if (spent.count() >= budgetMs) return;
  }
  // Effects asked for after loading: one a call.
  MakeNextEffect(lock);
}

}  // namespace prismroll::sdl
