// What prismroll-sim run does about the goal, the death panel and the bonuses, and what it
// reports of them: the goal kind and counter, the stars, how the run ended, the star code the
// result records, the currency picked up, the bonuses picked up and used, and the revives.

#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

struct RunGoalOptions {
  enum class Revive { kLives, kAdvert, kNever };
  Revive revive = Revive::kAdvert;
  std::array<bool, 3> bonuses{};  // white, slow, double: started whenever one is at hand
  std::array<int, 3> bonusStock{};
  int lives = 3;
  int storedCode = 0;  // the level's star code before the run

  // Reads one option at args[i] (advancing i past its value); false when it is not one of
  // these. A bad value sets error.
  bool Parse(const std::vector<std::string_view>& args, size_t& i, std::string& error);
  static const char* Help();
};

class RunGoals {
 public:
  explicit RunGoals(const RunGoalOptions& options) : options_(options) {}

  // After every frame: answers the death panel, starts bonuses. True once the result panel is
  // up, which ends the run.
  bool AfterFrame();
  void Report(nlohmann::json& out) const;

 private:
  RunGoalOptions options_;
  double panelSince_ = -1;
  int livesRevives_ = 0;
  int advertRevives_ = 0;
  bool ended_ = false;
  bool endedAfterDeath_ = false;
};
