// prismroll-sim play: plays one level through the map, as a player reaches it, on the progress
// store of a data directory, and prints one JSON object. Calls in a row on one directory play
// through the game.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "apps/sim/SimRecording.h"
#include "content/loader/ContentError.h"
#include "content/scenes/LevelPlaythrough.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "game/meta/SceneIndex.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim play --level N [options]\n"
               "  starts the game, opens level N on the map, plays it and goes back to the map;\n"
               "  prints {level, result (won, died, timeout), stars, star_code, frontier}\n"
               "  --level N          the level to play; it must be reached on the map\n"
               "  --seed S           random seed (default 0)\n"
               "  --autopilot        steer with the autopilot (otherwise nobody steers)\n"
               "  --skill S          autopilot skill 0..1 (default 0.9)\n"
               "  --max-seconds T    a run still going after T game seconds is a timeout "
               "(default 600)\n"
               "  --data-dir D       where the progress is kept (default: the game's own)\n"
               "  --record FILE      record the session for prismroll-sim replay\n");
}

bool Number(std::string_view text, double min, double max, double& out) {
  const std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && out >= min && out <= max;
}

int PlayCommand(const std::vector<std::string_view>& args) {
  PlaythroughOptions options;
  options.autopilot = false;
  std::optional<std::string> dataDir;
  bool haveLevel = false;
  SimRecording recording;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    double v = 0;
    std::string error;
    if (recording.Parse(args, i, error)) {
      if (error.empty()) continue;
      std::fprintf(stderr, "prismroll-sim play: %s\n", error.c_str());
      return 2;
    }
    auto value = [&](double min, double max) {
      if (i + 1 >= args.size() || !Number(args[++i], min, max, v)) {
        std::fprintf(stderr, "prismroll-sim play: %.*s needs a number from %g to %g\n",
                     static_cast<int>(a.size()), a.data(), min, max);
        std::exit(2);
      }
      return v;
    };
    if (a == "--level") {
      options.level = static_cast<int>(value(1, 100000));
      haveLevel = true;
    } else if (a == "--seed") {
      options.seed = static_cast<uint64_t>(value(0, 1.8e19));
    } else if (a == "--skill") {
      options.skill = value(0, 1);
    } else if (a == "--max-seconds") {
      options.maxSeconds = value(1, 86400);
    } else if (a == "--autopilot") {
      options.autopilot = true;
    } else if (a == "--data-dir") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "prismroll-sim play: --data-dir needs a directory\n");
        return 2;
      }
      dataDir = std::string(args[++i]);
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "prismroll-sim play: unknown option %.*s\n", static_cast<int>(a.size()),
                   a.data());
      Usage();
      return 2;
    }
  }
  if (!haveLevel) {
    std::fprintf(stderr, "prismroll-sim play: --level is required\n");
    Usage();
    return 2;
  }

  const std::filesystem::path dir = engine::ResolveDataDirectory(dataDir);
  engine::Prefs::Install(engine::OpenProgressStore(dir));
  // The game's events go to the data directory's analytics log, as the window's do.
  const std::string appId = engine::LoadGameConfig(dir).analyticsAppId;
  engine::Services::Install(
      std::make_unique<engine::LocalAnalytics>(dir.empty() ? "" : dir / "events.jsonl", appId));
  options.beforeBoot = [&] {
    return recording.Start(options.seed, scenes::kBoot, "", true, appId);
  };
  int status = 0;
  try {
    PlaythroughResult r;
    std::string error;
    if (PlayLevelThroughMap(options, r, error)) {
      const nlohmann::ordered_json out = {{"level", r.level},
                                          {"result", r.result},
                                          {"stars", r.stars},
                                          {"star_code", r.starCode},
                                          {"frontier", r.frontier}};
      std::cout << out.dump() << std::endl;
    } else {
      std::fprintf(stderr, "prismroll-sim play: %s\n", error.c_str());
      status = 1;
    }
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  recording.Stop();
  // Closes the store file before the process's statics go.
  engine::Prefs::Install(nullptr);
  return status;
}

const bool registered = RegisterSimCommand(
    {"play", "plays one level through the map on a data directory", &PlayCommand});

}  // namespace
