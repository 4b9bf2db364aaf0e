/*
 * Carries a run's launch values between a recording and the game's shared state. ToJson writes
 * them, FromJson reads them back under the same keys and checks them against the LaunchRange
 * constants, and Apply copies them into the static fields the game reads. Take and TakeThree do
 * the checking and word the error from the range itself.
 */
#include "content/replay/RunLaunch.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Score.h"
#include "game/meta/Menu.h"
#include "game/meta/SceneIndex.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"

namespace {

// %g drops trailing zeros and keeps six significant digits, so limits read as "0.01" and "100".
std::string Shortest(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The value under key as a number in the range; false with the option's message.
bool Take(const nlohmann::json& j, const char* key, const LaunchRange& range, double& out,
          std::string& error) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) {
    error = std::string(range.option) + " needs " + range.Expected() + ", and the recording has " +
            (it == j.end() ? std::string("none") : "\"" + engine::JsonText(*it) + "\"");
    return false;
  }
  out = it->get<double>();
  if (!range.Holds(out)) {
    error = std::string(range.option) + " needs " + range.Expected() + ", not \"" + Shortest(out) +
            "\"";
    return false;
  }
  return true;
}

// Three whole numbers in the range under key; false with the option's message.
template <class List>
bool TakeThree(const nlohmann::json& j, const char* key, const LaunchRange& range,
               const char* expected, List& out, std::string& error) {
  const auto it = j.find(key);
  // The size is checked before the elements are touched, and the loop stops at the first bad one.
  bool good = it != j.end() && it->is_array() && it->size() == 3;
  for (size_t i = 0; good && i < 3; ++i)
    good = (*it)[i].is_number() && range.Holds((*it)[i].get<double>());
  if (!good) {
    error = std::string(range.option) + " needs " + expected + ", not \"" +
            (it == j.end() ? std::string() : engine::JsonText(*it)) + "\"";
    return false;
  }
  // Round brackets make three elements; with braces a vector of int would hold the single value 3.
  out = List(3);
  for (size_t i = 0; i < 3; ++i) out[i] = (*it)[i].get<int>();
  return true;
}

}  // namespace

std::string LaunchRange::Expected() const {
  if (whole)
    return "an integer from " + std::to_string(static_cast<long long>(min)) + " to " +
           std::to_string(static_cast<long long>(max));
  return "a number from " + Shortest(min) + " to " + Shortest(max);
}

bool LaunchRange::Holds(double v) const {
  // A fractional value keeps as a float, which may fall a hair outside a decimal limit.
  const auto f = [this](double x) {
    // Value and limits are rounded alike: 0.01 kept as a float reads back as about 0.0099999998,
    // which would fail against the exact 0.01.
    return whole ? x : static_cast<double>(static_cast<float>(x));
  };
  // NaN and infinities are refused first; a whole range also refuses fractions such as 2.5.
  return std::isfinite(v) && f(v) >= f(min) && f(v) <= f(max) && (!whole || v == std::floor(v));
}

int RunLaunch::scene() const {
  return purpose == Score::kEndless ? scenes::kEndless : scenes::kTutorialLevel;
}

// Overwrites static state, so it has to run before the run reads it. The activations, pickups and
// last recorded code are reset as well, or an earlier run's would carry over.
void RunLaunch::Apply() const {
  Score::CurrentLevel = levelNumber;
  Score::LevelPurpose = purpose;
  Score::RequiredScore = required;
  Moving::StartSpeed = speed;
  Game::UsedColors = colors;
  BallsZ::Distance = distance;
  // Levels 30, 40 and 50 use the only-moving track unless the goal is endless.
  LevelManager::isOnlyMooving =
      purpose != Score::kEndless && (levelNumber == 30 || levelNumber == 40 || levelNumber == 50);
  LevelManager::isOneColor = purpose == Score::kOneColor;
  Menu::TotalLives = lives;
  Score::FirstTry = storedCode;
  BonusPanel::InGameBonusCount = bonusStock;
  BonusPanel::activations = {};
  BonusPickup::pickedUp = {};
  Score::LastRecordedCode = 0;
}

nlohmann::json RunLaunch::ToJson() const {
  return {{"level_number", levelNumber},
          {"purpose", purpose},
          {"required", required},
          {"speed", speed},
          {"colors", colors},
          {"distance", distance},
          {"lives", lives},
          {"stored_code", storedCode},
          {"bonus_stock", bonusStock}};
}

// The checks are chained with ||, so the first bad value ends the reading and error holds its
// message alone.
std::optional<RunLaunch> RunLaunch::FromJson(const nlohmann::json& j, std::string& error) {
  if (!j.is_object()) {
    error = "the run's launch values are not an object";
    return std::nullopt;
  }
  RunLaunch l;
  double level = 0, purpose = 0, required = 0, speed = 0, distance = 0, lives = 0, code = 0;
  std::vector<int> stock;
  if (!Take(j, "level_number", kLevelNumber, level, error) ||
      !Take(j, "purpose", kPurpose, purpose, error) ||
      !Take(j, "required", kRequired, required, error) || !Take(j, "speed", kSpeed, speed, error) ||
      !TakeThree(j, "colors", kColor, kColorsExpected, l.colors, error) ||
      !Take(j, "distance", kDistance, distance, error) || !Take(j, "lives", kLives, lives, error) ||
      !Take(j, "stored_code", kStoredCode, code, error) ||
      !TakeThree(j, "bonus_stock", kBonusStock, kBonusStockExpected, stock, error))
    return std::nullopt;
  // The casts come after every range check has passed: whole values lose nothing, and the largest
  // limit, 1000000000, fits a 32-bit int.
  l.levelNumber = static_cast<int>(level);
  l.purpose = static_cast<int>(purpose);
  l.required = static_cast<int>(required);
  l.speed = static_cast<float>(speed);
  l.distance = static_cast<float>(distance);
  l.lives = static_cast<int>(lives);
  l.storedCode = static_cast<int>(code);
  // TakeThree builds a sized list, which std::array can't be made from, hence the vector and this
  // copy.
  for (size_t i = 0; i < 3; ++i) l.bonusStock[i] = stock[i];
  return l;
}
