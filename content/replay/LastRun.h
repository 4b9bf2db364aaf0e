#pragma once
// What the last run of a session came to, read after every frame while a run is on: the goal
// kind, the score, the goal's counter, the stars and the result ("won", "died" or
// "unfinished").

#include <nlohmann/json.hpp>
#include <string>

class LastRun {
 public:
  void AfterFrame();
  // {goal, score, counter, stars, result}, or null when the session had no run.
  nlohmann::ordered_json Report() const;

  // The goal's counter now: the streak, the same-colour count, the seconds left, or the score.
  static int Counter();

 private:
  bool seen_ = false;
  int goal_ = 0, score_ = 0, counter_ = 0, stars_ = 0;
  std::string result_;
};
