#pragma once
// One launch of the game to the menu on the store and services the caller installed, for a
// simulated player who decides as they go: `next` is asked for each action in turn, with the
// reason the last one was refused (empty when it was done), until it returns nothing. The
// actions are prismroll-sim menu's, pressed through the menu's own buttons.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using NextMenuAction = std::function<std::optional<std::string>(const std::string& refused)>;

// False with a message when the menu is not reached (a fresh install plays the tutorial first);
// report is what prismroll-sim menu prints at the end.
bool VisitMenu(uint64_t seed, const NextMenuAction& next, nlohmann::ordered_json& report,
               std::string& error);
