// prismroll-sim validate-levels: plays every level of the map several times with the autopilot,
// at one or more skills, and prints one JSON object per level and skill: how often it was
// passed, won with three stars and crowned, and whether it is a spike or a wall. A level the
// strongest skill never passes is a content error: the command then names it and fails.

#include <algorithm>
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
#include "apps/sim/LevelRates.h"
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
  std::fprintf(
      stderr,
      "usage: prismroll-sim validate-levels [options]\n"
      "  plays every level through the map with the autopilot, each run on a fresh\n"
      "  progress with the level just reached; prints per level and skill {level, skill,\n"
      "  plays, pass_rate (at least one star), three_star_rate, crown_rate, mean_stars,\n"
      "  mean_seconds, spike (a pass rate 0.25 or more below the level before), wall\n"
      "  (a pass rate below 0.05)} and fails when the strongest skill never passes a level\n"
      "  --runs R           runs per level and skill (default 3)\n"
      "  --skills A,B,...   autopilot skills 0..1 to sweep (default 0.95)\n"
      "  --skill S          one skill (the same as --skills S)\n"
      "  --level N          only this level\n"
      "  --plays            also print each play {level, skill, seed, star_code, seconds}\n"
      "  --max-seconds T    a run still going after T game seconds is a timeout "
      "(default 600)\n");
}

// The returned callback holds a reference to `out`, which must outlive the parser's use of it.
OptionParser::Take Skills(std::vector<double>& out) {
  return {
      "skills 0..1 separated by commas, as 0.5,0.75,0.95", [&out](std::string_view list) {
        // Given skills replace the default instead of joining it, and a later --skill or --skills
        // replaces an earlier one.
        out.clear();
        size_t start = 0;
        for (;;) {
          const size_t comma = list.find(',', start);
          double v = 0;
          // Takes the piece up to the next comma, or the rest of the list. "0.5,0.75" reads 0.5,
          // moves `start` to 4, then reads 0.75 and ends, as no comma is left.
          if (!OptionParser::ReadNumber(
                  list.substr(start, comma == std::string_view::npos ? comma : comma - start), v) ||
              v < 0 || v > 1)
            return false;
          out.push_back(v);
          if (comma == std::string_view::npos) return true;
          start = comma + 1;
        }
      }};
}

struct Sweep {
  // `only` at 0 means every level; the --level option accepts no value below 1.
  int runs = 3, only = 0;
  std::vector<double> skills{0.95};
  double maxSeconds = 600;
  bool plays = false;
};

// One level at one skill, each run as a fresh player who has just reached it.
bool PlayLevel(const Sweep& sweep, int level, double skill, LevelRates& rates) {
  for (int run = 0; run < sweep.runs; ++run) {
    // Each run gets an empty store, so stars or progress from one run cannot help the next. The
    // level must be set after the install, or it would go into the store being replaced.
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    engine::Prefs::SetInt(keys::CurrentLevel, level);
    PlaythroughOptions options;
    options.level = level;
    // Seeds depend on level and run but not on skill, so every skill meets the same ones. Level 7
    // has 7001 for its first run and at most 8000 for its thousandth, the limit of --runs, so
    // level 8 starts clear at 8001.
    options.seed = static_cast<uint64_t>(level) * 1000 + static_cast<uint64_t>(run) + 1;
    options.skill = skill;
    options.maxSeconds = sweep.maxSeconds;
    PlaythroughResult r;
    std::string error;
    // False means the level could not be played at all, and ends the whole sweep. A death or a
    // timeout still returns true and counts as a play.
    if (!PlayLevelThroughMap(options, r, error)) {
      std::fprintf(stderr, "prismroll-sim validate-levels: %s\n", error.c_str());
      return false;
    }
    rates.Add(r.starCode, r.seconds);
    if (sweep.plays)
      std::cout << engine::JsonText(nlohmann::ordered_json{{"play", run + 1},
                                                           {"level", level},
                                                           {"skill", skill},
                                                           {"seed", options.seed},
                                                           {"star_code", r.starCode},
                                                           {"seconds", r.seconds}})
                << "\n";
  }
  return true;
}

int ValidateLevelsCommand(const std::vector<std::string_view>& args) {
  Sweep sweep;
  std::vector<double> one;
  OptionParser parser("prismroll-sim validate-levels", Usage);
  parser.Add("--runs", OptionParser::Int(sweep.runs, 1, 1000));
  parser.Add("--skills", Skills(sweep.skills));
  parser.Add("--skill", Skills(sweep.skills));
  parser.Add("--level", OptionParser::Int(sweep.only, 1, 100000));
  parser.Add("--max-seconds", OptionParser::Number(sweep.maxSeconds, 1, 86400));
  parser.Flag("--plays", [&] { sweep.plays = true; });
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
  // The upper limit comes from the loaded content, so the parser could not check it. The status is
  // 2 for a bad argument, while content that fails to load gives 1.
  if (sweep.only > static_cast<int>(count)) {
    std::fprintf(stderr, "prismroll-sim validate-levels: there is no level %d; the map has %zu\n",
                 sweep.only, count);
    return 2;
  }

  // The list is never empty here: it starts with one skill, and a successful parse has added at
  // least one.
  const double strongest = *std::max_element(sweep.skills.begin(), sweep.skills.end());
  std::vector<int> neverPassed;
  // The previous level's rates, one slot per skill, so a level is compared only with its neighbour
  // at the same skill. The first level played has none, and with --level that is the only one.
  std::vector<std::optional<LevelRates>> before(sweep.skills.size());
  for (int level = 1; level <= static_cast<int>(count); ++level) {
    if (sweep.only > 0 && level != sweep.only) continue;
    bool passedAtStrongest = false;
    for (size_t k = 0; k < sweep.skills.size(); ++k) {
      LevelRates rates;
      if (!PlayLevel(sweep, level, sweep.skills[k], rates)) return 1;
      nlohmann::ordered_json out = {{"level", level}, {"skill", sweep.skills[k]}};
      rates.Report(out, before[k] ? &*before[k] : nullptr);
      // endl flushes, so a reader on a pipe gets each level's line as soon as it is done, in a
      // sweep that can take long.
      std::cout << engine::JsonText(out) << std::endl;
      // Must follow Report, or the level would be compared with itself.
      before[k] = rates;
      // Exact comparison works because `strongest` is a copy of one of these elements. A pass at a
      // weaker skill does not count: with 0.5 and 0.9, a level passed only at 0.5 is still listed.
      if (sweep.skills[k] == strongest && rates.passed > 0) passedAtStrongest = true;
    }
    if (!passedAtStrongest) neverPassed.push_back(level);
  }
  engine::Prefs::Install(nullptr);
  // Reported after the sweep, so one invocation names all such levels instead of stopping at the
  // first.
  for (int level : neverPassed)
    std::fprintf(stderr, "prismroll-sim validate-levels: level %d was never passed at skill %g\n",
                 level, strongest);
  return neverPassed.empty() ? 0 : 1;
}

// Runs during static initialisation, so the command is in the registry before main looks it up.
const bool registered = RegisterSimCommand(
    {"validate-levels", "plays every level with the autopilot and reports its difficulty",
     &ValidateLevelsCommand});

}  // namespace
