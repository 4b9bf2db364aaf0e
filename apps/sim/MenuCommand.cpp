// prismroll-sim menu: starts the game on a data directory, presses menu buttons in order and
// prints one JSON object with what the menu then shows.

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
#include "backends/headless/HeadlessRuntime.h"
#include "content/loader/ContentError.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Widgets.h"
#include "game/meta/BuySkins.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/SceneIndex.h"
#include "game/meta/SkinController.h"
#include "game/meta/SkinSwap.h"

namespace {

using engine::SceneManager;

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim menu [options] [ACTION...]\n"
               "  starts the game, presses the menu's buttons for each action in order and\n"
               "  prints {current_skin, skins_owned, skins_total, currency, new_skin_badge}\n"
               "  actions:\n"
               "    open-skins       the skins entry (reached at level 3)\n"
               "    select-skin:N    skin N's tile on the skins page\n"
               "    buy-skin:N       skin N's buy button on the skins page\n"
               "  --seed S           random seed (default 0)\n"
               "  --data-dir D       where the progress is kept (default: the game's own)\n");
}

int ActiveScene() {
  const engine::Scene* s = SceneManager::GetActiveScene();
  return s ? s->buildIndex() : -1;
}

SkinController* FindSkins() {
  engine::Scene* s = SceneManager::GetActiveScene();
  engine::GameObject* go = s ? s->Find("SkinsPanel") : nullptr;
  return go ? go->GetComponent<SkinController>() : nullptr;
}

// The button an action presses, or null with the reason in error.
engine::Button* ButtonFor(std::string_view action, std::string& error) {
  SkinController* skins = FindSkins();
  engine::Scene* s = SceneManager::GetActiveScene();
  engine::GameObject* mapObject = s ? s->Find("MapManager") : nullptr;
  MapManager* map = mapObject ? mapObject->GetComponent<MapManager>() : nullptr;
  if (!skins || !map) {
    error = "the menu has no skins panel";
    return nullptr;
  }
  if (action == "open-skins") {
    engine::GameObject* entry = map->SkinsButton.get();
    if (!entry || !entry->activeInHierarchy()) {
      error = "the skins entry is locked until level 3";
      return nullptr;
    }
    return entry->GetComponent<engine::Button>();
  }
  const size_t colon = action.find(':');
  const std::string_view verb = action.substr(0, colon);
  char* end = nullptr;
  const std::string number(colon == std::string_view::npos ? "" : action.substr(colon + 1));
  const long skin = std::strtol(number.c_str(), &end, 10);
  if ((verb != "select-skin" && verb != "buy-skin") || number.empty() || *end != '\0') {
    error = "unknown action " + std::string(action);
    return nullptr;
  }
  if (skin < 0 || static_cast<size_t>(skin) >= skins->SkinBack.size()) {
    error = "there is no skin " + number;
    return nullptr;
  }
  if (!skins->SkinBack[static_cast<size_t>(skin)]->gameObject()->activeInHierarchy()) {
    error = "the skins page is not open (open-skins first)";
    return nullptr;
  }
  if (verb == "select-skin")
    return skins->SkinBack[static_cast<size_t>(skin)]->GetComponent<engine::Button>();
  for (const auto& b : skins->buyskins) {
    BuySkins* seller = b.get();
    if (!seller || seller->Skin != skin) continue;
    if (!seller->gameObject()->activeInHierarchy()) break;
    return seller->GetComponent<engine::Button>();
  }
  error = "skin " + number + " has no buy button (owned, or not sold)";
  return nullptr;
}

int MenuCommand(const std::vector<std::string_view>& args) {
  std::optional<std::string> dataDir;
  uint64_t seed = 0;
  std::vector<std::string_view> actions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--data-dir" || a == "--seed") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "prismroll-sim menu: %.*s needs a value\n", static_cast<int>(a.size()),
                     a.data());
        return 2;
      }
      if (a == "--seed") {
        seed = std::strtoull(std::string(args[++i]).c_str(), nullptr, 10);
      } else {
        dataDir = std::string(args[++i]);
      }
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a.starts_with("--")) {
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
  engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
      dir.empty() ? "" : dir / "events.jsonl", engine::LoadGameConfig(dir).analyticsAppId));
  int status = 0;
  try {
    engine::ResetEngine(seed);
    engine::Services::RegisterFrameServices();
    RegisterScenes();
    engine::HeadlessRuntime runtime(seed);
    runtime.Boot(scenes::kBoot);
    for (int f = 0; f < 300 && ActiveScene() != scenes::kMenu; ++f) runtime.Step();
    runtime.Step();
    std::string error;
    for (std::string_view action : actions) {
      engine::Button* button = ActiveScene() == scenes::kMenu ? ButtonFor(action, error) : nullptr;
      if (!button) {
        if (error.empty()) error = "the menu is not shown";
        std::fprintf(stderr, "prismroll-sim menu: %s\n", error.c_str());
        status = 1;
        break;
      }
      button->Click();
      runtime.Step();
    }
    if (status == 0) {
      SkinController* skins = FindSkins();
      const nlohmann::ordered_json out = {
          {"current_skin", SkinSwap::CurrentSkin},
          {"skins_owned", SkinController::TotalReceivedSkins},
          {"skins_total", SkinController::AvalibleSkin.size()},
          {"currency", Menu::TotalCurrency},
          {"new_skin_badge",
           skins && skins->NewSkin && skins->NewSkin->gameObject()->activeSelf()}};
      std::cout << out.dump() << std::endl;
    }
    SceneManager::Reset();
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  engine::Prefs::Install(nullptr);
  return status;
}

const bool registered = RegisterSimCommand(
    {"menu", "presses menu buttons on a data directory and prints what the menu shows",
     &MenuCommand});

}  // namespace
