#pragma once
// A level's difficulty as plays show it: of the plays, the share passed (at least one star),
// the share with all three stars and the share that won the crown (stars on the level's first
// result), read from the star codes the plays stored. Beside the level before it, a pass rate
// kSpike or more lower is a spike; below kWall it is a wall.

#include <nlohmann/json.hpp>

struct LevelRates {
  static constexpr double kSpike = 0.25;
  static constexpr double kWall = 0.05;

  int plays = 0, passed = 0, threeStars = 0, crowns = 0, stars = 0;
  double seconds = 0;

  // One play's stored star code and its game time.
  void Add(int starCode, double playSeconds);
  double passRate() const { return plays ? static_cast<double>(passed) / plays : 0; }
  double threeStarRate() const { return plays ? static_cast<double>(threeStars) / plays : 0; }
  double crownRate() const { return plays ? static_cast<double>(crowns) / plays : 0; }

  // The marks against the level before (null for the first level).
  bool IsSpikeAfter(const LevelRates* before) const;
  bool IsWall() const { return passRate() < kWall; }

  // {plays, pass_rate, three_star_rate, crown_rate, mean_stars, mean_seconds, spike, wall}
  void Report(nlohmann::ordered_json& out, const LevelRates* before) const;
};
