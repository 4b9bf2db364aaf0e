// prismroll-sim menu: starts the game on a data directory, waits for the map, runs the actions
// given in order through the menu's own buttons, and prints one JSON object.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "apps/sim/MenuActions.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/loader/ContentError.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/meta/SceneIndex.h"

namespace {

// Nothing in it: the app before the game's first scene, for --uptime.
constexpr int kStartingUp = 99;
// A player takes a moment over each action.
constexpr double kActionSeconds = 0.5;

std::map<std::string_view, MenuAction>& Actions() {
  static std::map<std::string_view, MenuAction> actions;
  return actions;
}
std::vector<MenuReport>& Reports() {
  static std::vector<MenuReport> reports;
  return reports;
}

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim menu [options] [ACTION ...]\n"
               "  starts the game, waits for the map and runs the actions in order\n"
               "  --data-dir D       where the progress is kept (default: the game's own)\n"
               "  --seed S           random seed (default 0)\n"
               "  --uptime T         the map opens T seconds after the app started (default 0)\n"
               "actions:\n");
  for (const auto& [name, action] : Actions())
    std::fprintf(stderr, "  %-18.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(action.summary.size()), action.summary.data());
}

bool Number(std::string_view text, double min, double max, double& out) {
  const std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && out >= min && out <= max;
}

int ActiveScene() {
  const engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->buildIndex() : -1;
}

bool RunActions(engine::HeadlessRuntime& runtime, const std::vector<std::string_view>& actions,
                uint64_t seed, double uptime, std::string& error) {
  engine::ResetEngine(seed);
  engine::Services::RegisterFrameServices();
  RegisterScenes();
  engine::SceneManager::Register(kStartingUp, "StartingUp", [](engine::Scene&) {});
  runtime.Boot(kStartingUp);
  runtime.RunSeconds(uptime);
  runtime.Boot(scenes::kBoot);
  for (int frame = 0; frame < 300 && ActiveScene() != scenes::kMenu; ++frame) runtime.Step();
  runtime.Step();  // the map's first frame
  if (ActiveScene() != scenes::kMenu) {
    error = "the map did not open (a fresh install starts with the tutorial: play level 1 first)";
    return false;
  }
  for (const MenuReport& r : Reports())
    if (r.opened) r.opened();
  for (const std::string_view a : actions) {
    const size_t colon = a.find(':');
    const auto it = Actions().find(a.substr(0, colon));
    if (it == Actions().end()) {
      error = "unknown action " + std::string(a);
      return false;
    }
    const std::string_view argument = colon == std::string_view::npos ? "" : a.substr(colon + 1);
    if (!it->second.run(argument, error)) {
      error = std::string(a) + ": " + error;
      return false;
    }
    runtime.RunSeconds(kActionSeconds);
  }
  return true;
}

int MenuCommand(const std::vector<std::string_view>& args) {
  std::optional<std::string> dataDir;
  double seed = 0, uptime = 0;
  std::vector<std::string_view> actions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    auto value = [&](double min, double max, double& out) {
      if (i + 1 >= args.size() || !Number(args[++i], min, max, out)) {
        std::fprintf(stderr, "prismroll-sim menu: %.*s needs a number from %g to %g\n",
                     static_cast<int>(a.size()), a.data(), min, max);
        std::exit(2);
      }
    };
    if (a == "--seed") {
      value(0, 1.8e19, seed);
    } else if (a == "--uptime") {
      value(0, 86400, uptime);
    } else if (a == "--data-dir") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "prismroll-sim menu: --data-dir needs a directory\n");
        return 2;
      }
      dataDir = std::string(args[++i]);
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "prismroll-sim menu: unknown option %.*s\n", static_cast<int>(a.size()),
                   a.data());
      Usage();
      return 2;
    } else {
      actions.push_back(a);
    }
  }

  const std::filesystem::path dir = engine::ResolveDataDirectory(dataDir);
  engine::Prefs::Install(engine::OpenProgressStore(dir));
  engine::Services::SetConfig(engine::LoadGameConfig(dir));
  engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
      dir.empty() ? "" : dir / "events.jsonl", engine::Services::config().analyticsAppId));
  // The simulator opens no browser: it notes the addresses it was asked to open.
  engine::Services::Install(std::make_unique<engine::RecordingUrlOpener>());
  int status = 0;
  try {
    engine::HeadlessRuntime runtime(static_cast<uint64_t>(seed));
    std::string error;
    if (RunActions(runtime, actions, static_cast<uint64_t>(seed), uptime, error)) {
      nlohmann::ordered_json out;
      out["actions"] = actions;
      for (const MenuReport& r : Reports()) r.report(out);
      std::cout << out.dump() << std::endl;
    } else {
      std::fprintf(stderr, "prismroll-sim menu: %s\n", error.c_str());
      status = 1;
    }
    engine::SceneManager::Reset();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  engine::Prefs::Install(nullptr);
  return status;
}

const bool registered =
    RegisterSimCommand({"menu", "runs actions on the map of a data directory", &MenuCommand});

}  // namespace

bool RegisterMenuAction(const MenuAction& action) {
  return Actions().emplace(action.name, action).second;
}

bool RegisterMenuReport(const MenuReport& report) {
  Reports().push_back(report);
  return true;
}
