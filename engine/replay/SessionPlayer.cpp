/*
 * Plays a recorded session back through the live frame loop. Begin swaps in the replay clock and
 * hooks the input feed; after that the caller asks Next for a frame's duration, runs that frame,
 * and calls End once the session is over. Two decoders walk the same recording separately: one
 * drives the frames and what happens between them, the other serves clock readings whenever the
 * game asks for the time. Checkpoints are compared along the way, and the first difference is
 * kept.
 */
#include "engine/replay/SessionPlayer.h"

#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"
#include "engine/time/FrameLoop.h"

namespace engine {

// The clock readings of the session, decoded and handed out in order.
struct ReplayReadings {
  explicit ReplayReadings(const Session& session) : events(session) {}
  SessionEvents events;
  int64_t given = 0;
  LocalDateTime last{};
  // Set when the game asks for more readings than were recorded; `given` stops at the recorded
  // count, so it cannot show this.
  bool overrun = false;
};

namespace {

class ReplayClock final : public Clock {
 public:
  explicit ReplayClock(std::shared_ptr<ReplayReadings> readings) : readings_(std::move(readings)) {}
  LocalDateTime Now() const override {
    ReplayReadings& r = *readings_;
    SessionEvent e;
    if (r.events.Next(e, KindBit(SessionEvent::Kind::ClockReading))) {
      ++r.given;
      r.last = e.time;
    } else {
      r.overrun = true;
    }
    return r.last;
  }

 private:
  // Shared with the player, which still reads the counts after Services has taken the clock.
  std::shared_ptr<ReplayReadings> readings_;
};

}  // namespace

SessionPlayer::SessionPlayer(const Session& session, ActionHandler act)
    : session_(session),
      act_(std::move(act)),
      events_(session),
      readings_(std::make_shared<ReplayReadings>(session)) {
  checkpoints_.Start(session.header.store);
}

void SessionPlayer::Begin() {
  Services::Install(std::make_unique<ReplayClock>(readings_));
  Screen::width = session_.header.screenWidth;
  Screen::height = session_.header.screenHeight;
  auto before = FrameLoop::feedInput;
  // The hook captures `this`, so the player must outlive its use. Any earlier hook runs first, so
  // the recorded input is set after it.
  FrameLoop::feedInput = [this, before] {
    if (before) before();
    Feed();
  };
}

// False means either the end of the events or an action that failed; only the latter sets error_.
// A checkpoint recorded after a frame is reached on the following call, once that frame has run.
bool SessionPlayer::Next(double& seconds) {
  // The window puts its own size back after drawing; what happens between frames sees the
  // recorded one, as in the session.
  Screen::width = haveFrame_ ? frame_.screenWidth : session_.header.screenWidth;
  Screen::height = haveFrame_ ? frame_.screenHeight : session_.header.screenHeight;
  SessionEvent e;
  while (events_.Next(e)) {
    switch (e.kind) {
      case SessionEvent::Kind::Frame:
        frame_ = std::move(e);
        haveFrame_ = true;
        seconds = frame_.seconds;
        ++frames_;
        return true;
      case SessionEvent::Kind::Focus:
        // Held back until Feed, so the game sees the change at the same point inside the frame as
        // when recorded.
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
      case SessionEvent::Kind::Checkpoint:
        if (e.checkpoint.scene == SessionCheckpoints::kEndScene)
          end_ = e.checkpoint;
        else
          Check(e.checkpoint, false);
        break;
      case SessionEvent::Kind::Action:
        if (!act_ || !act_(e.action, error_)) {
          if (error_.empty()) error_ = "the recorded action '" + e.action + "' cannot be done";
          error_ += " (after frame " + std::to_string(frames_) + ")";
          return false;
        }
        break;
    }
  }
  return false;
}

void SessionPlayer::End() {
  if (end_) Check(*end_, true);
}

void SessionPlayer::Check(const SessionCheckpoint& recorded, bool atEnd) {
  const std::string difference = checkpoints_.Compare(recorded, atEnd);
  if (divergence_.empty() && !difference.empty())
    divergence_ = (atEnd ? "at the end (frame " + std::to_string(recorded.frame) + ")"
                         : "frame " + std::to_string(recorded.frame)) +
                  ": " + difference;
}

void SessionPlayer::Feed() {
  if (!haveFrame_) return;
  for (const bool paused : pendingFocus_) FrameLoop::ApplicationPause(paused);
  pendingFocus_.clear();
  Input::SetFed(frame_.input);
  Screen::width = frame_.screenWidth;
  Screen::height = frame_.screenHeight;
}

bool SessionPlayer::clockMismatch() const {
  // With 3 readings recorded, 2 requests leave `given` at 2, while a fourth request leaves it at 3
  // and sets `overrun`; hence both tests.
  return readings_->overrun || readings_->given != session_.clockReadings;
}

}  // namespace engine
