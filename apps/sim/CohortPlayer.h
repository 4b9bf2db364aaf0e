#pragma once
// One simulated player of a cohort: days of two or three sessions at the player's local times,
// on a store of its own. Each session boots the game: it plays the tutorial on a fresh install,
// visits the menu (claims the day, opens every box it may, watches adverts as far as the
// player likes them, buys lives when out and the cheapest skin it can afford, buys a bonus for
// a level failed three times), plays the frontier level until its attempts are spent, and once
// a day rides the endless run. Everything goes through the game's own buttons and services.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Clock.h"

struct PlayerPlan {
  int index = 0;  // within the cohort, from 0
  double skill = 0.75;
  uint64_t seed = 0;
  int days = 7;
  engine::LocalDateTime start;  // midnight of the first day, the player's local time
};

// The player's days and levels, as cohort.json keeps them:
//   {player, skill, seed, advert_taste, days: [{day, frontier, stars, crowns, currency, lives,
//    sessions, sessions_blocked, blocked_at, adverts, boxes, skins, endless_best,
//    currency_flows: {sources, sinks}, lives_flows: {sources, sinks}}],
//    levels: [{level, plays, passed, three_stars}]}
// False with a message when the game could not be played (a content error, a store that
// cannot be opened).
bool SimulatePlayer(const PlayerPlan& plan, const std::filesystem::path& dataDir,
                    nlohmann::ordered_json& out, std::string& error);

// The player's plan within a cohort: skills spread evenly from low to high over the players,
// a seed of its own from the cohort's.
PlayerPlan PlanPlayer(int index, int players, double skillLow, double skillHigh, uint64_t seed,
                      int days);
