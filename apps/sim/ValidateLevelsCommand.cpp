// prismroll-sim validate-levels: plays every level of the map several times with the autopilot
// and prints one JSON object per level. A level the autopilot never wins is a content error:
// the command then names it and fails.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/options/OptionParser.h"
#include "apps/sim/Commands.h"
#include "apps/tools/LevelPlaythrough.h"
#include "content/data/Levels.h"
#include "content/loader/ContentError.h"
#include "content/scenes/Scenes.h"
#include "engine/core/JsonText.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim validate-levels [options]\n"
               "  plays every level through the map with the autopilot, each run on a fresh\n"
               "  progress with the level just reached; prints {level, win_rate, mean_stars,\n"
               "  mean_seconds} per level and fails when a level is never won\n"
               "  --runs R           runs per level (default 3)\n"
               "  --skill S          autopilot skill 0..1 (default 0.95)\n"
               "  --level N          only this level\n"
               "  --max-seconds T    a run still going after T game seconds is a timeout "
               "(default 600)\n");
}

int ValidateLevelsCommand(const std::vector<std::string_view>& args) {
  int runs = 3, only = 0;
  double skill = 0.95, maxSeconds = 600;
  OptionParser parser("prismroll-sim validate-levels", Usage);
  parser.Add("--runs", OptionParser::Int(runs, 1, 1000));
  parser.Add("--skill", OptionParser::Number(skill, 0, 1));
  parser.Add("--level", OptionParser::Int(only, 1, 100000));
  parser.Add("--max-seconds", OptionParser::Number(maxSeconds, 1, 86400));
  if (const std::optional<int> status = parser.Parse(args)) return *status;

  size_t count = 0;
  try {
    RegisterScenes();
    count = GameLevels().size();
    engine::SceneManager::Reset();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    return 1;
  }
  if (only > static_cast<int>(count)) {
    std::fprintf(stderr, "prismroll-sim validate-levels: there is no level %d; the map has %zu\n",
                 only, count);
    return 2;
  }

  std::vector<int> neverWon;
  for (int level = 1; level <= static_cast<int>(count); ++level) {
    if (only > 0 && level != only) continue;
    int wins = 0, stars = 0;
    double seconds = 0;
    for (int run = 0; run < runs; ++run) {
      // A fresh player who has just reached this level.
      engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
      engine::Prefs::SetInt(keys::CurrentLevel, level);
      PlaythroughOptions options;
      options.level = level;
      options.seed = static_cast<uint64_t>(level) * 1000 + static_cast<uint64_t>(run) + 1;
      options.skill = skill;
      options.maxSeconds = maxSeconds;
      PlaythroughResult r;
      std::string error;
      if (!PlayLevelThroughMap(options, r, error)) {
        std::fprintf(stderr, "prismroll-sim validate-levels: %s\n", error.c_str());
        return 1;
      }
      wins += r.result == "won" ? 1 : 0;
      stars += r.stars;
      seconds += r.seconds;
    }
    const double n = static_cast<double>(runs);
    const nlohmann::ordered_json out = {{"level", level},
                                        {"win_rate", wins / n},
                                        {"mean_stars", stars / n},
                                        {"mean_seconds", seconds / n}};
    std::cout << engine::JsonText(out) << std::endl;
    if (wins == 0) neverWon.push_back(level);
  }
  engine::Prefs::Install(nullptr);
  for (int level : neverWon)
    std::fprintf(stderr, "prismroll-sim validate-levels: level %d was never won at skill %g\n",
                 level, skill);
  return neverWon.empty() ? 0 : 1;
}

const bool registered = RegisterSimCommand(
    {"validate-levels", "plays every level with the autopilot and reports its difficulty",
     &ValidateLevelsCommand});

}  // namespace
