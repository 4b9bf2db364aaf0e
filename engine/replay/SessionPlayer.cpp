/*
 * Splits a recorded session in two: the clock readings are copied out at construction for the
 * replay clock, and Next walks the event list between frames, skipping them. Next stops at each
 * Frame event and remembers it, and the feedInput hook then runs Feed, which applies what belongs
 * inside that frame. The hook holds this player, and the player holds the session by reference, so
 * both must stay alive while frames run.
 */
#include "engine/replay/SessionPlayer.h"

#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"
#include "engine/time/FrameLoop.h"

namespace engine {

// The clock readings of the session, handed out in order.
struct ReplayReadings {
  std::vector<LocalDateTime> times;
  size_t next = 0;
  bool overrun = false;
};

namespace {

class ReplayClock final : public Clock {
 public:
  // Shares the readings with the player, so that clockMismatch can see how far this clock has got.
  explicit ReplayClock(std::shared_ptr<ReplayReadings> readings) : readings_(std::move(readings)) {}
  LocalDateTime Now() const override {
    ReplayReadings& r = *readings_;
    if (r.next < r.times.size()) return r.times[r.next++];
    // With three readings recorded, a fourth call returns the third one again and sets the flag
    // that clockMismatch reports.
    r.overrun = true;
    return r.times.empty() ? LocalDateTime{} : r.times.back();
  }

 private:
  std::shared_ptr<ReplayReadings> readings_;
};

}  // namespace

SessionPlayer::SessionPlayer(const Session& session, ActionHandler act)
    : session_(session), act_(std::move(act)), readings_(std::make_shared<ReplayReadings>()) {
  for (const SessionEvent& e : session.events)
    if (e.kind == SessionEvent::Kind::ClockReading) readings_->times.push_back(e.time);
}

void SessionPlayer::Begin() {
  Services::Install(std::make_unique<ReplayClock>(readings_));
  Screen::width = session_.header.screenWidth;
  Screen::height = session_.header.screenHeight;
  auto before = FrameLoop::feedInput;
  FrameLoop::feedInput = [this, before] {
    // The earlier hook goes first, so that the input and screen size set by Feed are the ones that
    // remain.
    if (before) before();
    Feed();
  };
}

bool SessionPlayer::Next(double& seconds) {
  // The window puts its own size back after drawing; what happens between frames sees the
  // recorded one, as in the session.
  Screen::width = frame_ ? frame_->screenWidth : session_.header.screenWidth;
  Screen::height = frame_ ? frame_->screenHeight : session_.header.screenHeight;
  while (next_ < session_.events.size()) {
    const SessionEvent& e = session_.events[next_++];
    switch (e.kind) {
      case SessionEvent::Kind::Frame:
        frame_ = &e;
        seconds = e.seconds;
        ++frames_;
        return true;
      case SessionEvent::Kind::Focus:
        // A focus change made during input feeding is recorded ahead of its own Frame event, so it
        // waits here until Feed runs for that frame.
        if (e.inFrame)
          pendingFocus_.push_back(e.paused);
        else
          FrameLoop::ApplicationPause(e.paused);
        break;
      case SessionEvent::Kind::Quit:
        FrameLoop::ApplicationQuit();
        break;
      case SessionEvent::Kind::ClockReading:
        break;  // handed out by the replay clock
      case SessionEvent::Kind::Action:
        if (!act_ || !act_(e.action, error_)) {
          // A handler that fails without a message still leaves a reason in error_, which is how a
          // caller tells a failure from the end of the recording.
          if (error_.empty()) error_ = "the recorded action '" + e.action + "' cannot be done";
          error_ += " (after frame " + std::to_string(frames_) + ")";
          return false;
        }
        break;
    }
  }
  return false;
}

void SessionPlayer::Feed() {
  // Until Next has reached a Frame event there is nothing to feed, and the input stays as the
  // earlier hook left it.
  if (!frame_) return;
  for (const bool paused : pendingFocus_) FrameLoop::ApplicationPause(paused);
  pendingFocus_.clear();
  Input::SetFed(frame_->input);
  Screen::width = frame_->screenWidth;
  Screen::height = frame_->screenHeight;
}

bool SessionPlayer::clockMismatch() const {
  // Only meaningful once the replay has ended: with four of five readings taken it is already
  // true, though the fifth may still be read.
  return readings_->overrun || readings_->next != readings_->times.size();
}

}  // namespace engine
