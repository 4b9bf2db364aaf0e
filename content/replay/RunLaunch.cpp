/*
 * Carries one set of launch values between three forms: the struct, a line of JSON text and the
 * game's static run state. FromText fills a local struct and hands it out only when every key has
 * read with the right type and the checked ranges hold; Apply then overwrites the statics. ToText
 * and FromText share nine key names, all of them required, so a key changed in one must change in
 * the other.
 */
#include "content/replay/RunLaunch.h"

#include <nlohmann/json.hpp>

#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Score.h"
#include "game/meta/Menu.h"
#include "game/meta/SceneIndex.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"

int RunLaunch::scene() const {
  return purpose == Score::kEndless ? scenes::kEndless : scenes::kTutorialLevel;
}

void RunLaunch::Apply() const {
  Score::CurrentLevel = levelNumber;
  Score::LevelPurpose = purpose;
  Score::RequiredScore = required;
  Moving::StartSpeed = speed;
  Game::UsedColors = colours;
  BallsZ::Distance = distance;
  // Level numbers 30, 40 and 50 turn this on, but not in an endless run: purpose kEndless with
  // level 40 gives false.
  LevelManager::isOnlyMooving =
      purpose != Score::kEndless && (levelNumber == 30 || levelNumber == 40 || levelNumber == 50);
  LevelManager::isOneColor = purpose == Score::kOneColour;
  Menu::TotalLives = lives;
  Score::FirstTry = storedCode;
  BonusPanel::InGameBonusCount = bonusStock;
  // These are statics that outlive a run, so without the clearing here and below a second run in
  // the same process would start with the first one's values.
  BonusPanel::activations = {};
  BonusPickup::pickedUp = {};
  Score::LastRecordedCode = 0;
}

std::string RunLaunch::ToText() const {
  const nlohmann::ordered_json j = {{"level_number", levelNumber},
                                    {"purpose", purpose},
                                    {"required", required},
                                    {"speed", speed},
                                    {"colors", colours},
                                    {"distance", distance},
                                    {"lives", lives},
                                    {"stored_code", storedCode},
                                    {"bonus_stock", bonusStock}};
  return j.dump();
}

std::optional<RunLaunch> RunLaunch::FromText(std::string_view text, std::string& error) {
  // With exceptions switched off, bad syntax yields a discarded value, which is not an object, so
  // it ends in the same error message as a missing key.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  RunLaunch l;
  try {
    if (!j.is_object()) throw std::invalid_argument("not an object");
    l.levelNumber = j.at("level_number").get<int>();
    l.purpose = j.at("purpose").get<int>();
    l.required = j.at("required").get<int>();
    l.speed = j.at("speed").get<float>();
    l.colours = j.at("colors").get<std::vector<int>>();
    l.distance = j.at("distance").get<float>();
    l.lives = j.at("lives").get<int>();
    l.storedCode = j.at("stored_code").get<int>();
    l.bonusStock = j.at("bonus_stock").get<std::array<int, 3>>();
  } catch (const std::exception& e) {
    error = std::string("the run's launch values do not read: ") + e.what();
    return std::nullopt;
  }
  // Exactly three colours, each from 0 to 5: {0, 1, 2} passes, {0, 1} and {0, 1, 6} do not.
  // Repeated colours are accepted.
  const bool coloursOk =
      l.colours.size() == 3 &&
      std::all_of(l.colours.begin(), l.colours.end(), [](int c) { return c >= 0 && c < 6; });
  if (l.purpose < 0 || l.purpose > Score::kEndless || !coloursOk || l.storedCode < 0 ||
      l.storedCode > 7) {
    error = "the run's launch values are out of range";
    return std::nullopt;
  }
  return l;
}
