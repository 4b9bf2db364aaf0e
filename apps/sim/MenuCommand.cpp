// prismroll-sim menu: starts the game on a data directory, performs menu actions through the
// menu's buttons and prints the wallet as one JSON object.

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
#include "content/loader/ContentError.h"
#include "content/scenes/MenuActions.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"

namespace {

void Usage() {
  std::fprintf(
      stderr,
      "usage: prismroll-sim menu [options] ACTION...\n"
      "  starts the game, performs the actions on the menu through its buttons, and prints\n"
      "  {actions (each with pressed: its button could be pressed), currency, lives,\n"
      "  adverts_left {currency, lives, box}, bonus_stock {white, slow, double}, notice (the\n"
      "  adverts' not-ready notice was shown)}\n"
      "  actions: advert-currency, advert-lives, advert-box, buy-lives:N (the Nth lives\n"
      "           offer of the shop), buy-bonus:white|slow|double\n"
      "  --adverts ready|never|finish|skip|fail  what the advert network does (default: the\n"
      "                     data directory's prismroll.json, else ready)\n"
      "  --seed S           random seed (default 0)\n"
      "  --data-dir D       where the progress is kept (default: the game's own)\n");
}

int MenuCommand(const std::vector<std::string_view>& args) {
  std::optional<std::string> dataDir;
  std::optional<engine::AdvertBehaviour> adverts;
  uint64_t seed = 0;
  std::vector<std::string> actions;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool takesValue = a == "--adverts" || a == "--seed" || a == "--data-dir";
    if (takesValue && i + 1 >= args.size()) {
      std::fprintf(stderr, "prismroll-sim menu: %.*s needs a value\n", static_cast<int>(a.size()),
                   a.data());
      return 2;
    }
    if (a == "--adverts") {
      engine::AdvertBehaviour b;
      if (!engine::ParseAdvertBehaviour(args[++i], b)) {
        std::fprintf(stderr,
                     "prismroll-sim menu: --adverts takes ready, never, finish, skip or "
                     "fail\n");
        return 2;
      }
      adverts = b;
    } else if (a == "--seed") {
      const std::string v(args[++i]);
      char* end = nullptr;
      seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || v[0] == '-') {
        std::fprintf(stderr, "prismroll-sim menu: --seed needs a whole number\n");
        return 2;
      }
    } else if (a == "--data-dir") {
      dataDir = std::string(args[++i]);
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (IsMenuAction(a)) {
      actions.emplace_back(a);
    } else {
      std::fprintf(stderr, "prismroll-sim menu: unknown option or action %.*s\n",
                   static_cast<int>(a.size()), a.data());
      Usage();
      return 2;
    }
  }

  const std::filesystem::path dir = engine::ResolveDataDirectory(dataDir);
  const engine::GameConfig config = engine::LoadGameConfig(dir);
  engine::Services::SetConfig(config);
  engine::Prefs::Install(engine::OpenProgressStore(dir));
  engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
      dir.empty() ? "" : dir / "events.jsonl", config.analyticsAppId));
  engine::AdvertBehaviour behaviour = engine::AdvertBehaviour::kReady;
  engine::ParseAdvertBehaviour(config.adverts, behaviour);
  engine::Services::Install(std::make_unique<engine::LocalAdverts>(adverts.value_or(behaviour)));

  int status = 0;
  try {
    MenuActionResult r;
    std::string error;
    if (RunMenuActions(actions, seed, r, error)) {
      nlohmann::ordered_json done = nlohmann::ordered_json::array();
      for (const auto& d : r.actions)
        done.push_back({{"action", d.action}, {"pressed", d.pressed}});
      const nlohmann::ordered_json out = {
          {"actions", done},
          {"currency", r.currency},
          {"lives", r.lives},
          {"adverts_left", {{"currency", r.adsCurrency}, {"lives", r.adsLives}, {"box", r.adsBox}}},
          {"bonus_stock",
           {{"white", r.bonusStock[0]}, {"slow", r.bonusStock[1]}, {"double", r.bonusStock[2]}}},
          {"notice", r.notice}};
      std::cout << out.dump() << std::endl;
    } else {
      std::fprintf(stderr, "prismroll-sim menu: %s\n", error.c_str());
      status = 1;
    }
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  // Closes the store file before the process's statics go; the services leave with the scenes.
  engine::Services::Reset();
  engine::Prefs::Install(nullptr);
  return status;
}

const bool registered = RegisterSimCommand(
    {"menu", "performs menu actions (adverts, the shop) on a data directory", &MenuCommand});

}  // namespace
