// prismroll-sim run: plays one run headless from launch values given as options, and prints
// one JSON object. The same seed gives the same output apart from wall_seconds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "apps/sim/RunGoals.h"
#include "apps/sim/SimRecording.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/autopilot/Autopilot.h"
#include "content/loader/ContentError.h"
#include "content/replay/RunLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/RunStats.h"
#include "game/track/LevelManager.h"

namespace {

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

bool ParseColors(std::string_view text, std::vector<int>& out) {
  out.clear();
  std::string item;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',') {
      if (item.empty()) return false;
      char* end = nullptr;
      const long v = std::strtol(item.c_str(), &end, 10);
      if (*end != '\0' || v < 0 || v > 5) return false;
      out.push_back(static_cast<int>(v));
      item.clear();
    } else {
      item += text[i];
    }
  }
  return out.size() == 3;
}

bool ParseNumber(std::string_view text, double min, double max, double& out) {
  const std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && out >= min && out <= max;
}

int RunCommand(const std::vector<std::string_view>& args) {
  double level = 3, purpose = 0, required = 300, speed = 8, distance = 1, seconds = 60, seed = 0,
         skill = 0.8;
  bool autopilot = false;
  std::vector<int> colours{0, 1, 2};
  RunGoalOptions goals;
  SimRecording recording;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    std::string error;
    if (goals.Parse(args, i, error) || recording.Parse(args, i, error)) {
      if (error.empty()) continue;
      std::fprintf(stderr, "prismroll-sim run: %s\n", error.c_str());
      return 2;
    }
    auto value = [&](double min, double max, double& out) {
      if (i + 1 >= args.size() || !ParseNumber(args[++i], min, max, out)) {
        std::fprintf(stderr, "prismroll-sim run: %.*s needs a number from %g to %g\n",
                     static_cast<int>(a.size()), a.data(), min, max);
        std::exit(2);
      }
    };
    if (a == "--level-number")
      value(1, 100000, level);
    else if (a == "--purpose")
      value(0, 4, purpose);
    else if (a == "--required")
      value(0, 1e9, required);
    else if (a == "--speed")
      value(0, 100, speed);
    else if (a == "--distance")
      value(0.01, 100, distance);
    else if (a == "--seconds")
      value(0, 86400, seconds);
    else if (a == "--seed")
      value(0, 1.8e19, seed);
    else if (a == "--skill")
      value(0, 1, skill);
    else if (a == "--autopilot")
      autopilot = true;
    else if (a == "--colors") {
      if (i + 1 >= args.size() || !ParseColors(args[++i], colours)) {
        std::fprintf(stderr, "prismroll-sim run: --colors needs three indices 0..5, as 0,1,2\n");
        return 2;
      }
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "prismroll-sim run: unknown option %.*s\n", static_cast<int>(a.size()),
                   a.data());
      Usage();
      return 2;
    }
  }

  // The launch values, as the level launch would copy them into the shared run state.
  RunLaunch launch;
  launch.levelNumber = static_cast<int>(level);
  launch.purpose = static_cast<int>(purpose);
  launch.required = static_cast<int>(required);
  launch.speed = static_cast<float>(speed);
  launch.colours = colours;
  launch.distance = static_cast<float>(distance);
  launch.lives = goals.lives;
  launch.storedCode = goals.storedCode;
  launch.bonusStock = goals.bonusStock;
  launch.Apply();

  try {
    RegisterScenes();
    engine::HeadlessRuntime runtime(static_cast<uint64_t>(seed));
    engine::UiEventSystem::Install();  // taps reach the run's panels before the road
    Autopilot pilot(skill, static_cast<uint64_t>(seed) + 1);
    if (autopilot) engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
    RunStats::Reset();
    if (!recording.Start(static_cast<uint64_t>(seed), launch.scene(), launch.ToText(), false,
                         engine::Services::config().analyticsAppId))
      return 1;

    const auto start = std::chrono::steady_clock::now();
    runtime.Boot(launch.scene());
    double travelled = 0;
    engine::Ref<engine::GameObject> carrier;
    float lastZ = 0;
    RunGoals ending(goals);
    while (engine::Time::timeAsDouble() < seconds) {
      runtime.Step();
      engine::Scene* scene = runtime.scene();
      if (!scene) break;
      if (!carrier) {  // a new run scene (level 1 restarts itself)
        carrier = scene->Find("Carrier");
        lastZ = carrier ? carrier->transform()->position().z : 0;
      }
      if (carrier) {
        const float z = carrier->transform()->position().z;
        if (z > lastZ) travelled += z - lastZ;
        lastZ = z;
      }
      if (ending.AfterFrame()) break;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const LevelManager* generator = LevelManager::Instance.get();
    nlohmann::json out = {
        {"frames", runtime.frames()},
        {"wall_seconds", wall},
        {"game_seconds", engine::Time::timeAsDouble()},
        {"collected", RunStats::collected},
        {"deaths", RunStats::deaths},
        {"segments_spawned", RunStats::segmentsSpawned},
        {"segment_instances", generator ? generator->segments.size() : 0},
        {"piece_instances", generator ? generator->pieces.size() : 0},
        {"distance", travelled},
    };
    ending.Report(out);
    std::cout << out.dump() << std::endl;
    engine::FrameLoop::feedInput = nullptr;
    // Unload before the process's statics go: the engine's registries die with them.
    engine::SceneManager::Reset();
    recording.Stop();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}

const bool registered = RegisterSimCommand({"run", "plays one run headless", &RunCommand});

}  // namespace
