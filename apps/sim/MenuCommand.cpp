// prismroll-sim menu: starts the game to the menu on a data directory, presses the menu's own
// buttons for the given actions (claim the day, open and claim boxes), lets every animation play
// to its end, and prints one JSON object with the wallet, the calendar and the boxes. Calls in a
// row on one directory walk through days and boxes.

#include <array>
#include <cstdio>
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
#include "apps/sim/MenuObjects.h"
#include "apps/sim/MenuVisit.h"
#include "apps/tools/MenuActions.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/loader/ContentError.h"
#include "content/scenes/Scenes.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SceneIndex.h"
#include "game/meta/SkinController.h"
#include "game/meta/SkinSwap.h"

namespace {

using engine::SceneManager;
using nlohmann::ordered_json;

// Nothing in it: the app before the game's first scene, for --uptime.
constexpr int kStartingUp = 99;

// The action list comes from the registry, so an action that a feature registers shows up here
// without an edit.
void Usage() {
  std::fprintf(
      stderr,
      "usage: prismroll-sim menu [options]\n"
      "  starts the game to the menu, presses its buttons for each action and prints\n"
      "  {day_available, last_reward, currency, lives, ads, boxes_opened, openings,\n"
      "   slots, frontier_visible, current_skin, skins_owned, skins_total, new_skin_badge,\n"
      "   bonus_stock, notice[, error]}\n"
      "  --data-dir D     where the progress is kept (default: the game's own)\n"
      "  --now TIME       the device's clock, e.g. 2026-12-24T10:00:00.0000000+01:00\n"
      "  --seed S         random seed (default 0)\n"
      "  --do A,B,...     actions, in order (below)\n"
      "  --adverts ready|never|finish|skip|fail  what the advert network does (default:\n"
      "                   prismroll.json's \"adverts\", else ready)\n"
      "  --uptime T       the map opens T seconds after the app started (default 0)\n"
      "  Actions may also follow the options as separate words. The actions:\n");
  for (const auto& [name, action] : MenuActions()) {
    std::string form(name);
    if (!action.argument.empty()) form += ":" + std::string(action.argument);
    // A form of up to 14 characters shares its line with the summary. A longer one gets a line to
    // itself, and the next line starts with the same 6 + 14 blanks, so the summaries still line
    // up.
    if (form.size() > 14) {
      std::fprintf(stderr, "      %s\n      %14s", form.c_str(), "");
    } else {
      std::fprintf(stderr, "      %-14s", form.c_str());
    }
    // The summary is a string_view, which need not end in a null, so its length is passed along.
    std::fprintf(stderr, " %.*s\n", static_cast<int>(action.summary.size()), action.summary.data());
  }
}

// One run of the menu: construct it, call Boot once, then Do for each action, then Report. Do and
// Report count on Boot having returned true, since they work on the open menu.
class MenuSession {
 public:
  explicit MenuSession(uint64_t seed) : runtime_(seed), driver_(runtime_, shop_) {
    // A box that opens, by itself too (one waiting for the menu, the advert's box), is listed.
    menu_objects::ForgetOpenings();
    driver_.afterSettle = &menu_objects::NoteOpenings;
  }

  // Runs an empty scene for the uptime first, so that the game's own first scene starts with that
  // much time already on the engine's clock. False leaves the reason in error.
  bool Boot(double uptime, std::string& error) {
    SceneManager::Register(kStartingUp, "StartingUp", [](engine::Scene&) {});
    runtime_.Boot(kStartingUp);
    runtime_.RunSeconds(uptime);
    runtime_.Boot(scenes::kBoot);
    // The scene is checked twice. StepUntil stops as soon as the menu is active, but the game goes
    // on during Settle and a fresh install leaves for the tutorial level there.
    if (!driver_.StepUntil(5, [] { return ActiveScene() == scenes::kMenu; })) {
      error = "the menu did not open";
      return false;
    }
    driver_.Settle();
    if (ActiveScene() != scenes::kMenu) {
      error =
          "a fresh install opens the tutorial level first: play it (prismroll-sim play "
          "--level 1 --autopilot) before using the menu";
      return false;
    }
    // The reports hear of the opening after the menu has settled and before any action, so they
    // can note what an action would change, such as a prompt that gets closed.
    for (const MenuReport& r : MenuReports())
      if (r.opened) r.opened();
    return true;
  }

  // Runs one action; false (with a message) when the menu does not allow it.
  bool Do(std::string_view action, std::string& error) {
    // FindMenuAction fills this with the text after the colon; "buy-skin:3" runs buy-skin with
    // "3".
    std::string_view argument;
    if (const MenuAction* known = FindMenuAction(action, argument))
      return known->run(driver_, argument, error);
    error = "unknown action '" + std::string(action) + "'";
    return false;
  }

  // The session's own fields go in first. The registered reports write into the same object
  // afterwards, so a report that reuses a key replaces the value.
  ordered_json Report() {
    ordered_json out = Fields();
    for (const MenuReport& r : MenuReports())
      if (r.report) r.report(out);
    return out;
  }

 private:
  // The menu's objects are looked up anew and may be null, in which case their fields read 0,
  // false or an empty list. The totals are statics and are read either way.
  ordered_json Fields() {
    MapManager* map = menu_objects::Map();
    const DailyRewardCalendar* c = menu_objects::Calendar();
    const SkinController* skins = menu_objects::Skins();
    // "openings" holds the whole list, while "slots" repeats its last entry, or is an empty array
    // when no box was opened.
    const ordered_json& openings = menu_objects::Openings();
    ordered_json opened = ordered_json::array();
    // Lists indices into rewardbox, leaving out index 0: with boxes 1 and 3 collected the field is
    // [1,3]. Entries may be null, and a box counts only when Collected is exactly 1.
    if (map)
      for (size_t i = 1; i < map->rewardbox.size(); ++i)
        if (const RewardBox* b = map->rewardbox[i].get(); b && b->Collected == 1)
          opened.push_back(i);
    return {
        {"day_available", c ? c->availableReward : 0},
        {"last_reward", c ? c->lastReward : 0},
        {"currency", Menu::TotalCurrency},
        {"lives", Menu::TotalLives},
        {"ads",
         {{"currency", Menu::AdsCurrencyCount},
          {"lives", Menu::AdsLivesCount},
          {"box", Menu::AdsRewardBoxCount}}},
        {"pending_boxes", Menu::InGameRewardBoxRecived},
        {"bonus_stock", BonusStock()},
        {"notice", shop_.notice},
        {"boxes_opened", opened},
        {"openings", openings},
        {"slots", openings.empty() ? ordered_json::array() : openings.back()},
        {"frontier_visible", map && map->FrontierVisible()},
        {"current_skin", SkinSwap::CurrentSkin},
        {"skins_owned", SkinController::TotalReceivedSkins},
        {"skins_total", SkinController::AvalibleSkin.size()},
        {"new_skin_badge", skins && skins->NewSkin && skins->NewSkin->gameObject()->activeSelf()}};
  }

  // Gives -1 when no scene is active, so callers can compare without a null check.
  static int ActiveScene() {
    const engine::Scene* s = SceneManager::GetActiveScene();
    return s ? s->buildIndex() : -1;
  }
  // Adds what LevelSettings counts as used back to the menu's count: 2 in the menu and 1 used are
  // reported as 3. The array is a copy, so the game's own count stays as it was.
  static ordered_json BonusStock() {
    std::array<int, 3> stock = Menu::TotalBonusCount;
    for (int k = 0; k < 3; ++k) stock[k] += LevelSettings::UsedBonusCount[k];
    return {{"white", stock[0]}, {"slow", stock[1]}, {"double", stock[2]}};
  }

  // The driver is built from the two members above it, and members are initialised in the order
  // they are declared, so it has to stay last.
  engine::HeadlessRuntime runtime_;
  MenuActionResult shop_;
  MenuDriver driver_;
};

// Splits at commas and drops empty pieces: "a,,b," gives a and b, and an empty list gives nothing.
// An argument that itself contains a comma has to be given as a separate word instead.
std::vector<std::string> SplitActions(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
  // start can reach list.size() after a trailing comma; substr still accepts that position and
  // gives an empty piece.
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string_view one =
        list.substr(start, comma == std::string_view::npos ? list.size() - start : comma - start);
    if (!one.empty()) out.emplace_back(one);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// The command's options, with their defaults.
struct MenuOptions {
  std::optional<std::string> dataDir;
  // Without a value the system's clock is used.
  std::optional<engine::LocalDateTime> now;
  std::vector<std::string> actions;
  uint64_t seed = 0;
  // Without a value the data directory's configuration decides.
  std::optional<engine::AdvertBehaviour> adverts;
  double uptime = 0;
};

// Reads one option and its value; a status to exit with when it is wrong.
std::optional<int> TakeMenuOption(std::string_view a, std::string_view value, MenuOptions& o) {
  if (a == "--data-dir") {
    o.dataDir = std::string(value);
  } else if (a == "--now") {
    o.now = engine::ParseRoundTrip(value);
    if (!o.now) {
      std::fprintf(stderr,
                   "prismroll-sim menu: --now needs a date and time such as "
                   "2026-12-24T10:00:00.0000000+01:00\n");
      return 2;
    }
  } else if (a == "--uptime") {
    // strtod needs a null at the end, which a string_view does not promise, hence the copy.
    const std::string t(value);
    char* end = nullptr;
    o.uptime = std::strtod(t.c_str(), &end);
    // The range is tested as a negated "inside", because strtod also reads "nan", which fails
    // every comparison and would slip through a test for "outside". The check on end turns away
    // trailing text such as "5s".
    if (t.empty() || *end != '\0' || !(o.uptime >= 0 && o.uptime <= 86400)) {
      std::fprintf(stderr, "prismroll-sim menu: --uptime needs seconds from 0 to 86400\n");
      return 2;
    }
  } else if (a == "--adverts") {
    engine::AdvertBehaviour b{};
    if (!engine::ParseAdvertBehaviour(value, b)) {
      std::fprintf(stderr,
                   "prismroll-sim menu: --adverts takes ready, never, finish, skip or fail\n");
      return 2;
    }
    o.adverts = b;
  } else if (a == "--do") {
    // Replaces the actions gathered so far, while separate words are appended: "x --do a,b y" runs
    // a, b and y.
    o.actions = SplitActions(value);
  } else if (a == "--seed") {
    const std::string s(value);
    char* end = nullptr;
    o.seed = std::strtoull(s.c_str(), &end, 10);
    // On an empty value end already points at the null, so emptiness needs its own test.
    if (s.empty() || *end != '\0') {
      std::fprintf(stderr, "prismroll-sim menu: --seed needs a whole number\n");
      return 2;
    }
  } else {
    std::fprintf(stderr, "prismroll-sim menu: unknown option %.*s\n", static_cast<int>(a.size()),
                 a.data());
    Usage();
    return 2;
  }
  return std::nullopt;
}

// Reads the options and the actions; a status to exit with when they ask for no session (or
// are wrong).
std::optional<int> ParseMenuOptions(const std::vector<std::string_view>& args, MenuOptions& o) {
  // Status 0 is for help and 2 for wrong usage; no status means the session should run.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!a.starts_with("--")) {
      o.actions.emplace_back(a);
      continue;
    }
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    }
    // Tested before the name is looked at, so an unknown option in last place is reported as
    // needing a value.
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "prismroll-sim menu: %.*s needs a value\n", static_cast<int>(a.size()),
                   a.data());
      return 2;
    }
    // The next word is consumed as the value whatever it looks like, even when it starts with
    // "--".
    if (const std::optional<int> status = TakeMenuOption(a, args[++i], o)) return status;
  }
  return std::nullopt;
}

// The data directory's configuration, store and analytics log, the advert network the options
// ask for, the clock, and the engine's input.
void InstallMenuServices(const std::filesystem::path& dir, const MenuOptions& o) {
  // Has to come before the installs below. VisitMenu, whose caller has already installed the
  // services, must ask for kServices to keep them through its reset.
  engine::ResetEngine(o.seed);
  const engine::GameConfig config = engine::LoadGameConfig(dir);
  engine::Services::SetConfig(config);
  engine::Prefs::Install(engine::OpenProgressStore(dir));
  engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
      dir.empty() ? "" : dir / "events.jsonl", config.analyticsAppId));
  // The option wins over the configuration, and the configuration over kReady.
  engine::AdvertBehaviour behaviour = engine::AdvertBehaviour::kReady;
  engine::ParseAdvertBehaviour(config.adverts, behaviour);
  engine::Services::Install(std::make_unique<engine::LocalAdverts>(o.adverts.value_or(behaviour)));
  // The simulator opens no browser: it notes the addresses it was asked to open.
  engine::Services::Install(std::make_unique<engine::RecordingUrlOpener>());
  if (o.now)
    engine::Services::Install(std::make_unique<engine::FakeClock>(*o.now));
  else
    engine::Services::Install(std::make_unique<engine::SystemClock>());
  // VisitMenu repeats these two calls after its own reset.
  engine::Services::RegisterFrameServices();
  engine::UiEventSystem::Install();
}

// Boots the menu, does the actions in order up to the first refused, and prints the report.
int RunMenuSession(const MenuOptions& o) {
  RegisterScenes();
  MenuSession session(o.seed);
  std::string error;
  // Without the menu there is nothing to report: no JSON is printed, only the message.
  if (!session.Boot(o.uptime, error)) {
    std::fprintf(stderr, "prismroll-sim menu: %s\n", error.c_str());
    return 1;
  }
  std::string failed;
  // The actions after a refused one are not tried. The report is still printed, with the error
  // added, so it shows the state in which the run stopped.
  for (const std::string& action : o.actions) {
    if (!session.Do(action, error)) {
      failed = action;
      break;
    }
  }
  ordered_json out = session.Report();
  if (!failed.empty()) out["error"] = {{"action", failed}, {"message", error}};
  std::cout << engine::JsonText(out) << std::endl;
  return failed.empty() ? 0 : 1;
}

int MenuCommand(const std::vector<std::string_view>& args) {
  MenuOptions o;
  if (const std::optional<int> status = ParseMenuOptions(args, o)) return *status;
  InstallMenuServices(engine::ResolveDataDirectory(o.dataDir), o);
  int status = 0;
  // Caught here so that the teardown below also runs when the content cannot be loaded.
  try {
    status = RunMenuSession(o);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  // The session is already gone by now. The scenes go first, while the services and the store are
  // still installed.
  SceneManager::Reset();
  // Closes the store file before the process's statics go; the services leave with the scenes.
  engine::Services::Reset();
  engine::Prefs::Install(nullptr);
  return status;
}

// The initialiser runs before main and is what adds the command.
const bool registered = RegisterSimCommand(
    {"menu", "boots to the menu on a data directory and presses its buttons", &MenuCommand});

}  // namespace

// Unlike the command, it leaves the store and services to the caller and goes on after a refusal.
// When it returns false, report is untouched.
bool VisitMenu(uint64_t seed, const NextMenuAction& next, ordered_json& report,
               std::string& error) {
  engine::ResetEngine(seed, engine::ResetKeeps::kServices);
  engine::Services::RegisterFrameServices();
  engine::UiEventSystem::Install();
  RegisterScenes();
  // Declared before the session, so it is destroyed after it, on the early return and on an
  // exception too.
  struct Unload {
    ~Unload() { SceneManager::Reset(); }
  } unload;
  MenuSession session(seed);
  if (!session.Boot(0, error)) return false;
  std::string refused;
  while (const std::optional<std::string> action = next(refused)) {
    refused.clear();
    // An empty text tells next that the action was done, so a refusal without a message gets a
    // word of its own.
    if (!session.Do(*action, refused) && refused.empty()) refused = "refused";
  }
  report = session.Report();
  return true;
}
