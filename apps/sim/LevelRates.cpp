/*
 * Tallies plays one at a time as plain counts, from which the rates and means are worked out only
 * when reported.
 */
#include "apps/sim/LevelRates.h"

#include "game/meta/LevelSettings.h"

void LevelRates::Add(int starCode, double playSeconds) {
  const int won = LevelSettings::StarsOf(starCode);
  ++plays;
  passed += won >= 1 ? 1 : 0;
  threeStars += won == 3 ? 1 : 0;
  crowns += LevelSettings::CrownOf(starCode) ? 1 : 0;
  stars += won;
  seconds += playSeconds;
}

// The first level has nothing to drop from, so it is not a spike.
bool LevelRates::IsSpikeAfter(const LevelRates* before) const {
  // A small margin keeps a drop of exactly a quarter a spike despite rounding.
  return before && before->passRate() - passRate() >= kSpike - 1e-9;
}

void LevelRates::Report(nlohmann::ordered_json& out, const LevelRates* before) const {
  // Without plays the divisor becomes 1, so both means are 0 rather than 0 / 0.
  const double n = plays ? plays : 1;
  out["plays"] = plays;
  out["pass_rate"] = passRate();
  out["three_star_rate"] = threeStarRate();
  out["crown_rate"] = crownRate();
  out["mean_stars"] = stars / n;
  out["mean_seconds"] = seconds / n;
  out["spike"] = IsSpikeAfter(before);
  out["wall"] = IsWall();
}
