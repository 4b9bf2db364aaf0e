/*
 * Presses the menu's shop buttons in a headless game and records what came of it. A MenuPlayer
 * finds buttons by object name in the active scene, clicks them and steps frames until the advert
 * or notice is over, after which the wallet is read from the game's static fields. RunMenuActions
 * does this for a list on a runtime it boots itself, while the registered entries go through Shop
 * on a MenuDriver whose menu is already open. The registry and the report list are filled during
 * static initialization, before a lookup can find anything in them.
 */
#include "apps/tools/MenuActions.h"

#include <cstdlib>

#include "backends/headless/HeadlessRuntime.h"
#include "content/scenes/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"
#include "game/meta/BuyBonus.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/SceneIndex.h"
#include "game/services/AdsMain.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// The index is the bonus kind: it is compared with BuyBonus::kind, so the order matters.
constexpr std::string_view kBonusNames[3] = {"white", "slow", "double"};
// The longest an advert (or the notice) may take before the action counts as done anyway.
constexpr double kSettleSeconds = 30;

int ActiveScene() {
  const engine::Scene* s = SceneManager::GetActiveScene();
  return s ? s->buildIndex() : -1;
}

// Null both without an active scene and without such an object; the Press below turns either into
// false.
GameObject* Find(std::string_view name) {
  engine::Scene* s = SceneManager::GetActiveScene();
  return s ? s->Find(name) : nullptr;
}

// Presses a button as a finger would: only one that is shown and enabled answers.
bool Press(engine::Button* button) {
  if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable) return false;
  button->Click();
  return true;
}

bool Press(std::string_view name) {
  GameObject* go = Find(name);
  return Press(go ? go->GetComponent<engine::Button>() : nullptr);
}

int BonusKind(std::string_view name) {
  for (int k = 0; k < 3; ++k)
    if (kBonusNames[k] == name) return k;
  return -1;
}

// The number after "buy-lives:", 1 or more; 0 for anything else.
int OfferNumber(std::string_view action) {
  // At most three characters may follow the prefix, so the number stays within 999 and cannot
  // overflow. "buy-lives:12" gives 1 * 10 + 2 = 12; "buy-lives:0" gives 0 and so counts as no
  // offer.
  constexpr std::string_view kPrefix = "buy-lives:";
  if (!action.starts_with(kPrefix) || action.size() == kPrefix.size() ||
      action.size() > kPrefix.size() + 3)
    return 0;
  int n = 0;
  for (char c : action.substr(kPrefix.size())) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

class MenuPlayer {
 public:
  explicit MenuPlayer(engine::HeadlessRuntime& runtime, MenuActionResult& out)
      : runtime_(runtime), out_(out) {}

  // The actions step through here and not through the runtime directly, so a notice that fades
  // between two checks is still recorded. The flag is not cleared again: one notice marks the
  // whole result.
  void Step() {
    runtime_.Step();
    // The not-ready notice; the same notice saying a video was closed early is not it.
    if (const AdsMain* ads = AdsMain::initialize.get(); ads && ads->NoticeFading)
      if (const engine::Text* words = ads->AdsNotReadyText.get();
          !words || words->text != AdsMain::kClosedEarly)
        out_.notice = true;
  }

  // Until no advert plays, the game runs and the notice has faded.
  void Settle() {
    // Measured on the real-time clock, because game time stands still while timeScale is 0. The
    // loop steps before it tests, so the click just made gets a frame to start its advert or
    // notice.
    const double until = engine::Time::realtimeAsDouble() + kSettleSeconds;
    do {
      Step();
    } while (engine::Time::realtimeAsDouble() < until &&
             (engine::Time::timeScale == 0 || NoticeShowing()));
  }

  // Expects an action that IsMenuAction accepts: whatever matches no earlier branch is taken for a
  // lives offer, "buy-lives:2" pressing LivesOffer2.
  bool Do(std::string_view action) {
    if (action == "advert-currency")
      return InPanel("CurrencyCounter", "AdvertCurrency", "CurrencyShopClose");
    if (action == "advert-lives") return InPanel("LivesCounter", "AdvertLives", "LivesShopClose");
    if (action == "advert-box") {
      const bool pressed = Press("AdsRewardBox");
      Settle();
      return pressed;
    }
    if (action.starts_with("buy-bonus:")) return BuyBonusOf(BonusKind(action.substr(10)));
    const std::string offer = "LivesOffer" + std::to_string(OfferNumber(action));
    return InPanel("LivesCounter", offer, "LivesShopClose");
  }

 private:
  static bool NoticeShowing() {
    const AdsMain* ads = AdsMain::initialize.get();
    return ads && ads->NoticeFading;
  }

  // The opener's own result is not kept: if the panel stays shut, its offer is not shown and the
  // second press fails. The panel is closed after a refusal too, so the next action starts from
  // the menu.
  bool InPanel(std::string_view opener, std::string_view offer, std::string_view close) {
    Press(opener);
    Step();
    const bool pressed = Press(offer);
    Settle();
    Press(close);
    Step();
    return pressed;
  }

  // On the level start panel of the frontier level.
  bool BuyBonusOf(int kind) {
    MapManager* map = nullptr;
    if (GameObject* go = Find("MapManager")) map = go->GetComponent<MapManager>();
    const int frontier = MapManager::CurrentLevel;
    // The level number itself is the index into levelSettings, so it must be at least 1 and below
    // the size.
    if (!map || frontier < 1 || static_cast<size_t>(frontier) >= map->levelSettings.size())
      return false;
    LevelSettings* level = map->levelSettings[static_cast<size_t>(frontier)].get();
    GameObject* face = level ? level->LevelButton.get() : nullptr;
    LevelPanel* panel = level ? level->levelpanel.get() : nullptr;
    if (!face || !panel || !Press(face->GetComponent<engine::Button>())) return false;
    Step();
    bool pressed = false;
    // Passing true also returns hidden offers; Press refuses those.
    for (BuyBonus* offer : panel->gameObject()->GetComponentsInChildren<BuyBonus>(true))
      if (offer->kind == kind) pressed = Press(offer->button.get());
    Step();
    for (engine::Button* b : panel->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject()->name == "Close") Press(b);
    Step();
    return pressed;
  }

  engine::HeadlessRuntime& runtime_;
  MenuActionResult& out_;
};

// A static inside a function exists from its first use, so other files can register during static
// initialization, whose order between files is not fixed.
std::map<std::string_view, MenuAction>& Registry() {
  static std::map<std::string_view, MenuAction> actions;
  return actions;
}
std::vector<MenuReport>& Reports() {
  static std::vector<MenuReport> reports;
  return reports;
}

// A shop action run for prismroll-sim menu: pressed, or refused with the reason.
bool Shop(MenuDriver& menu, const std::string& action, std::string& error) {
  // Checked first because DoMenuAction does not check. It appends one entry per call, so back()
  // below is this action's.
  if (!IsMenuAction(action)) {
    error = "unknown action '" + action + "'";
    return false;
  }
  DoMenuAction(menu.runtime(), action, menu.shop());
  if (!menu.shop().actions.back().pressed) {
    error =
        "its button could not be pressed (no adverts left today, not enough currency, "
        "or not reached yet)";
    return false;
  }
  menu.Settle();
  return true;
}

// MenuAction::run is a plain function pointer and cannot capture a name, so each name gets an
// instance of its own. The text is joined again for Shop: "buy-lives" with "2" becomes
// "buy-lives:2", and without an argument the bare name is passed on, which IsMenuAction refuses
// for the two buy actions.
template <const char* kName>
bool ShopAction(MenuDriver& menu, std::string_view argument, std::string& error) {
  return Shop(menu, argument.empty() ? kName : std::string(kName) + ":" + std::string(argument),
              error);
}

// Named arrays, since a string literal cannot be a template argument.
constexpr char kAdvertCurrency[] = "advert-currency";
constexpr char kAdvertLives[] = "advert-lives";
constexpr char kAdvertBox[] = "advert-box";
constexpr char kBuyLives[] = "buy-lives";
constexpr char kBuyBonus[] = "buy-bonus";

// The chain stops at the first false, so a name already taken would keep the ones after it from
// being registered.
const bool registered =
    RegisterMenuAction(
        {kAdvertCurrency, "", "watch an advert for currency", &ShopAction<kAdvertCurrency>}) &&
    RegisterMenuAction(
        {kAdvertLives, "", "watch an advert for a life", &ShopAction<kAdvertLives>}) &&
    RegisterMenuAction(
        {kAdvertBox, "", "watch an advert for the gift box", &ShopAction<kAdvertBox>}) &&
    RegisterMenuAction(
        {kBuyLives, "N", "the Nth lives offer of the shop", &ShopAction<kBuyLives>}) &&
    RegisterMenuAction({kBuyBonus, "white|slow|double", "a bonus on the level start panel",
                        &ShopAction<kBuyBonus>});

}  // namespace

void MenuDriver::Settle() {
  runtime_.RunSeconds(2.5);
  if (afterSettle) afterSettle();
}

// done() is asked before the first frame and again after the last one, so a condition that already
// holds costs no frame.
bool MenuDriver::StepUntil(double seconds, const std::function<bool()>& done) {
  const double until = engine::Time::timeAsDouble() + seconds;
  while (!done()) {
    if (engine::Time::timeAsDouble() > until) return false;
    runtime_.Step();
  }
  return true;
}

// Press and release get a frame each, so the game sees the button down and then up. True means the
// finger touched the widget's centre, not that the widget reacted; a widget that cannot be placed
// gets no input.
bool MenuDriver::Tap(const engine::Component* widget) {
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

// The first registration of a name wins. The key is a view of action.name, so that text must live
// as long as the registry; literals do.
bool RegisterMenuAction(const MenuAction& action) {
  return Registry().emplace(action.name, action).second;
}

bool RegisterMenuReport(const MenuReport& report) {
  Reports().push_back(report);
  return true;
}

const std::map<std::string_view, MenuAction>& MenuActions() {
  return Registry();
}
const std::vector<MenuReport>& MenuReports() {
  return Reports();
}

// Without a colon the whole text is the name and argument becomes empty. When null is returned
// argument is left as it was; otherwise it may point into action's text and is valid no longer
// than that.
const MenuAction* FindMenuAction(std::string_view action, std::string_view& argument) {
  const size_t colon = action.find(':');
  const auto it = Registry().find(action.substr(0, colon));
  if (it == Registry().end()) return nullptr;
  argument = colon == std::string_view::npos ? "" : action.substr(colon + 1);
  return &it->second;
}

bool IsMenuAction(std::string_view action) {
  return action == "advert-currency" || action == "advert-lives" || action == "advert-box" ||
         OfferNumber(action) > 0 ||
         (action.starts_with("buy-bonus:") && BonusKind(action.substr(10)) >= 0);
}

void DoMenuAction(engine::HeadlessRuntime& runtime, std::string_view action,
                  MenuActionResult& out) {
  MenuPlayer player(runtime, out);
  out.actions.push_back({std::string(action), player.Do(action)});
  out.currency = Menu::TotalCurrency;
  out.lives = Menu::TotalLives;
  out.adsCurrency = Menu::AdsCurrencyCount;
  out.adsLives = Menu::AdsLivesCount;
  out.adsBox = Menu::AdsRewardBoxCount;
  out.bonusStock = Menu::TotalBonusCount;
  // Bonuses already moved into a run are added back: 2 in stock and 1 used count as 3.
  for (int k = 0; k < 3; ++k) out.bonusStock[k] += LevelSettings::UsedBonusCount[k];
}

bool RunMenuActions(const std::vector<std::string>& actions, uint64_t seed, MenuActionResult& out,
                    std::string& error) {
  // The whole list is checked before the engine is reset, so a wrong last action does not leave
  // the earlier ones done.
  for (const std::string& a : actions) {
    if (!IsMenuAction(a)) {
      error = "unknown action '" + a +
              "' (advert-currency, advert-lives, advert-box, buy-lives:N, "
              "buy-bonus:white|slow|double)";
      return false;
    }
  }
  engine::ResetEngine(seed, engine::ResetKeeps::kServices);
  // Panel taps reach the widgets and the installed services report on the frames, as in the
  // window.
  engine::Services::RegisterFrameServices();
  RegisterScenes();
  engine::HeadlessRuntime runtime(seed);
  // Declared after the runtime and so destroyed before it: the scenes are torn down while the
  // runtime still exists, on every return from here on.
  struct Cleanup {
    ~Cleanup() { SceneManager::Reset(); }
  } cleanup;

  runtime.Boot(scenes::kBoot);
  for (int i = 0; i < 600 && ActiveScene() != scenes::kMenu; ++i) runtime.Step();
  if (ActiveScene() != scenes::kMenu) {
    error = "the menu did not open";
    return false;
  }
  // A fresh install leaves the map for the tutorial level at once.
  runtime.RunSeconds(0.5);
  if (ActiveScene() != scenes::kMenu) {
    error =
        "a fresh install opens the tutorial level first: play it (prismroll-sim play "
        "--level 1 --autopilot) before using the menu";
    return false;
  }

  // A refused press does not stop the list; it shows in that action's entry in out.
  for (const std::string& a : actions) DoMenuAction(runtime, a, out);
  return true;
}
