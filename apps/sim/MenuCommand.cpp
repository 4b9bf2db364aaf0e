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
#include "apps/sim/MenuActions.h"
#include "apps/sim/MenuVisit.h"
#include "apps/tools/MenuActions.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/loader/ContentError.h"
#include "content/scenes/Scenes.h"
#include "engine/core/JsonText.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "game/meta/BuySkins.h"
#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SceneIndex.h"
#include "game/meta/SkinController.h"
#include "game/meta/SkinSwap.h"
#include "game/meta/ValuesUpdate.h"

namespace {

using engine::SceneManager;
using nlohmann::ordered_json;

// Nothing in it: the app before the game's first scene, for --uptime.
constexpr int kStartingUp = 99;

// Actions and reports that features add in files of their own (apps/sim/MenuActions.h).
std::map<std::string_view, MenuAction>& Actions() {
  static std::map<std::string_view, MenuAction> actions;
  return actions;
}
std::vector<MenuReport>& Reports() {
  static std::vector<MenuReport> reports;
  return reports;
}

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
      "  --do A,B,...     actions, in order:\n"
      "      claim-daily    open the calendar, claim the day and close the pop-up\n"
      "      open-box:N     open map box N and wait for its claim button\n"
      "      claim-box      claim the open box and watch the rewards fly home\n"
      "      open-pending   open and claim the waiting daily box and every box after it\n"
      "      advance-hour, advance-day, reset-calendar\n"
      "                     the calendar's test clock (development aids)\n"
      "      advert-currency, advert-lives, advert-box\n"
      "                     watch an advert for currency, a life or the gift box\n"
      "      buy-lives:N    the Nth lives offer of the shop\n"
      "      open-skins, select-skin:N, buy-skin:N\n"
      "                     the skins page, a skin's tile, a skin's buy button\n"
      "      buy-bonus:white|slow|double  a bonus on the level start panel\n"
      "  --adverts ready|never|finish|skip|fail  what the advert network does (default:\n"
      "                   prismroll.json's \"adverts\", else ready)\n"
      "  --uptime T       the map opens T seconds after the app started (default 0)\n"
      "  Actions may also follow the options as separate words.\n");
  for (const auto& [name, action] : Actions())
    std::fprintf(stderr, "      %-14.*s %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(action.summary.size()), action.summary.data());
}

class MenuSession {
 public:
  explicit MenuSession(uint64_t seed) : runtime_(seed) {}

  bool Boot(double uptime, std::string& error) {
    SceneManager::Register(kStartingUp, "StartingUp", [](engine::Scene&) {});
    runtime_.Boot(kStartingUp);
    runtime_.RunSeconds(uptime);
    runtime_.Boot(scenes::kBoot);
    if (!StepUntil(5, [] { return ActiveScene() == scenes::kMenu; })) {
      error = "the menu did not open";
      return false;
    }
    Settle();
    if (ActiveScene() != scenes::kMenu) {
      error =
          "a fresh install opens the tutorial level first: play it (prismroll-sim play "
          "--level 1 --autopilot) before using the menu";
      return false;
    }
    for (const MenuReport& r : Reports())
      if (r.opened) r.opened();
    return true;
  }

  // Runs one action; false (with a message) when the menu does not allow it.
  bool Do(std::string_view action, std::string& error) {
    const size_t colon = action.find(':');
    if (const auto it = Actions().find(action.substr(0, colon)); it != Actions().end()) {
      const std::string_view argument =
          colon == std::string_view::npos ? "" : action.substr(colon + 1);
      if (!it->second.run(argument, error)) return false;
      Settle();
      return true;
    }
    if (IsMenuAction(action)) {
      DoMenuAction(runtime_, action, shop_);
      if (!shop_.actions.back().pressed) {
        error =
            "its button could not be pressed (no adverts left today, not enough currency, "
            "or not reached yet)";
        return false;
      }
      Settle();
      return true;
    }
    if (action == "open-skins" || action.starts_with("select-skin:") ||
        action.starts_with("buy-skin:")) {
      engine::Button* button = SkinButtonFor(action, error);
      if (!button) return false;
      Tap(button);
      Settle();
      return true;
    }
    if (action == "claim-daily") return ClaimDaily(error);
    if (action == "claim-box") return ClaimBox(error);
    if (action == "open-pending") return OpenPending(error);
    if (action.rfind("open-box:", 0) == 0) {
      const std::string number(action.substr(9));
      char* end = nullptr;
      const long n = std::strtol(number.c_str(), &end, 10);
      if (number.empty() || *end != '\0') {
        error = "open-box needs a box number";
        return false;
      }
      return OpenBox(static_cast<int>(n), error);
    }
    DailyRewardCalendar* c = Calendar();
    if (action == "advance-hour" || action == "advance-day" || action == "reset-calendar") {
      if (!c) {
        error = "the menu has no calendar";
        return false;
      }
      if (action == "reset-calendar")
        c->ResetCalendar();
      else
        c->AdvanceHours(action == "advance-day" ? 24 : 1);
      return true;
    }
    error = "unknown action '" + std::string(action) + "'";
    return false;
  }

  ordered_json Report() {
    ordered_json out = Fields();
    for (const MenuReport& r : Reports()) r.report(out);
    return out;
  }

 private:
  ordered_json Fields() {
    MapManager* map = Map();
    const DailyRewardCalendar* c = Calendar();
    const SkinController* skins = Skins();
    ordered_json opened = ordered_json::array();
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
        {"openings", openings_},
        {"slots", openings_.empty() ? ordered_json::array() : openings_.back()},
        {"frontier_visible", map && map->FrontierVisible()},
        {"current_skin", SkinSwap::CurrentSkin},
        {"skins_owned", SkinController::TotalReceivedSkins},
        {"skins_total", SkinController::AvalibleSkin.size()},
        {"new_skin_badge", skins && skins->NewSkin && skins->NewSkin->gameObject()->activeSelf()}};
  }

 private:
  static int ActiveScene() {
    const engine::Scene* s = SceneManager::GetActiveScene();
    return s ? s->buildIndex() : -1;
  }
  template <typename T>
  static T* Find(const char* name) {
    engine::Scene* s = SceneManager::GetActiveScene();
    engine::GameObject* go = s ? s->Find(name) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
  }
  static ordered_json BonusStock() {
    std::array<int, 3> stock = Menu::TotalBonusCount;
    for (int k = 0; k < 3; ++k) stock[k] += LevelSettings::UsedBonusCount[k];
    return {{"white", stock[0]}, {"slow", stock[1]}, {"double", stock[2]}};
  }
  static MapManager* Map() { return Find<MapManager>("MapManager"); }
  static DailyRewardCalendar* Calendar() { return Find<DailyRewardCalendar>("DailyRewards"); }
  static SkinController* Skins() { return Find<SkinController>("SkinsPanel"); }

  // The skins page's buttons: the entry, a skin's tile, a skin's buy button.
  static engine::Button* SkinButtonFor(std::string_view action, std::string& error) {
    SkinController* skins = Skins();
    MapManager* map = Map();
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
    const std::string number(action.substr(colon + 1));
    char* end = nullptr;
    const long skin = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || skin < 0 ||
        static_cast<size_t>(skin) >= skins->SkinBack.size()) {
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

  bool StepUntil(double seconds, auto done) {
    const double until = engine::Time::timeAsDouble() + seconds;
    while (!done()) {
      if (engine::Time::timeAsDouble() > until) return false;
      runtime_.Step();
    }
    return true;
  }
  // Lets what is moving finish: openings, flights, fades. A box that opened meanwhile, by
  // itself too (one waiting for the menu, the advert's box), is listed.
  void Settle() {
    runtime_.RunSeconds(2.5);
    NoteOpenings();
  }

  // Lists every box whose opening has ended (it is open and the claim button shows) and is not
  // listed yet; a box is listed again once it was claimed and opens anew.
  void NoteOpenings() {
    MapManager* map = Map();
    if (!map) return;
    listed_.resize(map->rewardbox.size());
    for (size_t i = 0; i < map->rewardbox.size(); ++i) {
      const RewardBox* box = map->rewardbox[i].get();
      const bool showing =
          box && box->Open && box->ClaimButton && box->ClaimButton->activeInHierarchy();
      if (showing && !listed_[i]) RecordOpening(*box);
      listed_[i] = showing;
    }
  }

  // A finger on the widget, through the UI event system, as a player taps it.
  bool Tap(const engine::Component* widget) {
    engine::UiNode node;
    if (!widget || !engine::PlaceWidget(*widget->gameObject(), node)) return false;
    const engine::Vector2 at = engine::CanvasViewport::Current().ToScreen(node.rect.center());
    engine::Input::SetPointerPosition(at);
    engine::Input::SetMouseButton(0, true);
    runtime_.Step();
    engine::Input::SetMouseButton(0, false);
    runtime_.Step();
    return true;
  }
  static engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.get();
    return go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
  }

  // The slots of the opening that just ended, as its box shows them.
  void RecordOpening(const RewardBox& box) {
    ordered_json slots = ordered_json::array();
    for (size_t k = 0; k < box.RewardImage.size() && k < ValuesUpdate::RewardType.size(); ++k) {
      const engine::Text* text = k < box.RewardValue.size() ? box.RewardValue[k].get() : nullptr;
      const std::string amount = text ? text->text : "";
      switch (ValuesUpdate::RewardType[k]) {
        case 0:
          slots.push_back({{"kind", "skin"}, {"skin", box.SkinValue}});
          break;
        case 1:
          slots.push_back({{"kind", "life"}, {"amount", std::stoi(amount)}});
          break;
        default:
          slots.push_back({{"kind", "currency"}, {"amount", std::stoi(amount)}});
          break;
      }
    }
    openings_.push_back(slots);
  }

  // After a tap that opens a box: its opening plays until the claim button shows.
  bool AwaitOpening(const RewardBox& box, std::string& error) {
    if (!StepUntil(5, [&box] { return box.ClaimButton && box.ClaimButton->activeSelf(); })) {
      error = "the box did not open";
      return false;
    }
    NoteOpenings();
    return true;
  }

  bool ClaimDaily(std::string& error) {
    MapManager* map = Map();
    DailyRewardCalendar* c = Calendar();
    engine::Button* entry = map ? map->DailyRewardButton.get() : nullptr;
    if (!c || !entry || !entry->gameObject()->activeInHierarchy()) {
      error = "the calendar is not open yet (it opens at level 3)";
      return false;
    }
    if (!entry->interactable) {
      error = "a box is open: claim it first (claim-box)";
      return false;
    }
    Tap(entry);
    engine::GameObject* panel = c->transform()->GetChild(0)->gameObject();
    const auto* faces = panel->GetComponent<DailyRewardPanel>();
    engine::Button* claim = faces ? ButtonOf(faces->claimButton) : nullptr;
    if (!claim) {
      error = "nothing to claim: the next reward comes in " +
              DailyRewardCalendar::FormatTimeLeft(c->TimeLeft());
      Tap(CloseOf(panel));
      return false;
    }
    Tap(claim);
    runtime_.RunSeconds(0.5);
    // The pop-up's OK; after a box day it leaves the player at the box.
    engine::Scene* s = SceneManager::GetActiveScene();
    engine::GameObject* popup = s ? s->Find("DailyRewardPopup") : nullptr;
    if (popup) Tap(CloseOf(popup));
    if (panel->activeSelf()) Tap(CloseOf(panel));
    Settle();
    return true;
  }

  static engine::Button* CloseOf(engine::GameObject* root) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
      if (b->gameObject()->name == "Close" && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
  }

  bool OpenBox(int n, std::string& error) {
    MapManager* map = Map();
    if (!map || n < 1 || static_cast<size_t>(n) >= map->rewardbox.size()) {
      error = "box " + std::to_string(n) + " is not on the map (boxes 1 to " +
              std::to_string(map ? map->rewardbox.size() - 1 : 0) + ")";
      return false;
    }
    RewardBox* box = map->rewardbox[static_cast<size_t>(n)].get();
    if (box->Collected == 1) {
      error = "box " + std::to_string(n) + " is already open";
      return false;
    }
    if (MapManager::CurrentLevel < box->RequiredLevel) {
      error = "box " + std::to_string(n) + " is locked: it opens at level " +
              std::to_string(box->RequiredLevel);
      return false;
    }
    if (RewardBox::BoxNumber != 0 || RewardBox::DailyBoxRecieved) {
      error = "another box is open: claim it first";
      return false;
    }
    ScrollTo(*map, *box);
    Tap(box->button.get());
    return AwaitOpening(*box, error);
  }

  // The player scrolls the map until the box stands in the middle of the view.
  static void ScrollTo(MapManager& map, const RewardBox& box) {
    engine::ScrollView* view = map.Scroller.get();
    engine::UiNode boxNode, viewNode;
    if (!view || !engine::PlaceWidget(*box.gameObject(), boxNode) ||
        !engine::PlaceWidget(*view->gameObject(), viewNode))
      return;
    view->contentOffset.y += viewNode.rect.center().y - boxNode.rect.center().y;
  }

  bool ClaimBox(std::string& error) {
    MapManager* map = Map();
    const RewardBox* daily = map && !map->rewardbox.empty() ? map->rewardbox[0].get() : nullptr;
    engine::Button* claim = daily ? ButtonOf(daily->ClaimButton) : nullptr;
    if (!claim) {
      error = "no box is open";
      return false;
    }
    Tap(claim);
    NoteOpenings();  // the claimed box is closed now
    Settle();
    return true;
  }

  bool OpenPending(std::string& error) {
    MapManager* map = Map();
    RewardBox* daily = map && !map->rewardbox.empty() ? map->rewardbox[0].get() : nullptr;
    if (!daily || (!RewardBox::DailyBoxRecieved && Menu::InGameRewardBoxRecived <= 0)) {
      error = "no box is waiting";
      return false;
    }
    // Each box opens through the daily box: the player taps a box that waits, and the next one
    // opens by itself a second after the claim.
    for (int guard = 0; guard < 1000; ++guard) {
      StepUntil(3, [] { return RewardBox::DailyBoxRecieved; });
      if (!RewardBox::DailyBoxRecieved) break;
      if (!daily->Open) Tap(daily->button.get());
      if (!AwaitOpening(*daily, error)) return false;
      Tap(daily->ClaimButton->GetComponent<engine::Button>());
      NoteOpenings();  // the claimed box is closed now; the next may open in its place
      Settle();
    }
    return true;
  }

  engine::HeadlessRuntime runtime_;
  ordered_json openings_ = ordered_json::array();
  std::vector<bool> listed_;  // by map box: its opening is in openings_
  MenuActionResult shop_;
};

std::vector<std::string> SplitActions(std::string_view list) {
  std::vector<std::string> out;
  size_t start = 0;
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

int MenuCommand(const std::vector<std::string_view>& args) {
  std::optional<std::string> dataDir;
  std::optional<engine::LocalDateTime> now;
  std::vector<std::string> actions;
  uint64_t seed = 0;
  std::optional<engine::AdvertBehaviour> adverts;
  double uptime = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!a.starts_with("--")) {
      actions.emplace_back(a);
      continue;
    }
    auto next = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    }
    const auto value = next();
    if (!value) {
      std::fprintf(stderr, "prismroll-sim menu: %.*s needs a value\n", static_cast<int>(a.size()),
                   a.data());
      return 2;
    }
    if (a == "--data-dir") {
      dataDir = std::string(*value);
    } else if (a == "--now") {
      now = engine::ParseRoundTrip(*value);
      if (!now) {
        std::fprintf(stderr,
                     "prismroll-sim menu: --now needs a date and time such as "
                     "2026-12-24T10:00:00.0000000+01:00\n");
        return 2;
      }
    } else if (a == "--uptime") {
      const std::string t(*value);
      char* end = nullptr;
      uptime = std::strtod(t.c_str(), &end);
      if (t.empty() || *end != '\0' || !(uptime >= 0 && uptime <= 86400)) {
        std::fprintf(stderr, "prismroll-sim menu: --uptime needs seconds from 0 to 86400\n");
        return 2;
      }
    } else if (a == "--adverts") {
      engine::AdvertBehaviour b{};
      if (!engine::ParseAdvertBehaviour(*value, b)) {
        std::fprintf(stderr,
                     "prismroll-sim menu: --adverts takes ready, never, finish, skip or fail\n");
        return 2;
      }
      adverts = b;
    } else if (a == "--do") {
      actions = SplitActions(*value);
    } else if (a == "--seed") {
      const std::string s(*value);
      char* end = nullptr;
      seed = std::strtoull(s.c_str(), &end, 10);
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
  }

  const std::filesystem::path dir = engine::ResolveDataDirectory(dataDir);
  engine::ResetEngine(seed);
  const engine::GameConfig config = engine::LoadGameConfig(dir);
  engine::Services::SetConfig(config);
  engine::Prefs::Install(engine::OpenProgressStore(dir));
  engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
      dir.empty() ? "" : dir / "events.jsonl", config.analyticsAppId));
  engine::AdvertBehaviour behaviour = engine::AdvertBehaviour::kReady;
  engine::ParseAdvertBehaviour(config.adverts, behaviour);
  engine::Services::Install(std::make_unique<engine::LocalAdverts>(adverts.value_or(behaviour)));
  // The simulator opens no browser: it notes the addresses it was asked to open.
  engine::Services::Install(std::make_unique<engine::RecordingUrlOpener>());
  if (now)
    engine::Services::Install(std::make_unique<engine::FakeClock>(*now));
  else
    engine::Services::Install(std::make_unique<engine::SystemClock>());
  engine::Services::RegisterFrameServices();
  engine::UiEventSystem::Install();

  int status = 0;
  try {
    RegisterScenes();
    MenuSession session(seed);
    std::string error;
    if (!session.Boot(uptime, error)) {
      std::fprintf(stderr, "prismroll-sim menu: %s\n", error.c_str());
      status = 1;
    } else {
      std::string failed;
      for (const std::string& action : actions) {
        if (!session.Do(action, error)) {
          failed = action;
          break;
        }
      }
      ordered_json out = session.Report();
      if (!failed.empty()) {
        out["error"] = {{"action", failed}, {"message", error}};
        status = 1;
      }
      std::cout << engine::JsonText(out) << std::endl;
    }
  } catch (const ContentError& e) {
    std::fprintf(stderr, "prismroll-sim: %s\n", e.what());
    status = 1;
  }
  SceneManager::Reset();
  // Closes the store file before the process's statics go; the services leave with the scenes.
  engine::Services::Reset();
  engine::Prefs::Install(nullptr);
  return status;
}

const bool registered = RegisterSimCommand(
    {"menu", "boots to the menu on a data directory and presses its buttons", &MenuCommand});

}  // namespace

bool RegisterMenuAction(const MenuAction& action) {
  return Actions().emplace(action.name, action).second;
}

bool RegisterMenuReport(const MenuReport& report) {
  Reports().push_back(report);
  return true;
}

bool VisitMenu(uint64_t seed, const NextMenuAction& next, ordered_json& report,
               std::string& error) {
  engine::ResetEngine(seed, engine::ResetKeeps::kServices);
  engine::Services::RegisterFrameServices();
  engine::UiEventSystem::Install();
  RegisterScenes();
  struct Unload {
    ~Unload() { SceneManager::Reset(); }
  } unload;
  MenuSession session(seed);
  if (!session.Boot(0, error)) return false;
  std::string refused;
  while (const std::optional<std::string> action = next(refused)) {
    refused.clear();
    if (!session.Do(*action, refused) && refused.empty()) refused = "refused";
  }
  report = session.Report();
  return true;
}
