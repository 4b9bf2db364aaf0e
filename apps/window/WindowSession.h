#pragma once
// Session recordings in the window: --record FILE records the whole session from launch (the
// frame times rounded to float precision as they are measured); --replay FILE plays a
// recording back in a window of the recorded shape (or --size), at the recorded pace, from the
// recorded progress in a fresh store, and prints the same JSON object as prismroll-sim replay.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "apps/options/OptionParser.h"
#include "backends/sdl/SdlRuntime.h"
#include "content/replay/LastRun.h"
#include "content/replay/SessionLaunch.h"
#include "engine/replay/SessionFile.h"
#include "engine/replay/SessionPlayer.h"
#include "engine/replay/SessionRecorder.h"

class WindowSession {
 public:
  // Adds --record FILE and --replay FILE to the app's options.
  void AddTo(OptionParser& options);
  // After the options are read: false (with a message) when both were given.
  bool Check() const;
  bool replaying() const { return !replayFile_.empty(); }

  // Replay: reads the recording and sets the game up as the session started, in place of the
  // local services (in dataDir, which must be fresh, or in memory). False after a message.
  bool Load(const std::optional<std::string>& dataDir, prismroll::sdl::WindowOptions& window);
  // After the window opened, just before the boot: starts the recording (with the seed and the
  // --glow the session runs on) or the playback. False after a message.
  bool Begin(uint64_t seed, const std::string& glow);
  // Replay: the recorded --glow (empty when the game chose).
  const std::string& glow() const;
  // The scene the session boots.
  int bootScene() const;
  // Replay: plays the frames until the recording or the window ends; prints the summary and
  // returns the exit code. With a screenshot file, plays at most `frames` frames as fast as it
  // can and writes the last one as a PNG.
  int Play(prismroll::sdl::SdlRuntime& runtime, const std::optional<std::string>& screenshot,
           int frames);

 private:
  std::string recordFile_;
  std::string replayFile_;
  std::optional<engine::Session> session_;
  SessionLaunch launch_;
  std::optional<engine::SessionPlayer> player_;
  engine::SessionRecorder recorder_;  // stops (with the final store) when the session ends
};
