/*
 * Writes down what drives the frame loop while the game runs. Start opens the file, then puts a
 * recording clock and this watcher in place, and from there the callbacks, clock readings and app
 * actions share one writer. A frame comes in two steps: FrameStarting settles its time, InputFed
 * writes it. Stop detaches first, then adds the last checkpoint and digest.
 */
#include "engine/replay/SessionRecorder.h"

#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"
#include "engine/store/ProgressStore.h"

namespace engine {
namespace {

// The session's clock: the real one, each reading written down. It outlives a stopped
// recording harmlessly (a closed writer writes nothing).
class TapedClock final : public Clock {
 public:
  TapedClock(std::unique_ptr<Clock> source, std::shared_ptr<SessionWriter> writer)
      : source_(std::move(source)), writer_(std::move(writer)) {}
  LocalDateTime Now() const override {
    const LocalDateTime t = source_->Now();
    writer_->ClockReading(t);
    return t;
  }

 private:
  std::unique_ptr<Clock> source_;
  std::shared_ptr<SessionWriter> writer_;
};

}  // namespace

SessionRecorder::~SessionRecorder() {
  Stop();
}

bool SessionRecorder::Start(const std::filesystem::path& file, SessionHeader header,
                            std::unique_ptr<Clock> clock, Options options, std::string& error) {
  // Ends a recording still running. If the new file then fails to open, no clock or watcher is
  // installed.
  Stop();
  header.store = Prefs::store().Entries();
  writer_ = std::make_shared<SessionWriter>();
  if (!writer_->Open(file, header, error)) {
    writer_.reset();
    return false;
  }
  options_ = options;
  frames_ = 0;
  checkpoints_ = {};
  checkpoints_.Start(header.store);
  Services::Install(std::make_unique<TapedClock>(std::move(clock), writer_));
  FrameLoop::watcher = this;
  active_ = this;
  return true;
}

void SessionRecorder::Stop() {
  if (FrameLoop::watcher == this) FrameLoop::watcher = nullptr;
  if (active_ == this) active_ = nullptr;
  if (writer_ && writer_->isOpen()) {
    writer_->Checkpoint(checkpoints_.Take(frames_, true));
    writer_->End(StoreDigest(Prefs::store().Entries()));
  }
}

void SessionRecorder::Action(std::string_view action) {
  if (writer_) writer_->Action(action);
}

double SessionRecorder::FrameStarting(double realSeconds) {
  // Where the frame before left the game.
  if (writer_ && frames_ > 0 && checkpoints_.Due(frames_))
    writer_->Checkpoint(checkpoints_.Take(frames_, false));
  // The value kept for the record is the one returned, so both hold the same time.
  seconds_ =
      options_.roundFrameTimes ? static_cast<double>(static_cast<float>(realSeconds)) : realSeconds;
  feeding_ = true;
  return seconds_;
}

void SessionRecorder::InputFed() {
  feeding_ = false;
  // Counted here, so a FrameStarting that sees 2 opens the third frame and checkpoints the state
  // after the second.
  ++frames_;
  if (writer_) writer_->Frame(seconds_, Input::fed(), Screen::width, Screen::height);
}

void SessionRecorder::ApplicationPausing(bool paused) {
  // feeding_ is true only from FrameStarting to InputFed, which marks a hook raised while input is
  // being fed.
  if (writer_) writer_->Focus(paused, feeding_);
}

void SessionRecorder::ApplicationQuitting() {
  if (writer_) writer_->Quit();
}

}  // namespace engine
