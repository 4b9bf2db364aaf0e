/*
 * Reads the reward boxes and calendar days and checks them in two stages. ParseRewards checks each
 * field, the order of the boxes and the day amounts against DailyRewardCalendar. GameRewards loads
 * without knowing the map's size, so it passes a wide limit, and CheckRewardsFit later compares
 * the boxes with the real level count.
 */
#include "content/data/Rewards.h"

#include <nlohmann/json.hpp>

#include "content/loader/ContentDirectory.h"
#include "content/loader/JsonReader.h"

namespace {

constexpr int kMaxSlots = 4;
constexpr size_t kMaxDays = 31;
// Matches the highest LevelValue that the level parser accepts.
constexpr int kMaxLevel = 100000;

}  // namespace

RewardContent ParseRewards(const std::string& file, const nlohmann::json& doc, int levelCount) {
  const JsonReader root(file, doc);
  root.AllowOnly({"boxes", "calendar"});
  RewardContent out;

  const JsonReader boxes = root.Field("boxes");
  const size_t boxCount = boxes.ArraySize();
  // Starting at 1 lets the first box stand at level 2. After a box at 5, another at 5 or 4 is
  // refused and 6 is accepted.
  int previous = 1;
  for (size_t i = 0; i < boxCount; ++i) {
    const JsonReader in = boxes.Element(i);
    in.AllowOnly({"RequiredLevel", "Slots"});
    BoxDefinition box;
    const JsonReader required = in.Field("RequiredLevel");
    // A box stands below its level, so level 1 has none and the last level's box is the map's
    // top; two boxes never share a place.
    box.RequiredLevel = required.Int(2, std::max(2, levelCount));
    if (box.RequiredLevel <= previous)
      required.Fail("boxes must be listed by rising level, one per level at most");
    previous = box.RequiredLevel;
    box.Slots = in.Field("Slots").Int(1, kMaxSlots);
    out.boxes.push_back(box);
  }

  const JsonReader calendar = root.Field("calendar");
  calendar.AllowOnly({"ShowUnits", "days"});
  out.showUnits = calendar.BoolOr("ShowUnits", true);
  const JsonReader days = calendar.Field("days");
  const size_t dayCount = days.ArraySize();
  // The message spells out kMaxDays, so the two must change together.
  if (dayCount == 0 || dayCount > kMaxDays) days.Fail("expected 1 to 31 days");
  for (size_t i = 0; i < dayCount; ++i) {
    const JsonReader in = days.Element(i);
    in.AllowOnly({"Amount", "Unit", "Picture"});
    DayReward day;
    const JsonReader amount = in.Field("Amount");
    day.amount = amount.Int(0, 1000000);
    // The calendar pays by day number; a list that showed other amounts would promise what no
    // claim pays.
    const int day1 = static_cast<int>(i) + 1;
    // DayAmount counts days from 1, so the element at index 0 is compared with day 1. Changing the
    // calendar's amounts means changing the file as well, or loading fails.
    if (day.amount != DailyRewardCalendar::DayAmount(day1))
      amount.Fail("day " + std::to_string(day1) + " pays " +
                  std::to_string(DailyRewardCalendar::DayAmount(day1)) + ", not " +
                  std::to_string(day.amount));
    day.unit = in.Field("Unit").String();
    if (day.unit.empty()) in.Field("Unit").Fail("expected the words a player reads");
    // Unlike Unit, an empty Picture is accepted.
    day.picture = in.Field("Picture").String();
    out.days.push_back(day);
  }
  return out;
}

RewardContent LoadRewards(const std::string& file, int levelCount) {
  return ParseRewards(file, JsonReader::ParseFile(file), levelCount);
}

std::string RewardsFile() {
  return ContentDataDir() + "/rewards.json";
}

const RewardContent& GameRewards() {
  static const RewardContent rewards = LoadRewards(RewardsFile(), kMaxLevel);
  return rewards;
}

// Boxes rise by level, so the first one reported is the lowest that doesn't fit: with 30 levels, a
// box at 30 passes and one at 31 throws. The error names RewardsFile(), whatever source the
// rewards came from.
void CheckRewardsFit(const RewardContent& rewards, int levelCount) {
  for (size_t i = 0; i < rewards.boxes.size(); ++i)
    if (rewards.boxes[i].RequiredLevel > levelCount)
      throw ContentError(RewardsFile(), "/boxes/" + std::to_string(i) + "/RequiredLevel",
                         "level " + std::to_string(rewards.boxes[i].RequiredLevel) +
                             " is not on the map (levels 1 to " + std::to_string(levelCount) + ")");
}
