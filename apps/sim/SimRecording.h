#pragma once
// --record FILE for the simulator's commands: a session recording of the headless run, which
// `prismroll-sim replay` and `prismroll --replay` play back.

#include <cstdint>
#include <string>
#include <string_view>

#include "apps/options/OptionParser.h"
#include "engine/replay/SessionRecorder.h"

struct SimRecording {
  std::string file;  // empty: no recording

  // Adds --record FILE to a command's parser.
  void AddTo(OptionParser& parser);
  // Starts recording, just before the boot; false (after a message) when the file cannot be
  // written. The simulator's clock stands at the start of time, as the default clock does.
  bool Start(uint64_t seed, int bootScene, std::string launch, bool localAnalytics,
             std::string analyticsAppId);
  // Ends the recording, after the scenes have unloaded.
  void Stop() { recorder.Stop(); }

  engine::SessionRecorder recorder;
};
