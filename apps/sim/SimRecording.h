#pragma once
// --record FILE for the simulator's commands: a session recording of the headless run, which
// `prismroll-sim replay` and `prismroll --replay` play back.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/replay/SessionRecorder.h"

struct SimRecording {
  std::string file;  // empty: no recording

  // Reads --record FILE at args[i]; false when it is not that option. A missing file name
  // sets error.
  bool Parse(const std::vector<std::string_view>& args, size_t& i, std::string& error);
  // Starts recording, just before the boot; false (after a message) when the file cannot be
  // written. The simulator's clock stands at the start of time, as the default clock does.
  bool Start(uint64_t seed, int bootScene, std::string launch, bool localAnalytics,
             std::string analyticsAppId);
  // Ends the recording, after the scenes have unloaded.
  void Stop() { recorder.Stop(); }

  engine::SessionRecorder recorder;
};
