#pragma once
// The map's reward boxes and the daily calendar's days (content/data/rewards.json), validated
// when loaded.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/meta/DailyRewardCalendar.h"

struct BoxDefinition {
  int RequiredLevel = 0;  // the box stands on the map just below this level
  int Slots = 3;          // rewards it gives, 1 to 4
};

struct RewardContent {
  std::vector<BoxDefinition> boxes;  // in map order
  std::vector<DayReward> days;       // the calendar's cycle
  bool showUnits = true;
};

// Throws ContentError naming the file, the path and the problem. Boxes must stand between the
// levels of a map of levelCount levels.
RewardContent ParseRewards(const std::string& file, const nlohmann::json& doc, int levelCount);
RewardContent LoadRewards(const std::string& file, int levelCount);

// The game's boxes and calendar, loaded from the content folder on first use.
const RewardContent& GameRewards();
// A box of the file stands above the map's last level: a ContentError naming it.
void CheckRewardsFit(const RewardContent& rewards, int levelCount);
std::string RewardsFile();
