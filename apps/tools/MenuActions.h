#pragma once
// Drives the menu the way a player does, through its buttons: watch an advert for currency, for
// a life or for the advert box, buy a lives offer of the shop, buy a bonus on the level start
// panel. The store and the advert network that are installed take the results.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "advert-currency", "advert-lives", "advert-box", "buy-lives:N" (the Nth lives offer, from 1)
// or "buy-bonus:white|slow|double".
bool IsMenuAction(std::string_view action);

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

namespace engine {
class HeadlessRuntime;
}

// One action on the menu that is open on this runtime, to its end; its entry in out.actions says
// whether its button could be pressed. The wallet fields of out are read afterwards.
void DoMenuAction(engine::HeadlessRuntime& runtime, std::string_view action, MenuActionResult& out);

// Starts the game, waits for the map and performs the actions in order, each to its end (an
// advert until its video has finished and the game runs again). False with a message when an
// action is unknown or the map is not reached: a fresh install plays its tutorial level first.
bool RunMenuActions(const std::vector<std::string>& actions, uint64_t seed, MenuActionResult& out,
                    std::string& error);
