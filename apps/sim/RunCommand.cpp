// prismroll-sim run: plays one run headless from launch values given as options, and prints
// one JSON object. The same seed gives the same output apart from wall_seconds and
// frames_per_second, the simulator's own speed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "apps/sim/RunGoals.h"
#include "apps/sim/SimRecording.h"
#include "apps/sim/SoundLog.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/autopilot/Autopilot.h"
#include "content/data/Levels.h"
#include "content/loader/ContentError.h"
#include "content/replay/RunLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/track/LevelManager.h"

namespace {

// Help goes to stderr because stdout carries the run's JSON. The text is a printf format whose
// single %s takes RunGoalOptions::Help(), so a literal percent sign added here must be doubled.
void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim run [options]\n"
               "  plays one run headless and prints one JSON object\n"
               "  --level-number N   level number (default 3)\n"
               "  --purpose K        goal kind 0 score, 1 combo, 2 colour, 3 timer, 4 endless\n"
               "  --required R       the goal's required value (default 300)\n"
               "  --speed S          start speed (default 8)\n"
               "  --colors a,b,c     the run's colour indices 0..5 (default 0,1,2)\n"
               "  --distance D       ball-row spacing divisor (default 1)\n"
               "  --seconds T        game seconds to play (default 60)\n"
               "  --seed S           random seed (default 0)\n"
               "  --autopilot        steer with the autopilot (otherwise nobody steers)\n"
               "  --skill S          autopilot skill 0..1 (default 0.8)\n"
               "%s"
               "  --record FILE      record the session for prismroll-sim replay\n"
               "  A run ends when its result panel opens, or after its seconds; on level 1 a\n"
               "  death restarts the level by itself.\n",
               RunGoalOptions::Help());
}

// Three colour indices 0..5, as 0,1,2.
OptionParser::Take Colors(std::vector<int>& out) {
  // Items are collected in a local list and reach the option only after the whole text passed, so
  // a refused text leaves the earlier colours as they were.
  return {
      RunLaunch::kColorsExpected, [&out](std::string_view text) {
        std::vector<int> read;
        size_t start = 0;
        while (true) {
          const size_t comma = text.find(',', start);
          long long v = 0;
          if (!OptionParser::ReadInt(
                  text.substr(start, comma == std::string_view::npos ? comma : comma - start), v) ||
              v < 0 || v > 5)
            return false;
          // v is within 0..5 here, so the narrowing to int loses nothing.
          read.push_back(static_cast<int>(v));
          if (comma == std::string_view::npos) break;
          start = comma + 1;
        }
        // The count is checked after the loop: 0,1 and 0,1,2,3 both pass item by item and are
        // refused here.
        if (read.size() != 3) return false;
        out = read;
        return true;
      }};
}

// The command's options, with their defaults.
struct RunOptions {
  // The usage text repeats most of these defaults as plain text, so a changed value has to be
  // changed there too.
  int level = 3, purpose = 0, required = 300;
  double speed = 8, distance = 1, seconds = 60, skill = 0.8;
  uint64_t seed = 0;
  bool autopilot = false;
  std::vector<int> colors{0, 1, 2};
  RunGoalOptions goals;
  SimRecording recording;
};

// Reads the options; a status to exit with when they ask for none of the run (or are wrong).
std::optional<int> ParseRunOptions(const std::vector<std::string_view>& args, RunOptions& o) {
  // The readers added below keep references to the fields of o. Nothing is written until Parse
  // runs, and o has to outlive the parser.
  OptionParser parser("prismroll-sim run", Usage);
  // The ranges a recording's launch values are held to as well.
  const auto whole = [](int& out, const LaunchRange& r) {
    return OptionParser::Int(out, static_cast<int>(r.min), static_cast<int>(r.max));
  };
  parser.Add(RunLaunch::kLevelNumber.option, whole(o.level, RunLaunch::kLevelNumber));
  parser.Add(RunLaunch::kPurpose.option, whole(o.purpose, RunLaunch::kPurpose));
  parser.Add(RunLaunch::kRequired.option, whole(o.required, RunLaunch::kRequired));
  parser.Add(RunLaunch::kSpeed.option,
             OptionParser::Number(o.speed, RunLaunch::kSpeed.min, RunLaunch::kSpeed.max));
  parser.Add(RunLaunch::kDistance.option,
             OptionParser::Number(o.distance, RunLaunch::kDistance.min, RunLaunch::kDistance.max));
  parser.Add("--seconds", OptionParser::Number(o.seconds, 0, 86400));
  parser.Add("--seed", OptionParser::UInt64(o.seed));
  parser.Add("--skill", OptionParser::Number(o.skill, 0, 1));
  parser.Add("--colors", Colors(o.colors));
  parser.Flag("--autopilot", [&o] { o.autopilot = true; });
  o.goals.AddTo(parser);
  o.recording.AddTo(parser);
  return parser.Parse(args);
}

// The launch values, as the level launch would copy them into the shared run state.
RunLaunch LaunchOf(const RunOptions& o) {
  // Lives, the stored code and the bonus stock are parsed with the goal options but belong to the
  // launch, so they are copied from o.goals. Speed and distance narrow from double to float.
  RunLaunch launch;
  launch.levelNumber = o.level;
  launch.purpose = o.purpose;
  launch.required = o.required;
  launch.speed = static_cast<float>(o.speed);
  launch.colors = o.colors;
  launch.distance = static_cast<float>(o.distance);
  launch.lives = o.goals.lives;
  launch.storedCode = o.goals.storedCode;
  launch.bonusStock = o.goals.bonusStock;
  return launch;
}

// Steps the run until its result or its seconds; the distance its carrier travelled forward.
double PlayRun(engine::HeadlessRuntime& runtime, double seconds, RunGoals& ending) {
  // Only forward steps count, and lastZ follows every move. A carrier going from z 0 to 5, back to
  // 3 and on to 6 adds 5 and then 3, so 8 in all.
  double travelled = 0;
  engine::Ref<engine::GameObject> carrier;
  float lastZ = 0;
  // The limit is game time, tested before each step: the last frame may end a little past it, and
  // frames that leave the game clock standing do not use it up.
  while (engine::Time::timeAsDouble() < seconds) {
    runtime.Step();
    // Fetched again after every step, because a step can replace the scene.
    engine::Scene* scene = runtime.scene();
    if (!scene) break;
    if (!carrier) {  // a new run scene (level 1 restarts itself)
      carrier = scene->Find("Carrier");
      // Measuring starts at the new carrier's own position, so neither its starting z nor the jump
      // back after a restart is counted as distance.
      lastZ = carrier ? carrier->transform()->position().z : 0;
    }
    if (carrier) {
      const float z = carrier->transform()->position().z;
      if (z > lastZ) travelled += z - lastZ;
      lastZ = z;
    }
    // Asked after the distance is added, so the frame that ends the run still counts.
    if (ending.AfterFrame()) break;
  }
  return travelled;
}

// What the run came to, and how fast the simulator played it.
nlohmann::json RunReport(const engine::HeadlessRuntime& runtime, double wall, double travelled) {
  // Null when no level manager exists, in which case both instance counts are reported as 0. The
  // lists are read live, so the report has to be made before the scene is unloaded.
  const LevelManager* generator = LevelManager::Instance.get();
  return {
      {"frames", runtime.frames()},
      {"wall_seconds", wall},
      {"frames_per_second", wall > 0 ? static_cast<double>(runtime.frames()) / wall : 0.0},
      {"game_seconds", engine::Time::timeAsDouble()},
      {"collected", RunStats::collected},
      {"deaths", RunStats::deaths},
      {"segments_spawned", RunStats::segmentsSpawned},
      {"segment_instances", generator ? generator->segments.size() : 0},
      {"piece_instances", generator ? generator->pieces.size() : 0},
      {"distance", travelled},
  };
}

// Returns 0 for a run that was played, whether won, lost or unfinished, and 1 when the recording
// cannot start or the content fails to load. Option parsing may end the command earlier with its
// own status.
int RunCommand(const std::vector<std::string_view>& args) {
  RunOptions o;
  if (const std::optional<int> status = ParseRunOptions(args, o)) return *status;
  RunLaunch launch = LaunchOf(o);
  // The launch values go into the shared run state before the boot, so the run scene starts with
  // them already in place.
  launch.Apply();
  o.goals.Apply();

  try {
    RegisterScenes();
    const LevelDefinition* definition = FindLevel(launch.levelNumber);
    // Assigned in both cases, since the flag is static. An endless run ignores the level's own
    // setting, and a level number without a definition gives false.
    LevelManager::isOnlyMooving =
        launch.purpose != Score::kEndless && definition && definition->OnlyMoving;
    engine::HeadlessRuntime runtime(o.seed);
    engine::UiEventSystem::Install();  // taps reach the run's panels before the road
    // The pilot gets the seed after the runtime's, so the two do not start from the same one: seed
    // 0 gives 0 and 1. Both follow from --seed, which keeps a run repeatable.
    Autopilot pilot(o.skill, o.seed + 1);
    if (o.autopilot) engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
    // Cleared before the boot, so that whatever the scene counts while it starts is kept.
    RunStats::Reset();
    SoundLog sounds;
    if (!o.recording.Start(static_cast<uint64_t>(o.seed), launch.scene(), launch, false,
                           engine::Services::config().analyticsAppId, o.goals.adverts))
      return 1;

    // The measured time covers the boot and the played frames, but not the set-up above or the
    // report below. A steady clock is not disturbed when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    runtime.Boot(launch.scene());
    RunGoals ending(o.goals);
    const double travelled = PlayRun(runtime, o.seconds, ending);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // All three reports read live game state, so they come before the scene reset below.
    nlohmann::json out = RunReport(runtime, wall, travelled);
    ending.Report(out);
    sounds.Report(out);
    std::cout << engine::JsonText(out) << std::endl;
    // The hook refers to the local pilot, which ends with this block, so it is removed first.
    engine::FrameLoop::feedInput = nullptr;
    // Unload before the process's statics go: the engine's registries die with them.
    engine::SceneManager::Reset();
    o.recording.Stop();
  } catch (const ContentError& e) {
    // The message goes to stderr, and stdout keeps to JSON.
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Initialising this constant is what adds the command to the simulator's list; its value is not
// used here.
const bool registered = RegisterSimCommand({"run", "plays one run headless", &RunCommand});

}  // namespace
