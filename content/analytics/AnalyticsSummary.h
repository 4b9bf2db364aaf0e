#pragma once
// A summary of the analytics log (events.jsonl, one JSON object a line, as LocalAnalytics
// writes it) for the people who tune the game: how often each event came, the levels started,
// completed and failed (a difficulty curve from real play), the tutorial funnel, the revives,
// the advert rewards, the daily rewards and the frame-rate probe's decisions. A line that does
// not read as an event is skipped and its number kept.

#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AnalyticsSummary {
 public:
  // Adds the log's lines.
  void Read(std::istream& log);

  // The summary as one JSON object.
  nlohmann::ordered_json Json() const;
  // The same, as aligned text for a person.
  std::string Table() const;

 private:
  struct Level {
    int started = 0, completed = 0, failed = 0;
  };
  void Add(const nlohmann::json& line);

  int lines_ = 0;
  int activations_ = 0;
  std::map<std::string, int> events_;
  std::map<int, Level> levels_;
  int revivesByLives_ = 0, livesSpent_ = 0;
  std::map<int, int> dailyRewards_;                           // by day
  std::map<std::string, std::vector<double>> lowFrameRates_;  // by decision: the measured rates
  std::vector<int> damaged_;
};
