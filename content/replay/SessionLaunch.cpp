#include "content/replay/SessionLaunch.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "game/core/Player.h"

namespace {

constexpr const char* kColourNames[] = {"red", "yellow", "blue", "white", "green", "purple"};
constexpr const char* kColoursExpected = "red, yellow, blue, white, green or purple";

std::string Shown(const nlohmann::json& j) {
  return engine::JsonText(j);
}

}  // namespace

SessionLaunch SessionLaunch::Current(std::optional<RunLaunch> run, std::string glow) {
  SessionLaunch l;
  l.run = std::move(run);
  l.ballColour = Player::Pcollor;
  l.glow = std::move(glow);
  return l;
}

void SessionLaunch::Apply() const {
  if (run) run->Apply();
  Player::Pcollor = ballColour;
}

std::string SessionLaunch::ToText() const {
  nlohmann::ordered_json j = {
      {"ball_colour", kColourNames[ballColour >= 0 && ballColour < 6 ? ballColour : 0]}};
  if (!glow.empty()) j["glow"] = glow;
  if (run) j["run"] = run->ToJson();
  return engine::JsonText(j);
}

std::optional<SessionLaunch> SessionLaunch::FromText(std::string_view text, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "the launch values do not read";
    return std::nullopt;
  }
  SessionLaunch l;
  const auto colour = j.find("ball_colour");
  bool known = false;
  for (int c = 0; c < 6 && colour != j.end(); ++c)
    if (*colour == kColourNames[c]) l.ballColour = c, known = true;
  if (!known) {
    error = std::string("--ball-colour needs ") + kColoursExpected + ", not " +
            (colour == j.end() ? "nothing" : Shown(*colour));
    return std::nullopt;
  }
  if (const auto glow = j.find("glow"); glow != j.end()) {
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
