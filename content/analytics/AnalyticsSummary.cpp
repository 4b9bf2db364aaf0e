/*
 * Folds log lines and wallet changes into running counters, then renders those counters as JSON or
 * as text. Read sorts each line into blank, event, activation or damaged; Add books an event under
 * its name and its day, and hands it to AddRun for the level tallies. ReadMoney writes into the
 * same day records, so a day can exist for money alone. The run state carries over from line to
 * line and from one Read to the next, so logs must be fed oldest first. Json and Table change
 * nothing, and Table takes several of its sections from Json so that the two agree.
 */
#include "content/analytics/AnalyticsSummary.h"

#include <cstdio>
#include <sstream>

#include "engine/core/JsonText.h"
#include "game/gameplay/Score.h"
#include "game/services/AnalyticsEvents.h"

namespace {

// In the order a new player meets them.
constexpr const char* kTutorialFunnel[] = {events::kTutorialStarted, events::kTutorialStage1,
                                           events::kTutorialComplete, events::kTutorialWorks};
// Pairs the key shown in the summary with the event name looked for in the log.
struct Named {
  const char* kind;
  const char* event;
};
// Adding a row here is enough for an event to reach the daily advert count and both outputs.
constexpr Named kAdvertRewards[] = {{"revive", events::kRevivedForAds},
                                    {"lives", events::kLivesBought},
                                    {"currency", events::kCurrencyBought},
                                    {"reward_box", events::kAdsRewardBox},
                                    {"double_daily_reward", events::kDoubleDailyReward}};
// The kind is also the key under which Add stores the measured rates and Json looks them up.
constexpr Named kProbeDecisions[] = {{"high_quality_glow_off", events::kLowFpsForHqGlow},
                                     {"low_quality_video", events::kLowFpsForHqVideo},
                                     {"glow_off", events::kLowFpsForGlow}};

// Uses find rather than operator[], so asking for an event that did not occur gives 0 and adds no
// entry.
int Count(const std::map<std::string, int>& events, const char* name) {
  const auto it = events.find(name);
  return it == events.end() ? 0 : it->second;
}

}  // namespace

namespace {

// The local date a round-trip time text begins with, or "unknown".
std::string DateOf(const std::string& time) {
  // Only the length and the two dashes are checked, not the digits. An empty text fails the length
  // test first, so the indexing stays in range.
  return time.size() >= 10 && time[4] == '-' && time[7] == '-' ? time.substr(0, 10) : "unknown";
}

// "daily:3" and "box:map:2" read as "daily" and "box:map"; "advert:currency" stays.
std::string SourceName(const std::string& source) {
  // For "box:map:2" the last colon is at 7 and the tail "2" is all digits, so the first 7
  // characters stay. A name with no colon, or with nothing after it, comes back whole.
  const size_t colon = source.rfind(':');
  if (colon == std::string::npos || colon + 1 == source.size()) return source;
  // One character that is not a digit makes the tail part of the name, as in "advert:currency".
  for (size_t i = colon + 1; i < source.size(); ++i)
    if (source[i] < '0' || source[i] > '9') return source;
  return source.substr(0, colon);
}

}  // namespace

// Blank lines are counted before they are skipped, so the numbers kept in damaged_ match the log's
// own lines, starting from 1.
void AnalyticsSummary::Read(std::istream& log) {
  std::string text;
  while (std::getline(log, text)) {
    ++lines_;
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions off, a malformed line yields a discarded value, which is not an object and
    // so ends up in damaged_.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    const bool event = line.is_object() && line.value("type", "") == "event" &&
                       line.contains("name") && line["name"].is_string() &&
                       (!line.contains("parameters") || line["parameters"].is_object());
    if (event)
      Add(line);
    else if (line.is_object() && line.value("type", "") == "activate") {
      ++activations_;
      runLevel_ = 0;  // a new launch: no run goes on across it
    } else
      damaged_.push_back(lines_);
  }
}

// Follows the run in progress from its start event, so that a repeated completion can be told from
// a new one. Start 5, complete 5, complete 5 gives one start and one completion; another start of
// 5 clears the flag and lets the next completion count.
void AnalyticsSummary::AddRun(const std::string& name, int level, int purpose, Day& day) {
  if (name == events::kLevelStarted) {
    // Level 0 in a start event is taken as the endless run too, whatever its purpose.
    runLevel_ = purpose == Score::kEndless || level == 0 ? kEndless : level;
    runCompleted_ = false;
    ++(runLevel_ == kEndless ? endless_ : levels_[level]).started;
    ++day.started;
  } else if (name == events::kCompleteLevel) {
    // The rules may complete a level again in the same run: the first counts.
    if (runLevel_ == level && runCompleted_) return;
    // A completion whose level is not the running one, as after an activation or in a log without
    // starts, is still counted but does not mark the run.
    if (runLevel_ == level) runCompleted_ = true;
    ++levels_[level].completed;
    ++day.completed;
  } else if (name == events::kDeath) {
    // The endless run reports no level of its own (0) in its deaths.
    const bool endless = level == 0;
    ++(endless ? endless_ : levels_[level]).failed;
    ++day.deaths;
  }
}

// Expects a line that Read has already checked: a string name, and parameters that are an object
// if present.
void AnalyticsSummary::Add(const nlohmann::json& line) {
  const std::string name = line["name"];
  ++events_[name];
  const nlohmann::json parameters = line.value("parameters", nlohmann::json::object());
  auto number = [&](const char* key) -> std::optional<double> {
    const auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
  };
  // A missing or non-numeric parameter becomes 0, which AddRun reads as the endless run in starts
  // and deaths.
  auto level = [&](const char* key) { return static_cast<int>(number(key).value_or(0)); };
  const nlohmann::json time = line.value("time", nlohmann::json());
  const std::string date = DateOf(time.is_string() ? time.get<std::string>() : "");
  Day& day = days_[date];
  ++day.events;
  // Starts and completions carry their level under a different key from the other events.
  const int about = name == events::kLevelStarted || name == events::kCompleteLevel
                        ? level(events::kLevelNumber)
                        : level(events::kLevel);
  AddRun(name, about, level(events::kPurpose), day);
  for (const Named& r : kAdvertRewards)
    if (name == r.event) ++day.adverts;
  if (name == events::kDailyReward) ++day.dailyRewards;
  if (name == events::kRevivedForLives) {
    ++revivesByLives_;
    livesSpent_ += level(events::kRevivedCost);
  }
  if (name == events::kDailyReward) ++dailyRewards_[level(events::kDay)];
  // A probe event without a rate is recorded as 0, so the list's length still tells how often the
  // decision was made.
  for (const Named& d : kProbeDecisions)
    if (name == d.event) lowFrameRates_[d.kind].push_back(number(events::kFps).value_or(0));
}

// Sinks hold positive totals: a change of -30 from "box:map:2" adds 30 to the sink "box:map". A
// change of 0 touches neither map.
void AnalyticsSummary::Flows::Add(const MoneyChange& change) {
  if (change.amount > 0) sources[SourceName(change.source)] += change.amount;
  if (change.amount < 0) sinks[SourceName(change.source)] -= change.amount;
}

nlohmann::ordered_json AnalyticsSummary::Flows::Json() const {
  return {{"sources", sources}, {"sinks", sinks}};
}

// Both purses appear even when nothing moved, with empty sources and sinks, so a reader of the
// JSON can rely on the keys.
nlohmann::ordered_json AnalyticsSummary::MoneyJson(const Money& money) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const char* purse : {"currency", "lives"}) {
    const auto it = money.find(purse);
    out[purse] = it == money.end() ? Flows{}.Json() : it->second.Json();
  }
  return out;
}

void AnalyticsSummary::ReadMoney(const std::vector<MoneyChange>& changes) {
  // Set even for an empty list, so a ledger with no changes still yields a money section.
  haveMoney_ = true;
  for (const MoneyChange& change : changes) {
    // The row standing for the rows the ledger no longer holds moves nothing.
    if (change.source == "opening") continue;
    money_[change.purse].Add(change);
    days_[DateOf(change.time)].money[change.purse].Add(change);
  }
}

nlohmann::ordered_json AnalyticsSummary::Json() const {
  using json = nlohmann::ordered_json;
  json out;
  out["lines"] = lines_;
  out["activations"] = activations_;
  json events = json::object();
  for (const auto& [name, n] : events_) events[name] = n;
  out["events"] = std::move(events);
  json levels = json::array();
  // The map is ordered by level number, so the rows come out ascending; the endless run is written
  // separately below.
  for (const auto& [number, l] : levels_)
    levels.push_back({{"level", number},
                      {"started", l.started},
                      {"completed", l.completed},
                      {"failed", l.failed}});
  out["levels"] = std::move(levels);
  out["endless"] = {{"started", endless_.started}, {"deaths", endless_.failed}};
  json days = json::array();
  for (const auto& [date, d] : days_)
    days.push_back({{"date", date},
                    {"events", d.events},
                    {"started", d.started},
                    {"completed", d.completed},
                    {"deaths", d.deaths},
                    {"daily_rewards", d.dailyRewards},
                    {"advert_rewards", d.adverts}});
  if (haveMoney_) {
    out["money"] = MoneyJson(money_);
    // The dates in the array were just taken from days_, so at() finds each one. This must run
    // before the array is moved into the output.
    for (auto& day : days) day["money"] = MoneyJson(days_.at(day["date"].get<std::string>()).money);
  }
  out["days"] = std::move(days);
  json funnel = json::array();
  for (const char* stage : kTutorialFunnel)
    funnel.push_back({{"stage", stage}, {"count", Count(events_, stage)}});
  out["tutorial_funnel"] = std::move(funnel);
  out["revives"] = {{"lives", revivesByLives_},
                    {"lives_spent", livesSpent_},
                    {"advert", Count(events_, events::kRevivedForAds)}};
  json rewards = json::object();
  for (const Named& r : kAdvertRewards) rewards[r.kind] = Count(events_, r.event);
  out["advert_rewards"] = std::move(rewards);
  json daily = json::object();
  // The total is summed from the per-day counts, so the two cannot disagree.
  int claimed = 0;
  for (const auto& [day, n] : dailyRewards_) {
    daily[std::to_string(day)] = n;
    claimed += n;
  }
  out["daily_rewards"] = {{"claimed", claimed}, {"by_day", std::move(daily)}};
  json probe = json::object();
  // A decision that was never taken gets an empty list instead of a missing key.
  for (const Named& d : kProbeDecisions) {
    const auto it = lowFrameRates_.find(d.kind);
    probe[d.kind] = it == lowFrameRates_.end() ? std::vector<double>{} : it->second;
  }
  out["frame_rate_probe"] = std::move(probe);
  out["damaged_lines"] = damaged_;
  return out;
}

std::string AnalyticsSummary::Table() const {
  const nlohmann::ordered_json j = Json();
  std::ostringstream out;
  char row[160];
  auto line = [&](const std::string& label, const std::string& value) {
    std::snprintf(row, sizeof row, "  %-28s %s\n", label.c_str(), value.c_str());
    out << row;
  };
  out << "Analytics log: " << lines_ << " lines, " << activations_ << " activations\n\nEvents\n";
  for (const auto& [name, n] : events_) line(name, std::to_string(n));
  out << "\nLevels\n";
  std::snprintf(row, sizeof row, "  %5s %8s %10s %7s %11s\n", "level", "started", "completed",
                "failed", "completion");
  out << row;
  for (const auto& [number, l] : levels_) {
    // Of the runs started; a log from before runs reported their start counts results only.
    const int tries = l.started > 0 ? l.started : l.completed + l.failed;
    // With 8 started and 6 completed this shows 75%; with no starts, 3 completed and 1 failed also
    // give 75%. A level with no tries shows 0 instead of dividing by zero.
    std::snprintf(row, sizeof row, "  %5d %8d %10d %7d %10.0f%%\n", number, l.started, l.completed,
                  l.failed, tries ? 100.0 * l.completed / tries : 0.0);
    out << row;
  }
  // Endless deaths go in the failed column, and the dash stands where a completion count would
  // have no meaning.
  std::snprintf(row, sizeof row, "  %5s %8d %10s %7d\n", "end.", endless_.started, "-",
                endless_.failed);
  out << row << "\nDays\n";
  std::snprintf(row, sizeof row, "  %-10s %7s %8s %10s %7s %6s %8s\n", "date", "events", "started",
                "completed", "deaths", "daily", "adverts");
  out << row;
  for (const auto& [date, d] : days_) {
    std::snprintf(row, sizeof row, "  %-10s %7d %8d %10d %7d %6d %8d\n", date.c_str(), d.events,
                  d.started, d.completed, d.deaths, d.dailyRewards, d.adverts);
    out << row;
  }
  if (haveMoney_) {
    out << "\nMoney (from the wallet's ledger)\n";
    // Only purses that had a change are listed here, unlike the JSON, which names both regardless.
    for (const auto& [purse, flows] : money_) {
      for (const auto& [name, n] : flows.sources) line(purse + " + " + name, std::to_string(n));
      for (const auto& [name, n] : flows.sinks) line(purse + " - " + name, std::to_string(n));
    }
  }
  out << "\nTutorial funnel\n";
  for (const auto& s : j["tutorial_funnel"])
    line(s["stage"].get<std::string>(), std::to_string(s["count"].get<int>()));
  out << "\nRevives\n";
  for (const auto& [k, v] : j["revives"].items()) line(k, engine::JsonText(v));
  out << "\nAdvert rewards\n";
  for (const auto& [k, v] : j["advert_rewards"].items()) line(k, engine::JsonText(v));
  out << "\nDaily rewards\n";
  line("claimed", engine::JsonText(j["daily_rewards"]["claimed"]));
  for (const auto& [k, v] : j["daily_rewards"]["by_day"].items())
    line("day " + k, engine::JsonText(v));
  out << "\nFrame-rate probe (frames per second measured)\n";
  for (const auto& [k, v] : j["frame_rate_probe"].items()) line(k, engine::JsonText(v));
  out << "\nDamaged lines: " << (damaged_.empty() ? "none" : engine::JsonText(j["damaged_lines"]))
      << "\n";
  return out.str();
}
