#pragma once
// Plays a recorded session back into the frame loop: the same real time for every frame, the
// same fed input and screen size, the focus and quit hooks where they happened, and the clock
// giving the recorded readings in order. At every recorded checkpoint it compares the game
// with the recording and keeps the first difference. The app sets the game up as the session
// started, then drives the frames:
//
//   SessionPlayer player(session, act);
//   player.Begin();
//   runtime.Boot(session.header.bootScene);
//   double seconds;
//   while (player.Next(seconds)) FrameLoop::Frame(seconds);
//   ... unload the scenes ...
//   player.End();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/replay/SessionCheckpoints.h"
#include "engine/replay/SessionFile.h"

namespace engine {

struct ReplayReadings;

class SessionPlayer {
 public:
  // Does an action recorded between frames; false, with a message, when it cannot.
  using ActionHandler = std::function<bool(std::string_view action, std::string& error)>;

  SessionPlayer(const Session& session, ActionHandler act);
  SessionPlayer(const SessionPlayer&) = delete;
  SessionPlayer& operator=(const SessionPlayer&) = delete;

  // Installs the replay clock and the recorded screen size, and feeds each frame's input after
  // whatever the frame loop fed before (the window's own events are overridden).
  void Begin();
  // Does what happened between frames up to the next frame and gives that frame's real time;
  // false at the end of the recording or when the replay cannot go on (error() says why).
  bool Next(double& seconds);
  // After the scenes have unloaded, as the recorded app's had when its recording ended:
  // compares the final store with the recorded one.
  void End();

  int64_t frames() const { return frames_; }
  const std::string& error() const { return error_; }
  // The game read the clock more or fewer times than in the session: it went its own way.
  bool clockMismatch() const;
  // The first checkpoint where the replay stood elsewhere than the recording ("frame 120: the
  // scene is 1, recorded 5"), or empty.
  const std::string& divergence() const { return divergence_; }

 private:
  void Feed();
  void Check(const SessionCheckpoint& recorded, bool atEnd);

  const Session& session_;
  ActionHandler act_;
  SessionEvents events_;
  SessionEvent frame_;
  bool haveFrame_ = false;
  std::vector<bool> pendingFocus_;  // in-frame pause (true) and resume hooks of the next frame
  int64_t frames_ = 0;
  std::string error_;
  std::shared_ptr<ReplayReadings> readings_;
  SessionCheckpoints checkpoints_;
  std::optional<SessionCheckpoint> end_;  // the checkpoint taken when the session ended
  std::string divergence_;
};

}  // namespace engine
