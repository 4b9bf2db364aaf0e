#pragma once
// Drives the menu the way a player does, through its buttons. Every action prismroll-sim menu
// knows is registered here by name, each feature in a file of its own:
//
//   static const bool registered = RegisterMenuAction({"rate", "", "answers the prompt", &Rate});
//   static const bool reported = RegisterMenuReport({&Opened, &Report});
//
// An action gets the text after its name's colon ("buy-skin:3" gives "3"), runs to its end (an
// advert until its video has finished and the game runs again) and returns false with a message
// when it cannot be done. A report hears the menu open (before any action) and adds its fields
// to the output at the end. The store and the advert network that are installed take the
// results.
//
// This file's own actions are the shop's: watch an advert for currency, for a life or for the
// advert box, buy a lives offer, buy a bonus on the level start panel.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class HeadlessRuntime;
}  // namespace engine

struct MenuActionResult {
  struct Done {
    std::string action;
    bool pressed = false;  // its button was there and could be pressed
  };
  std::vector<Done> actions;
  int currency = 0;
  int lives = 0;
  int adsCurrency = 0, adsLives = 0, adsBox = 0;  // the day's advert allowance left
  std::array<int, 3> bonusStock{};                // white ball, slow-down, double score
  bool notice = false;                            // the adverts' not-ready notice was shown
};

// The menu that is open on a headless runtime, as the actions see it: frames to run, a finger to
// tap with, and the shop's results so far.
class MenuDriver {
 public:
  MenuDriver(engine::HeadlessRuntime& runtime, MenuActionResult& shop)
      : runtime_(runtime), shop_(shop) {}

  engine::HeadlessRuntime& runtime() { return runtime_; }
  MenuActionResult& shop() { return shop_; }

  // Lets what is moving finish: openings, flights, fades; then runs afterSettle.
  void Settle();
  // Steps until done() holds; false when it still does not after the game seconds given.
  bool StepUntil(double seconds, const std::function<bool()>& done);
  // A finger on the widget, through the UI event system, as a player taps it.
  bool Tap(const engine::Component* widget);

  // What the caller does after every settle (prismroll-sim menu lists the boxes that opened).
  std::function<void()> afterSettle;

 private:
  engine::HeadlessRuntime& runtime_;
  MenuActionResult& shop_;
};

struct MenuAction {
  std::string_view name;
  std::string_view argument;  // what follows the colon, as the usage shows it ("N"); may be empty
  std::string_view summary;
  bool (*run)(MenuDriver& menu, std::string_view argument, std::string& error);
};

struct MenuReport {
  void (*opened)();  // may be null
  void (*report)(nlohmann::ordered_json& out);
};

bool RegisterMenuAction(const MenuAction& action);
bool RegisterMenuReport(const MenuReport& report);
// Every registered action by name, and every report in the order registered.
const std::map<std::string_view, MenuAction>& MenuActions();
const std::vector<MenuReport>& MenuReports();
// The action an action text names ("buy-skin:3" names "buy-skin"), or null; argument gets the
// text after the colon.
const MenuAction* FindMenuAction(std::string_view action, std::string_view& argument);

// "advert-currency", "advert-lives", "advert-box", "buy-lives:N" (the Nth lives offer, from 1)
// or "buy-bonus:white|slow|double".
bool IsMenuAction(std::string_view action);

// One shop action on the menu that is open on this runtime, to its end; its entry in
// out.actions says whether its button could be pressed. The wallet fields of out are read
// afterwards.
void DoMenuAction(engine::HeadlessRuntime& runtime, std::string_view action, MenuActionResult& out);

// Starts the game, waits for the map and performs the shop actions in order, each to its end.
// False with a message when an action is unknown or the map is not reached: a fresh install
// plays its tutorial level first.
bool RunMenuActions(const std::vector<std::string>& actions, uint64_t seed, MenuActionResult& out,
                    std::string& error);
