#pragma once
// Records a session as it is played: the header (seed, how it started, the store's keys and
// values), then every frame's real time and fed input, the focus and quit hooks, each reading
// of the clock and the actions an app does between frames. Stopping writes the end record with
// the final store's digest. See SessionFile.h for the format.
//
//   SessionRecorder recorder;
//   recorder.Start("session.rec", header, std::make_unique<SystemClock>(), {}, error);
//   ... frames ...
//   recorder.Stop();  // after the scenes have unloaded

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"
#include "engine/replay/SessionCheckpoints.h"
#include "engine/replay/SessionFile.h"
#include "engine/time/FrameLoop.h"

namespace engine {

class SessionRecorder final : public FrameWatcher {
 public:
  struct Options {
    // Frame times rounded to float precision before the frame runs, so they keep in 4 bytes
    // (the window's measured times; a fixed step is kept exactly).
    bool roundFrameTimes = false;
  };

  SessionRecorder() = default;
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Writes the header (its store filled from the installed store), installs a clock that
  // reads `clock` and records each reading, and watches the frame loop. False with a message
  // when the file cannot be written.
  bool Start(const std::filesystem::path& file, SessionHeader header, std::unique_ptr<Clock> clock,
             Options options, std::string& error);
  // Ends the recording with the store's digest and lets go of the frame loop.
  void Stop();
  bool recording() const { return writer_ && writer_->isOpen(); }

  // Something the app did to the game between frames, which a replay does again.
  void Action(std::string_view action);
  // The recorder that is recording, or null.
  static SessionRecorder* active() { return active_; }

  double FrameStarting(double realSeconds) override;
  void InputFed() override;
  void ApplicationPausing(bool paused) override;
  void ApplicationQuitting() override;

 private:
  std::shared_ptr<SessionWriter> writer_;
  Options options_;
  double seconds_ = 0;
  bool feeding_ = false;
  int64_t frames_ = 0;
  SessionCheckpoints checkpoints_;
  static inline SessionRecorder* active_ = nullptr;
};

}  // namespace engine
