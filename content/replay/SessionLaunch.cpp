/*
 * Turns a session's launch values into JSON text and back, and sets them on the game again.
 * Current reads the static Player::Pcollor and ToText writes the text. FromText stops at the first
 * value it refuses, and Apply puts an accepted result back into the same static.
 */
#include "content/replay/SessionLaunch.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "game/core/Player.h"

namespace {

// The position is the value of Player::Pcollor in both directions: 2 is written as "blue" and
// "blue" reads back as 2, so reordering would change what recorded text means.
constexpr const char* kColorNames[] = {"red", "yellow", "blue", "white", "green", "purple"};
constexpr const char* kColorsExpected = "red, yellow, blue, white, green or purple";

std::string Shown(const nlohmann::json& j) {
  return engine::JsonText(j);
}

}  // namespace

SessionLaunch SessionLaunch::Current(std::optional<RunLaunch> run, std::string glow) {
  SessionLaunch l;
  l.run = std::move(run);
  l.ballColor = Player::Pcollor;
  l.glow = std::move(glow);
  return l;
}

void SessionLaunch::Apply() const {
  if (run) run->Apply();
  Player::Pcollor = ballColor;
}

std::string SessionLaunch::ToText() const {
  nlohmann::ordered_json j = {
      {"ball_colour", kColorNames[ballColor >= 0 && ballColor < 6 ? ballColor : 0]}};
  if (!glow.empty()) j["glow"] = glow;
  if (run) j["run"] = run->ToJson();
  return engine::JsonText(j);
}

std::optional<SessionLaunch> SessionLaunch::FromText(std::string_view text, std::string& error) {
  // Parsing without exceptions gives a discarded value for broken text. That is no object either,
  // so one check refuses both.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "the launch values do not read";
    return std::nullopt;
  }
  SessionLaunch l;
  const auto color = j.find("ball_colour");
  bool known = false;
  for (int c = 0; c < 6 && color != j.end(); ++c)
    if (*color == kColorNames[c]) l.ballColor = c, known = true;
  if (!known) {
    error = std::string("--ball-colour needs ") + kColorsExpected + ", not " +
            (color == j.end() ? "nothing" : Shown(*color));
    return std::nullopt;
  }
  if (const auto glow = j.find("glow"); glow != j.end()) {
    // A value that is not a string equals none of the three, so the get below cannot throw.
    if (*glow != "off" && *glow != "low" && *glow != "high") {
      error = "--glow needs off, low or high, not " + Shown(*glow);
      return std::nullopt;
    }
    l.glow = glow->get<std::string>();
  }
  if (const auto run = j.find("run"); run != j.end())
    if (!(l.run = RunLaunch::FromJson(*run, error))) return std::nullopt;
  return l;
}
