// prismroll-sim play: plays one level through the map, as a player reaches it, on the progress
// store of a data directory, and prints one JSON object. Calls in a row on one directory play
// through the game.

#include <array>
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

#include "apps/options/OptionParser.h"
#include "apps/sim/Commands.h"
#include "apps/sim/RunGoals.h"
#include "apps/sim/SessionClock.h"
#include "apps/sim/SimRecording.h"
#include "apps/tools/LevelPlaythrough.h"
#include "content/loader/ContentError.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "game/meta/SceneIndex.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim play (--level N | --endless) [options]\n"
               "  starts the game, opens level N on the map, plays it and goes back to the map;\n"
               "  prints {level, result (won, died, timeout), stars, star_code, frontier, saved,\n"
               "  salvaged (values recovered from a damaged store), commits}; fails when the "
               "progress could not be saved (the file is held by\n"
               "  another copy of the game, cannot be used or refuses a write)\n"
               "  --level N          the level to play; it must be reached on the map\n"
               "  --endless          play the endless run from its panel instead (reached at\n"
               "                     level 6); prints {result, score, high_score, saved,\n"
               "                     milestones_granted, skins_owned}\n"
               "  --seed S           random seed (default 0)\n"
               "  --autopilot        steer with the autopilot (otherwise nobody steers)\n"
               "  --skill S          autopilot skill 0..1 (default 0.9)\n"
               "  --max-seconds T    a run still going after T game seconds is a timeout "
               "(default 600)\n"
               "  --data-dir D       where the progress is kept (default: the game's own)\n"
               "  --now TIME         the device's clock at launch, e.g.\n"
               "                     2026-12-24T10:00:00.0000000+01:00 (default: the system's);\n"
               "                     it runs on with the simulated frames\n"
               "  --bonus LIST       bonuses to take from the stock into the run on the level's\n"
               "                     panel, one per name (white,slow,double; repeat a name for\n"
               "                     more); each is started whenever one is at hand\n"
               "  --revive lives|advert|never  at the death panel: pay lives while they last,\n"
               "                     watch the advert while it is offered, or end the level\n"
               "                     (default never); whatever cannot be done ends the level\n"
               "  --adverts ready|never|finish|skip|fail  what the advert network does\n"
               "                     (default: prismroll.json's \"adverts\", else ready)\n"
               "  --record FILE      record the session for prismroll-sim replay\n");
}

// "white,slow,double": one bonus of each named kind taken into the run.
OptionParser::Take Bonuses(std::array<int, 3>& take, RunGoalOptions& goals) {
  return {"a list of white, slow and double", [&take, &goals](std::string_view list) {
            constexpr std::string_view kNames[3] = {"white", "slow", "double"};
            take = {};
            size_t start = 0;
            for (;;) {
              const size_t comma = list.find(',', start);
              const std::string_view item =
                  list.substr(start, comma == std::string_view::npos ? comma : comma - start);
              size_t k = 0;
              while (k < 3 && kNames[k] != item) ++k;
              if (k == 3) return false;
              ++take[k];
              goals.bonuses[k] = true;
              if (comma == std::string_view::npos) return true;
              start = comma + 1;
            }
          }};
}

OptionParser::Take Revive(RunGoalOptions::Revive& out) {
  return {"lives, advert or never", [&out](std::string_view v) {
            using R = RunGoalOptions::Revive;
            out = v == "lives" ? R::kLives : v == "advert" ? R::kAdvert : R::kNever;
            return v == "lives" || v == "advert" || v == "never";
          }};
}

OptionParser::Take Adverts(std::optional<engine::AdvertBehaviour>& out) {
  return {"ready, never, finish, skip or fail", [&out](std::string_view v) {
            engine::AdvertBehaviour b{};
            if (!engine::ParseAdvertBehaviour(v, b)) return false;
            out = b;
            return true;
          }};
}

// The command's options, with their defaults.
struct PlayOptions {
  PlaythroughOptions playthrough;
  std::optional<std::string> dataDir;
  bool haveLevel = false;
  bool endless = false;
  SimRecording recording;
  std::optional<engine::LocalDateTime> now;
  std::optional<engine::AdvertBehaviour> adverts;
  RunGoalOptions goals;
};

// Reads the options; a status to exit with when they ask for no run (or are wrong).
std::optional<int> ParsePlayOptions(const std::vector<std::string_view>& args, PlayOptions& o) {
  PlaythroughOptions& options = o.playthrough;
  options.autopilot = false;
  o.goals.revive = RunGoalOptions::Revive::kNever;
  OptionParser parser("prismroll-sim play", Usage);
  OptionParser::Take level = OptionParser::Int(options.level, 1, 100000);
  parser.Add("--level", {level.expected, [&o, read = level.read](std::string_view v) {
                           o.haveLevel = true;
                           return read(v);
                         }});
  parser.Add("--seed", OptionParser::UInt64(options.seed));
  parser.Add("--skill", OptionParser::Number(options.skill, 0, 1));
  parser.Add("--max-seconds", OptionParser::Number(options.maxSeconds, 1, 86400));
  parser.Add("--data-dir", OptionParser::Text(o.dataDir));
  parser.Add("--now", SessionClock::Option(o.now));
  parser.Add("--bonus", Bonuses(options.takeBonuses, o.goals));
  parser.Add("--revive", Revive(o.goals.revive));
  parser.Add("--adverts", Adverts(o.adverts));
  parser.Flag("--autopilot", [&options] { options.autopilot = true; });
  parser.Flag("--endless", [&o] { o.endless = true; });
  o.recording.AddTo(parser);
  if (const std::optional<int> status = parser.Parse(args)) return status;
  if (o.haveLevel == o.endless) {
    std::fprintf(stderr, "prismroll-sim play: give either --level or --endless\n");
    Usage();
    return 2;
  }
  return std::nullopt;
}

// Opens the data directory's store; false (and says so) when it cannot keep anything.
bool OpenStore(const std::filesystem::path& dir) {
  engine::Prefs::Install(engine::OpenProgressStore(dir));
  // Without the file (another copy holds it, or it cannot be used) nothing would be kept, and a
  // fresh memory store would not have the level: the one message about the file says it all.
  if (engine::Prefs::store().keeping() == engine::StoreKeeping::kFile) return true;
  std::cout << engine::JsonText(nlohmann::ordered_json{{"saved", false}}) << std::endl;
  engine::Prefs::Install(nullptr);
  return false;
}

// The game's events go to the data directory's analytics log, as the window's do, stamped
// with the session's clock; the advert network behaves as the options or the configuration
// say. The analytics app id.
std::string InstallServices(const std::filesystem::path& dir, const PlayOptions& o) {
  const engine::GameConfig config = engine::LoadGameConfig(dir);
  const std::string appId = config.analyticsAppId;
  SessionClock::Install(o.now);
  engine::Services::Install(
      std::make_unique<engine::LocalAnalytics>(dir.empty() ? "" : dir / "events.jsonl", appId));
  engine::AdvertBehaviour behaviour = engine::AdvertBehaviour::kReady;
  engine::ParseAdvertBehaviour(config.adverts, behaviour);
  engine::Services::Install(std::make_unique<engine::LocalAdverts>(o.adverts.value_or(behaviour)));
  return appId;
}

// The file refused what the run changed: the result is reported, and the run fails, since
// nothing of it was kept.
int PrintResult(nlohmann::ordered_json out) {
  const bool saved = engine::Prefs::store().keeping() == engine::StoreKeeping::kFile;
  out["saved"] = saved;
  out["salvaged"] = engine::Prefs::store().salvaged();
  out["commits"] = engine::StoreCommits();
  std::cout << engine::JsonText(out) << std::endl;
  return saved ? 0 : 1;
}

int Refused(const std::string& error) {
  std::fprintf(stderr, "prismroll-sim play: %s\n", error.c_str());
  return 1;
}

int PlayEndless(const PlaythroughOptions& options) {
  EndlessPlaythroughResult e;
  std::string error;
  if (!PlayEndlessThroughMenu(options, e, error)) return Refused(error);
  return PrintResult({{"result", e.result},
                      {"score", e.score},
                      {"high_score", e.highScore},
                      {"milestones_granted", e.milestonesGranted},
                      {"skins_owned", e.skinsOwned}});
}

int PlayLevel(const PlaythroughOptions& options, const RunGoals& answers) {
  PlaythroughResult r;
  std::string error;
  if (!PlayLevelThroughMap(options, r, error)) return Refused(error);
  return PrintResult(
      {{"level", r.level},
       {"result", r.result},
       {"stars", r.stars},
       {"star_code", r.starCode},
       {"frontier", r.frontier},
       {"revives", {{"lives", answers.livesRevives()}, {"advert", answers.advertRevives()}}}});
}

int PlayCommand(const std::vector<std::string_view>& args) {
  PlayOptions o;
  if (const std::optional<int> status = ParsePlayOptions(args, o)) return *status;
  const std::filesystem::path dir = engine::ResolveDataDirectory(o.dataDir);
  if (!OpenStore(dir)) return 1;
  const std::string appId = InstallServices(dir, o);
  PlaythroughOptions& options = o.playthrough;
  RunGoals answers(o.goals);
  // The endless run's death panel is ended as before: its result is the score.
  if (!o.endless) options.eachRunFrame = [&answers] { answers.AfterFrame(); };
  options.beforeBoot = [&] {
    return o.recording.Start(options.seed, scenes::kBoot, std::nullopt, true, appId);
  };
  int status = 0;
  try {
    status = o.endless ? PlayEndless(options) : PlayLevel(options, answers);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  o.recording.Stop();
  // Closes the store file before the process's statics go.
  engine::Prefs::Install(nullptr);
  return status;
}

// The initialiser runs during static initialisation, so the command is known before main without a
// central list; the constant exists only to make that call happen.
const bool registered = RegisterSimCommand(
    {"play", "plays one level through the map on a data directory", &PlayCommand});

}  // namespace
