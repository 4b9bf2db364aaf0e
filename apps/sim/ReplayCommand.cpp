// prismroll-sim replay: plays a recorded session back headless, as fast as it goes, from the
// recorded progress into a fresh store, and prints one JSON object.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "apps/tools/ReplayHeadless.h"
#include "content/loader/ContentError.h"
#include "content/replay/SessionActions.h"
#include "content/replay/SessionReplay.h"
#include "engine/core/JsonText.h"
#include "engine/store/ProgressStore.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim replay FILE [--data-dir D]\n"
               "  plays a recorded session (prismroll --record, prismroll-sim play or run\n"
               "  --record) headless from its recorded progress; prints {frames, scene,\n"
               "  last_run, store_digest, store, complete, recorded_store_digest, reproduced}\n"
               "  and fails when a complete recording did not reproduce, naming the first\n"
               "  frame that differs and what differed\n"
               "  --data-dir D   keep the replayed progress in D, which must hold none yet\n"
               "                 (default: in memory)\n");
}

// Returns 2 for wrong usage and 1 when the recording cannot be read, cannot be prepared or does
// not replay cleanly.
int ReplayCommand(const std::vector<std::string_view>& args) {
  std::string file, dataDir;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--data-dir" && i + 1 < args.size()) {
      // Reached only when a word follows. A trailing --data-dir ends up with the unexpected words
      // below, as does a second file name.
      dataDir = std::string(args[++i]);
    } else if (file.empty() && !a.starts_with("-")) {
      file = std::string(a);
    } else {
      std::fprintf(stderr, "prismroll-sim replay: unexpected %.*s\n", static_cast<int>(a.size()),
                   a.data());
      Usage();
      return 2;
    }
  }
  if (file.empty()) {
    Usage();
    return 2;
  }
  std::string error;
  // Gives an empty result and fills error when the file cannot be read as a session.
  const auto session = engine::ReadSession(file, error);
  if (!session) {
    std::fprintf(stderr, "prismroll-sim replay: %s\n", error.c_str());
    return 1;
  }
  // A recording that was cut short is only warned about; by itself this does not change the exit
  // status.
  if (!session->complete)
    std::fprintf(stderr,
                 "prismroll-sim replay: %s stops after frame %lld without its end (the "
                 "recording was cut short); playing what is there\n",
                 file.c_str(), static_cast<long long>(session->frames));

  int status = 0;
  try {
    // Comes before the player is made, because the replay has to start from the recorded progress.
    if (!PrepareReplay(*session, dataDir, error)) {
      std::fprintf(stderr, "prismroll-sim replay: %s\n", error.c_str());
      return 1;
    }
    // The same player is driven by ReplayHeadless and then asked what went wrong, so it has to
    // outlive both steps.
    engine::SessionPlayer player(*session, &SessionActions::Replay);
    // Printed before the checks, so the JSON is there even when the replay turns out to differ.
    std::cout << engine::JsonText(ReplayHeadless(*session, player)) << std::endl;
    // Has to follow ReplayHeadless, as it judges what the player went through.
    const std::string divergence = ReplayDivergence(*session, player);
    // An empty text means no problem. The two are independent, so both may be printed, and either
    // one makes the command fail.
    for (const std::string& problem : {player.error(), divergence})
      if (!problem.empty()) {
        std::fprintf(stderr, "prismroll-sim replay: %s\n", problem.c_str());
        status = 1;
      }
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  // Drops the store before the process's statics go, after a content error too.
  engine::Prefs::Install(nullptr);
  return status;
}

// The initialiser adds the command before main runs.
const bool registered =
    RegisterSimCommand({"replay", "plays a recorded session back headless", &ReplayCommand});

}  // namespace
