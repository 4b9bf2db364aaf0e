#pragma once
// A summary of the analytics log (events.jsonl, one JSON object a line, as LocalAnalytics
// writes it) for the people who tune the game: how often each event came, the levels started,
// completed and failed (a difficulty curve from real play), the tutorial funnel, the revives,
// the advert rewards, the daily rewards and the frame-rate probe's decisions, and the same
// counts day by day from the events' local times. The endless run has a row of its own; a level
// completed twice in one run (a timer level's star lost and won again) counts once. A line that
// does not read as an event is skipped and its number kept. Given the wallet's changes (the
// store's ledger), it also tells where currency and lives came from and went, in all and by day.

#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AnalyticsSummary {
 public:
  // One change of a purse, as the wallet's ledger keeps it.
  struct MoneyChange {
    std::string time;    // the game clock's round-trip text
    std::string purse;   // "currency" or "lives"
    int amount = 0;      // negative when taken
    std::string source;  // where it came from or went: "daily:3", "box:map:2", ...
  };

  // Adds the log's lines.
  void Read(std::istream& log);
  // Adds the wallet's changes: money by source (what paid in) and sink (what took out).
  void ReadMoney(const std::vector<MoneyChange>& changes);

  // The summary as one JSON object.
  nlohmann::ordered_json Json() const;
  // The same, as aligned text for a person.
  std::string Table() const;

 private:
  struct Level {
    int started = 0, completed = 0, failed = 0;
  };
  // Amounts by source name, the trailing number dropped ("daily:3" is "daily").
  struct Flows {
    std::map<std::string, long long> sources, sinks;
    void Add(const MoneyChange& change);
    nlohmann::ordered_json Json() const;
  };
  using Money = std::map<std::string, Flows>;  // by purse
  struct Day {
    int events = 0, started = 0, completed = 0, deaths = 0, dailyRewards = 0, adverts = 0;
    Money money;
  };
  static nlohmann::ordered_json MoneyJson(const Money& money);
  void Add(const nlohmann::json& line);
  // The level the event is about, or kEndless for the endless run.
  void AddRun(const std::string& name, int level, int purpose, Day& day);

  static constexpr int kEndless = -1;

  int lines_ = 0;
  int activations_ = 0;
  std::map<std::string, int> events_;
  std::map<int, Level> levels_;
  Level endless_;
  std::map<std::string, Day> days_;  // by local date, as the events' times write it
  // The run in progress: its level (kEndless, or 0 before any start) and whether it completed.
  int runLevel_ = 0;
  bool runCompleted_ = false;
  int revivesByLives_ = 0, livesSpent_ = 0;
  std::map<int, int> dailyRewards_;                           // by day
  std::map<std::string, std::vector<double>> lowFrameRates_;  // by decision: the measured rates
  std::vector<int> damaged_;
  bool haveMoney_ = false;
  Money money_;
};
