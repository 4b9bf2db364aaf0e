#pragma once
// --record FILE for the simulator's commands: a session recording of the headless run, which
// `prismroll-sim replay` and `prismroll --replay` play back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "apps/options/OptionParser.h"
#include "content/replay/RunLaunch.h"
#include "engine/platform/Config.h"
#include "engine/replay/SessionRecorder.h"

struct SimRecording {
  std::string file;  // empty: no recording

  // Adds --record FILE to a command's parser.
  void AddTo(OptionParser& parser);
  // Starts recording, just before the boot; false (after a message) when the file cannot be
  // written. The simulator's clock stands at the start of time, as the default clock does.
  // `adverts`: the local advert network's behaviour, when the session runs on it.
  bool Start(uint64_t seed, int bootScene, std::optional<RunLaunch> launch, bool localAnalytics,
             std::string analyticsAppId, std::optional<engine::AdvertBehaviour> adverts = {});
  // Ends the recording, after the scenes have unloaded.
  void Stop() { recorder.Stop(); }

  engine::SessionRecorder recorder;
};
