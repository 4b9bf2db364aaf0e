/*
 * Plays the part of the person at the screen: it starts bonuses, answers the death panel and sums
 * up how the run ended. RunGoalOptions is filled by the parser through AddTo, and Apply installs
 * the chosen advert behaviour before play begins. RunGoals keeps its own copy of the options;
 * AfterFrame finds panels by object name, presses their buttons and remembers between frames how
 * long the panel has stood and what was already tried. Report combines that memory with the game's
 * static score and bonus counters, so it belongs after the last frame.
 */
#include "apps/sim/RunGoals.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/replay/LastRun.h"
#include "content/replay/RunLaunch.h"
#include "content/replay/SessionActions.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RunResult.h"
#include "game/gameplay/Score.h"

namespace {

// A player looks at the death panel for a moment before answering.
constexpr double kThinkSeconds = 0.5;

// The code a result recorded now would store (0 for the endless run, which records none).
int CodeFor(bool won) {
  // On a first try each code with a star is three higher than on a later one: a win gives 7
  // instead of 4, two stars 6 instead of 3, one star 5 instead of 2. No star gives 1 either way.
  if (Score::LevelPurpose == Score::kEndless) return 0;
  const bool fresh = Score::FirstTry == 0;
  const auto& stars = Score::StarReceived;
  if (won) return fresh ? 7 : 4;
  // The second star is tested before the first, because a run holding both must get the higher
  // code.
  if (stars[1]) return fresh ? 6 : 3;
  if (stars[0]) return fresh ? 5 : 2;
  return 1;
}

}  // namespace

// Inserted whole into the run command's usage text, so every line ends with its own newline. The
// defaults named here are the initial values of the RunGoalOptions fields.
const char* RunGoalOptions::Help() {
  return "  --revive lives|advert|never  at the death panel: pay lives while they last, watch\n"
         "                     the advert while it is offered, or end the level (default\n"
         "                     advert); whatever cannot be done ends the level\n"
         "  --adverts ready|never|finish|skip|fail  what the advert network does: play the\n"
         "                     video to its end (default), have none ready, or end every show\n"
         "                     at once finished, skipped or failed\n"
         "  --bonus LIST       bonuses to start whenever one is at hand: white,slow,double\n"
         "  --bonus-stock a,b,c  white, slow-down and double-score bonuses taken into the run\n"
         "  --lives N          lives in the wallet (default 3)\n"
         "  --stored-code C    the level's star code before the run, 0..7 (default 0)\n";
}

namespace {

// Items separated by commas, each read by one call; false when one is refused.
bool EachItem(std::string_view list, const std::function<bool(size_t, std::string_view)>& take) {
  // take is called at least once: an empty list gives one empty item, and a trailing comma adds
  // another. Items before a refused one have already been taken.
  size_t index = 0, start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    if (!take(index++, list.substr(start, comma == std::string_view::npos ? comma : comma - start)))
      return false;
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

}  // namespace

void RunGoalOptions::AddTo(OptionParser& parser) {
  // An unknown word also falls through to kNever, but the false returned here refuses the option.
  parser.Add("--revive", {"lives, advert or never", [this](std::string_view v) {
                            const bool known = v == "lives" || v == "advert" || v == "never";
                            revive = v == "lives"    ? Revive::kLives
                                     : v == "advert" ? Revive::kAdvert
                                                     : Revive::kNever;
                            return known;
                          }});
  parser.Add("--bonus", {"a list of white, slow and double", [this](std::string_view v) {
                           // Cleared first, so a repeated --bonus replaces the earlier list. The
                           // text slow,double gives false, true, true.
                           bonuses = {};
                           return EachItem(v, [this](size_t, std::string_view item) {
                             const std::string_view names[] = {"white", "slow", "double"};
                             for (size_t k = 0; k < 3; ++k)
                               if (item == names[k]) return bonuses[k] = true;
                             return false;
                           });
                         }});
  parser.Add("--bonus-stock", {RunLaunch::kBonusStockExpected, [this](std::string_view v) {
                                 // count ends as the number of items read: 2,0,1 gives 3 and is
                                 // accepted, while 2,0 gives 2 and is refused.
                                 size_t count = 0;
                                 const bool read =
                                     EachItem(v, [&](size_t k, std::string_view item) {
                                       long long n = 0;
                                       count = k + 1;
                                       // The index is tested first, so a fourth item is refused
                                       // before it could be written past the array.
                                       if (k >= 3 || !OptionParser::ReadInt(item, n) ||
                                           !RunLaunch::kBonusStock.Holds(static_cast<double>(n)))
                                         return false;
                                       bonusStock[k] = static_cast<int>(n);
                                       return true;
                                     });
                                 return read && count == 3;
                               }});
  parser.Add(RunLaunch::kLives.option,
             OptionParser::Int(lives, static_cast<int>(RunLaunch::kLives.min),
                               static_cast<int>(RunLaunch::kLives.max)));
  parser.Add(RunLaunch::kStoredCode.option,
             OptionParser::Int(storedCode, static_cast<int>(RunLaunch::kStoredCode.min),
                               static_cast<int>(RunLaunch::kStoredCode.max)));
  parser.Add("--adverts", {"ready, never, finish, skip or fail", [this](std::string_view v) {
                             return engine::ParseAdvertBehaviour(v, adverts);
                           }});
}

engine::GameObject* RunGoals::Find(std::string_view name) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene != scene_) {
    known_.clear();
    scene_ = scene;
  }
  if (!scene) return nullptr;
  // A remembered object that has gone is searched for again and put in the same entry, so a name
  // is listed once.
  for (auto& [known, ref] : known_)
    if (known == name) {
      if (engine::GameObject* go = ref.get()) return go;
      ref = scene->Find(name);
      return ref.get();
    }
  engine::GameObject* go = scene->Find(name);
  // A miss is not remembered, so a panel created later is still found on a later frame.
  if (go) known_.emplace_back(name, go);
  return go;
}

bool RunGoals::Shown(std::string_view name) {
  const engine::GameObject* go = Find(name);
  // activeInHierarchy also requires active parents: a panel under a hidden parent counts as not
  // shown.
  return go && go->activeInHierarchy();
}

// Does nothing when the object or its button is absent, and tells the caller nothing; a caller
// that needs the outcome looks at the panels afterwards.
void RunGoals::Press(std::string_view name) {
  if (engine::GameObject* go = Find(name))
    if (auto* button = go->GetComponent<engine::Button>()) SessionActions::Click(*button);
}

void RunGoalOptions::Apply() const {
  engine::Services::Install(std::make_unique<engine::LocalAdverts>(adverts));
}

// True only for an open result panel. Pressing EndLevel still returns false, and a later frame
// sees the result.
bool RunGoals::AfterFrame() {
  if (Shown("ResultPanel")) {
    ended_ = true;
    return true;
  }
  // The order must match the bonuses option and InGameBonusCount, which share the index k.
  static constexpr const char* kButtons[3] = {"WhiteBall", "SlowDown", "DoubleScore"};
  if (!Coin::isDeath)
    for (size_t k = 0; k < 3; ++k)
      if (options_.bonuses[k] && BonusPanel::InGameBonusCount[k] > 0) Press(kButtons[k]);

  // Without the panel the wait and the advert request are reset, so the next death starts afresh.
  // A revive counts for the advert only if one was asked for and the ball is no longer dead.
  if (!Shown("DeathPanel")) {
    if (advertAsked_ && !Coin::isDeath) ++advertRevives_;  // the video paid the revive
    advertAsked_ = false;
    panelSince_ = -1;
    return false;
  }
  const double now = engine::Time::timeAsDouble();
  // A negative value means no wait is running. A panel first seen at 12.0 is answered from 12.5
  // on.
  if (panelSince_ < 0) panelSince_ = now;
  if (now - panelSince_ < kThinkSeconds) return false;
  // Every answer restarts the wait, so a panel still up after an advert gets another half second
  // before the level is ended.
  panelSince_ = -1;

  using Revive = RunGoalOptions::Revive;
  // The video freezes the game clock, so the panel waits while it plays; a video that was not
  // ready, skipped or failed leaves the panel up, and the level ends.
  if (options_.revive == Revive::kAdvert && Shown("ReviveAd") && !advertAsked_) {
    Press("ReviveAd");
    // Prevents a second request during the same death: if the panel outlasts the video, the next
    // answer falls through to EndLevel.
    advertAsked_ = true;
    return false;
  }
  if (options_.revive == Revive::kLives) {
    // Revived when the death panel went; with too few lives the lives panel opened over it
    // instead, and the player closes it without buying (the steering finger must not buy).
    Press("ReviveLives");
    // Looked up again in the same frame, because the click takes effect at once.
    if (!Shown("DeathPanel")) {
      ++livesRevives_;
      return false;
    }
    Press("LivesPanelClose");
  }
  // Reached with kNever, or when the chosen revive did not work. The flag keeps Report from
  // calling the run won, even with the third star.
  endedAfterDeath_ = true;
  Press("EndLevel");
  return false;
}

// A win does not need the result panel: a run whose seconds ran out after the third star is still
// won. Otherwise an opened panel means died, and none means unfinished.
void RunGoals::Report(nlohmann::json& out) const {
  const bool won =
      Score::StarReceived[2] && Score::LevelPurpose != Score::kEndless && !endedAfterDeath_;
  int stars = 0;
  for (bool s : Score::StarReceived) stars += s ? 1 : 0;
  const char* result = won      ? run_result::kWon
                       : ended_ ? run_result::kDied
                                : run_result::kUnfinishedRun;
  out["goal"] = Score::LevelPurpose;
  out["score"] = Score::CurrentScore;
  out["counter"] = LastRun::Counter();
  out["stars"] = stars;
  out["result"] = result;
  // A code of 0 means the game recorded none, so the one it would store now is worked out instead.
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
