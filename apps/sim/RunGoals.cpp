#include "apps/sim/RunGoals.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "content/replay/LastRun.h"
#include "content/replay/SessionActions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"

namespace {

// A player looks at the death panel for a moment before answering.
constexpr double kThinkSeconds = 0.5;

engine::GameObject* Find(const char* name) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->Find(name) : nullptr;
}

bool Shown(const char* name) {
  const engine::GameObject* go = Find(name);
  return go && go->activeInHierarchy();
}

void Press(const char* name) {
  if (engine::GameObject* go = Find(name))
    if (auto* button = go->GetComponent<engine::Button>()) SessionActions::Click(*button);
}

// The code a result recorded now would store (0 for the endless run, which records none).
int CodeFor(bool won) {
  if (Score::LevelPurpose == Score::kEndless) return 0;
  const bool fresh = Score::FirstTry == 0;
  const auto& stars = Score::StarReceived;
  if (won) return fresh ? 7 : 4;
  if (stars[1]) return fresh ? 6 : 3;
  if (stars[0]) return fresh ? 5 : 2;
  return 1;
}

bool ParseInt(std::string_view text, int min, int max, int& out) {
  const std::string s(text);
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

const char* RunGoalOptions::Help() {
  return "  --revive lives|advert|never  at the death panel: pay lives while they last, watch\n"
         "                     the advert while it is offered, or end the level (default\n"
         "                     advert); whatever cannot be done ends the level\n"
         "  --bonus LIST       bonuses to start whenever one is at hand: white,slow,double\n"
         "  --bonus-stock a,b,c  white, slow-down and double-score bonuses taken into the run\n"
         "  --lives N          lives in the wallet (default 3)\n"
         "  --stored-code C    the level's star code before the run, 0..7 (default 0)\n";
}

bool RunGoalOptions::Parse(const std::vector<std::string_view>& args, size_t& i,
                           std::string& error) {
  const std::string_view a = args[i];
  const bool known = a == "--revive" || a == "--bonus" || a == "--bonus-stock" || a == "--lives" ||
                     a == "--stored-code";
  if (!known) return false;
  if (i + 1 >= args.size()) {
    error = std::string(a) + " needs a value";
    return true;
  }
  const std::string_view v = args[++i];
  if (a == "--revive") {
    if (v == "lives")
      revive = Revive::kLives;
    else if (v == "advert")
      revive = Revive::kAdvert;
    else if (v == "never")
      revive = Revive::kNever;
    else
      error = "--revive takes lives, advert or never";
  } else if (a == "--bonus") {
    bonuses = {};
    size_t start = 0;
    while (start <= v.size()) {
      const size_t comma = v.find(',', start);
      const std::string_view item =
          v.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (item == "white")
        bonuses[0] = true;
      else if (item == "slow")
        bonuses[1] = true;
      else if (item == "double")
        bonuses[2] = true;
      else {
        error = "--bonus takes a list of white, slow and double";
        break;
      }
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  } else if (a == "--bonus-stock") {
    size_t start = 0;
    for (size_t k = 0; k < 3; ++k) {
      const size_t comma = v.find(',', start);
      if ((k < 2) == (comma == std::string_view::npos) ||
          !ParseInt(v.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                    : comma - start),
                    0, 99, bonusStock[k])) {
        error = "--bonus-stock takes three counts 0..99, as 1,0,2";
        break;
      }
      start = comma + 1;
    }
  } else if (a == "--lives") {
    if (!ParseInt(v, 0, 9999, lives)) error = "--lives takes a number 0..9999";
  } else if (!ParseInt(v, 0, 7, storedCode)) {
    error = "--stored-code takes a star code 0..7";
  }
  return true;
}

bool RunGoals::AfterFrame() {
  if (Shown("ResultPanel")) {
    ended_ = true;
    return true;
  }
  static constexpr const char* kButtons[3] = {"WhiteBall", "SlowDown", "DoubleScore"};
  if (!Coin::isDeath)
    for (size_t k = 0; k < 3; ++k)
      if (options_.bonuses[k] && BonusPanel::InGameBonusCount[k] > 0) Press(kButtons[k]);

  if (!Shown("DeathPanel")) {
    panelSince_ = -1;
    return false;
  }
  const double now = engine::Time::timeAsDouble();
  if (panelSince_ < 0) panelSince_ = now;
  if (now - panelSince_ < kThinkSeconds) return false;
  panelSince_ = -1;

  using Revive = RunGoalOptions::Revive;
  if (options_.revive == Revive::kAdvert && Shown("ReviveAd")) {
    // As the advert controller does once the video has been watched to the end.
    SessionActions::RewiveAd();
    ++advertRevives_;
    return false;
  }
  if (options_.revive == Revive::kLives) {
    Press("ReviveLives");
    if (!Coin::isDeath) {
      ++livesRevives_;
      return false;
    }
    Press("LivesPanelClose");  // too few lives: the lives panel opened
  }
  endedAfterDeath_ = true;
  Press("EndLevel");
  return false;
}

void RunGoals::Report(nlohmann::json& out) const {
  const bool won =
      Score::StarReceived[2] && Score::LevelPurpose != Score::kEndless && !endedAfterDeath_;
  int stars = 0;
  for (bool s : Score::StarReceived) stars += s ? 1 : 0;
  const char* result = won ? "won" : ended_ ? "died" : "time out";
  out["goal"] = Score::LevelPurpose;
  out["score"] = Score::CurrentScore;
  out["counter"] = LastRun::Counter();
  out["stars"] = stars;
  out["result"] = result;
  out["star_code"] = Score::LastRecordedCode != 0 ? Score::LastRecordedCode : CodeFor(won);
  out["currency"] = Score::CoinValue;
  const auto& picked = BonusPickup::pickedUp;
  out["bonuses_picked_up"] = {
      {"white", picked[0]}, {"slow", picked[1]}, {"double", picked[2]}, {"reward_box", picked[3]}};
  const auto& used = BonusPanel::activations;
  out["bonuses_used"] = {{"white", used[0]}, {"slow", used[1]}, {"double", used[2]}};
  out["revives"] = {{"lives", livesRevives_}, {"advert", advertRevives_}};
  if (Score::LevelPurpose == Score::kEndless) out["high_score"] = Score::HighScore;
}
