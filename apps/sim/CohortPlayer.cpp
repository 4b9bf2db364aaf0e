/*
 * Plays one simulated person through the real menu, map and endless run, and returns what happened
 * as JSON. PlanPlayer fixes the skill, the seed and the start; SimulatePlayer installs a store, a
 * clock and local services, then lets a Player work through its days in sessions. Player decides
 * each action from game state and its own random draws, and after each action books the change in
 * the wallet under that action's name. Engine state is process-wide, so a process must play one
 * player at a time, and the order of draws is part of the result.
 */
#include "apps/sim/CohortPlayer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "apps/sim/MenuVisit.h"
#include "apps/sim/RunGoals.h"
#include "apps/sim/SessionClock.h"
#include "apps/tools/LevelPlaythrough.h"
#include "content/data/Levels.h"
#include "content/data/Rewards.h"
#include "content/data/Skins.h"
#include "content/loader/ContentError.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Config.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "game/meta/BuyBonus.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SkinController.h"

namespace {

using nlohmann::ordered_json;
using std::chrono::minutes;

// The player's own generator (splitmix64): the same seed gives the same player on any machine
// and whatever else runs beside it.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  // The top 53 bits, as many as a double's mantissa holds, are scaled by 2 to the power -53,
  // giving 0 up to but not including 1.
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Between(double a, double b) { return a + (b - a) * Uniform(); }
  // Both ends are included: for 3 and 6 the factor is 4, truncation gives 0 to 3, and the result
  // is 3 to 6. Two int arguments pick this overload, two doubles the one above.
  int Between(int a, int b) { return a + static_cast<int>(Uniform() * (b - a + 1)); }
  // Uses up one draw whatever the answer, so a call added or dropped shifts all later choices of
  // the player.
  bool Chance(double p) { return Uniform() < p; }
  // Advances the state by a fixed step and mixes a copy of it, so the state itself never holds the
  // mixed value.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

// Currency or lives moved, by where they came from and where they went.
struct Flows {
  std::map<std::string, int> sources, sinks;
  // Sinks are kept as positive amounts: a change of -50 adds 50 to the sink. A change of 0 makes
  // no entry, so names that moved nothing stay out of the record.
  void Add(const std::string& name, int delta) {
    if (delta > 0) sources[name] += delta;
    if (delta < 0) sinks[name] -= delta;
  }
  ordered_json Json() const { return {{"sources", sources}, {"sinks", sinks}}; }
};

// A snapshot of the menu's live totals; the difference between two snapshots is what an action
// moved.
struct Wallet {
  int currency = 0, lives = 0;
  static Wallet Now() { return {Menu::TotalCurrency, Menu::TotalLives}; }
};

// The tally of one simulated day. A session counts as blocked when it ends on the same unfinished
// level it began with.
struct Day {
  int sessions = 0, blocked = 0, boxes = 0;
  std::map<std::string, int> blockedAt;  // level number as text: sessions blocked there
  std::map<std::string, int> adverts;    // by kind
  Flows currency, lives;
};

struct LevelPlays {
  int plays = 0, passed = 0, threeStars = 0;
};

// A session's minutes after midnight: morning, lunch and (not every day) evening.
std::vector<double> SessionMinutes(Draws& draws) {
  // In minutes: 435 to 540 is 07:15 to 09:00, then 12:00 to 13:30, and on about six days in ten
  // 19:00 to 22:30. The ranges do not overlap, so the sessions come out in time order.
  std::vector<double> at{draws.Between(7.25 * 60, 9.0 * 60), draws.Between(12.0 * 60, 13.5 * 60)};
  if (draws.Chance(0.6)) at.push_back(draws.Between(19.0 * 60, 22.5 * 60));
  return at;
}

class Player {
 public:
  // advertTaste_ is the first draw from draws_, so draws_ must stay declared before it: members
  // are initialised in declaration order. The plan and clock are held by reference and must
  // outlive the player.
  Player(const PlayerPlan& plan, SessionClock& clock)
      : plan_(plan), clock_(clock), draws_(plan.seed), advertTaste_(draws_.Between(0.2, 0.9)) {}

  bool PlayDays(ordered_json& days, std::string& error);
  ordered_json Levels() const;
  double advertTaste() const { return advertTaste_; }

 private:
  bool Session(engine::LocalDateTime at, bool firstOfDay, Day& day, std::string& error);
  bool Visit(Day& day, std::string& error);
  std::optional<std::string> MenuStep(int stage, int& step);
  std::optional<std::string> DayStep(int step) const;
  std::optional<std::string> BoxStep();
  std::optional<std::string> AdvertStep(int& step);
  std::optional<std::string> LivesStep(int step);
  std::optional<std::string> SkinStep(int step);
  std::optional<std::string> BonusStep(int step);
  bool PlayFrontier(Day& day, std::string& error);
  bool PlayLevel(int level, Day& day, bool& passed, std::string& error);
  bool RideEndless(Day& day, std::string& error);
  ordered_json DayRecord(int number, const Day& day) const;
  void Book(Day& day, const std::string& currency, const std::string& lives);
  PlaythroughOptions Options(int level);
  void NextLaunch();

  // Read from the store each time, since a passed level moves it. It can lie beyond LevelCount(),
  // so callers compare before playing.
  static int Frontier() { return engine::Prefs::GetInt(keys::CurrentLevel, 1); }
  static int LevelCount() { return static_cast<int>(GameLevels().size()); }

  const PlayerPlan& plan_;
  SessionClock& clock_;
  Draws draws_;
  const double advertTaste_;
  Wallet wallet_{0, 3};  // as a fresh install starts
  // Losses in a row by level, kept across sessions and days; a pass sets the level back to 0.
  std::map<int, int> failStreak_;
  std::map<int, LevelPlays> levels_;
  // Counts every launch, menu visits included, so that each gets a seed of its own.
  uint64_t launches_ = 0;
  int endlessBest_ = 0;
  bool sessionStarts_ = false;  // the next launch opens a session at its own moment
  // Within one menu visit.
  int lastBox_ = 0;
  bool claimDue_ = false;
  // Index of the skin chosen when the skins page is opened, for the purchase that follows; -1
  // means none.
  int wantedSkin_ = -1;
};

// Each call uses up a launch number: with a plan seed of 10 the first launch gets 10 * 7919 + 1 =
// 79191. A retry of the same level therefore plays out with another seed.
PlaythroughOptions Player::Options(int level) {
  PlaythroughOptions o;
  o.level = level;
  o.seed = plan_.seed * 7919 + ++launches_;
  o.skill = plan_.skill;
  o.autopilot = true;
  return o;
}

// What the last action or run moved, booked under its names.
void Player::Book(Day& day, const std::string& currency, const std::string& lives) {
  // Must follow each action directly; anything left unbooked would be counted under the next
  // action's name.
  const Wallet now = Wallet::Now();
  day.currency.Add(currency, now.currency - wallet_.currency);
  day.lives.Add(lives, now.lives - wallet_.lives);
  wallet_ = now;
}

// A launch within a session starts where the last one ended.
void Player::NextLaunch() {
  // The first launch keeps the moment Session set; later ones restart the clock from its present
  // time, so a session runs on without jumping back.
  if (!sessionStarts_) clock_.StartAt(clock_.Now());
  sessionStarts_ = false;
}

bool Player::PlayDays(ordered_json& days, std::string& error) {
  for (int d = 0; d < plan_.days; ++d) {
    Day day;
    const std::vector<double> at = SessionMinutes(draws_);
    for (size_t s = 0; s < at.size(); ++s) {
      // Days are steps of 24 hours from the plan's start. The minutes are fractional, so the sum
      // is cast to the clock's whole ticks.
      const engine::LocalDateTime when =
          plan_.start +
          std::chrono::duration_cast<engine::Ticks>(
              std::chrono::hours(24 * d) + std::chrono::duration<double, std::ratio<60>>(at[s]));
      if (!Session(when, s == 0, day, error)) return false;
    }
    days.push_back(DayRecord(d + 1, day));
  }
  return true;
}

bool Player::Session(engine::LocalDateTime at, bool firstOfDay, Day& day, std::string& error) {
  // The clock is set before the flag, which tells the next launch not to set it again.
  clock_.StartAt(at);
  sessionStarts_ = true;
  ++day.sessions;
  // A fresh install opens the tutorial level before the map.
  if (Frontier() <= 1) {
    bool passed = false;
    if (!PlayLevel(1, day, passed, error)) return false;
  }
  if (!Visit(day, error)) return false;
  if (!PlayFrontier(day, error)) return false;
  // The endless run comes last, in the day's first session only, and not before level 6 is the
  // frontier.
  if (firstOfDay && Frontier() >= 6 && !RideEndless(day, error)) return false;
  return true;
}

// The menu's steps in a player's order; each stage gives actions until it has none.
std::optional<std::string> Player::MenuStep(int stage, int& step) {
  // Only the advert stage takes step by reference, as it may skip ahead; the other stages read it
  // or ignore it.
  switch (stage) {
    case 0:
      return DayStep(step);
    case 1:
      return BoxStep();
    case 2:
      return AdvertStep(step);
    case 3:
      return LivesStep(step);
    case 4:
      return SkinStep(step);
    case 5:
      return BonusStep(step);
    default:
      return std::nullopt;
  }
}

// The day's reward, and a box it gave.
std::optional<std::string> Player::DayStep(int step) const {
  // The claim is tried in each visit; the second step applies only if a box is now waiting.
  if (step == 0) return "claim-daily";
  if (step == 1 && (Menu::InGameRewardBoxRecived > 0 || RewardBox::DailyBoxRecieved))
    return "open-pending";
  return std::nullopt;
}

// Every map box reached and not opened; each opening is claimed.
std::optional<std::string> Player::BoxStep() {
  // An opening is followed by its claim on the next call, before the search goes on. With two
  // boxes reached, the calls yield open-box:1, claim-box, open-box:2, claim-box.
  if (claimDue_) {
    claimDue_ = false;
    return "claim-box";
  }
  const auto& boxes = GameRewards().boxes;
  // lastBox_ counts from 1 while the vector counts from 0. It moves on before each look, so no box
  // is offered twice in a visit, even when its opening was refused.
  while (++lastBox_ <= static_cast<int>(boxes.size())) {
    const bool open = engine::Prefs::GetInt(keys::Composed(keys::Collected, lastBox_), 0) == 1;
    if (open || boxes[static_cast<size_t>(lastBox_ - 1)].RequiredLevel > MapManager::CurrentLevel)
      continue;
    claimDue_ = true;
    return "open-box:" + std::to_string(lastBox_);
  }
  return std::nullopt;
}

// Adverts, as far as the player likes them.
std::optional<std::string> Player::AdvertStep(int& step) {
  // Setting step marks which offer was reached, and the caller then adds 1. Taking all three goes
  // from 0 to 1, 2 and 3, after which nothing matches. A declined advert box with nothing pending
  // falls through to the currency advert in the same call.
  if (step == 0 && Menu::AdsRewardBoxCount > 0 && draws_.Chance(advertTaste_)) return "advert-box";
  if (step <= 1 && (Menu::InGameRewardBoxRecived > 0 || RewardBox::DailyBoxRecieved)) {
    step = 1;
    return "open-pending";
  }
  if (step <= 2 && Menu::AdsCurrencyCount > 0 && draws_.Chance(advertTaste_)) {
    step = 2;
    return "advert-currency";
  }
  return std::nullopt;
}

// Lives when out: bought for coins, else watched for.
std::optional<std::string> Player::LivesStep(int step) {
  // Tested again on each step, so a successful purchase ends the stage; an advert is considered
  // only if the player still has no life.
  if (Menu::TotalLives >= 1) return std::nullopt;
  if (step == 0) return "buy-lives:1";
  if (step == 1 && Menu::AdsLivesCount > 0 && draws_.Chance(advertTaste_)) return "advert-lives";
  return std::nullopt;
}

// The cheapest skin for sale the wallet holds: the skins page, then its buy button.
std::optional<std::string> Player::SkinStep(int step) {
  // The page must be open before its button can be pressed, so the choice from step 0 is
  // remembered and bought in step 1.
  if (step > 0) {
    if (step == 1) return "buy-skin:" + std::to_string(wantedSkin_);
    return std::nullopt;
  }
  const auto& skins = GameSkins();
  wantedSkin_ = -1;
  for (size_t i = 0; i < skins.size(); ++i) {
    // The ownership list may be shorter than the skin list; a skin beyond its end counts as not
    // owned.
    const bool owned =
        i < SkinController::AvalibleSkin.size() && SkinController::AvalibleSkin[i] == 1;
    if (owned || skins[i].price <= 0 || skins[i].price > Menu::TotalCurrency) continue;
    // The strict comparison keeps the earlier skin when two cost the same.
    if (wantedSkin_ < 0 || skins[i].price < skins[static_cast<size_t>(wantedSkin_)].price)
      wantedSkin_ = static_cast<int>(i);
  }
  if (wantedSkin_ < 0) return std::nullopt;
  return "open-skins";
}

// A bonus for the level that keeps beating the player, when the stock has none.
std::optional<std::string> Player::BonusStep(int step) {
  // Three losses in a row on the current level are needed, the same mark at which PlayLevel starts
  // to use bonuses. At most one is bought per visit.
  if (step > 0 || failStreak_[MapManager::CurrentLevel] < 3) return std::nullopt;
  const auto& stock = Menu::TotalBonusCount;
  if (stock[0] + stock[1] + stock[2] > 0) return std::nullopt;
  int cheapest = 0;
  for (int k = 1; k < 3; ++k)
    if (BuyBonus::Price(k) < BuyBonus::Price(cheapest)) cheapest = k;
  if (BuyBonus::Price(cheapest) > Menu::TotalCurrency) return std::nullopt;
  constexpr const char* kNames[3] = {"white", "slow", "double"};
  return std::string("buy-bonus:") + kNames[cheapest];
}

namespace {

// Where an action's money is booked.
std::string FlowOf(std::string_view action) {
  // buy-lives:1 has its colon at 9, so 9 - 4 = 5 characters give lives and the name buy:lives;
  // advert-box becomes advert:box.
  if (action == "claim-daily") return "daily";
  if (action.starts_with("advert-")) return "advert:" + std::string(action.substr(7));
  if (action.starts_with("buy-")) {
    const std::string_view what = action.substr(4, action.find(':') - 4);
    return "buy:" + std::string(what);
  }
  if (action == "open-skins") return "skins";
  return "box";  // open-pending, open-box, claim-box
}

}  // namespace

bool Player::Visit(Day& day, std::string& error) {
  NextLaunch();
  int stage = 0, step = 0;
  std::optional<std::string> last;
  lastBox_ = 0;
  claimDue_ = false;
  // Called for each next action with the refusal of the last one, empty if it was accepted.
  // Booking comes first, so the final call, which returns nothing, still books the last action.
  const NextMenuAction next = [&](const std::string& refused) -> std::optional<std::string> {
    // Before the first action: what the menu paid as it opened (the boxes waiting for it).
    const std::string flow = last ? FlowOf(*last) : "box";
    Book(day, flow, flow);
    if (last && refused.empty() && last->starts_with("advert-")) ++day.adverts[last->substr(7)];
    // Stays on a stage while it yields actions; when it has none, the next stage starts at step 0.
    for (; stage < 6; ++stage, step = 0)
      if (std::optional<std::string> action = MenuStep(stage, step)) {
        ++step;
        last = action;
        return action;
      }
    return std::nullopt;
  };
  ordered_json report;
  if (!VisitMenu(plan_.seed * 7919 + ++launches_, next, report, error)) return false;
  day.boxes += static_cast<int>(report["openings"].size());
  return true;
}

bool Player::PlayFrontier(Day& day, std::string& error) {
  const int attempts = draws_.Between(3, 6);
  const int before = Frontier();
  // The frontier is read afresh for each attempt, so a pass moves the player on to the next level
  // within the same session.
  for (int a = 0; a < attempts && Frontier() <= LevelCount(); ++a) {
    bool passed = false;
    if (!PlayLevel(Frontier(), day, passed, error)) return false;
  }
  // The first test leaves out players who had already finished every level: they have nothing to
  // be blocked by.
  if (before <= LevelCount() && Frontier() == before) {
    ++day.blocked;
    ++day.blockedAt[std::to_string(before)];
  }
  return true;
}

bool Player::PlayLevel(int level, Day& day, bool& passed, std::string& error) {
  PlaythroughOptions options = Options(level);
  const bool stuck = failStreak_[level] >= 3;
  RunGoalOptions goals;
  using Revive = RunGoalOptions::Revive;
  // Lives are spent first. The chance is drawn only when there are none, so the number of draws
  // depends on the wallet.
  goals.revive = Menu::TotalLives >= 1         ? Revive::kLives
                 : draws_.Chance(advertTaste_) ? Revive::kAdvert
                                               : Revive::kNever;
  if (stuck) {
    // A stuck player brings the whole stock and may use all three kinds; otherwise bonuses are
    // left alone.
    options.takeBonuses = Menu::TotalBonusCount;
    goals.bonuses = {true, true, true};
  }
  RunGoals answers(goals);
  // The tutorial level restarts itself after a death and has no death panel to answer.
  if (level > 1) options.eachRunFrame = [&answers] { answers.AfterFrame(); };
  NextLaunch();
  PlaythroughResult r;
  if (!PlayLevelThroughMap(options, r, error)) return false;
  Book(day, "run:level", "revive");
  if (answers.advertRevives() > 0) day.adverts["revive"] += answers.advertRevives();
  passed = r.stars >= 1;
  LevelPlays& plays = levels_[level];
  ++plays.plays;
  plays.passed += passed ? 1 : 0;
  plays.threeStars += r.stars == 3 ? 1 : 0;
  // One star is enough to pass and end the streak.
  failStreak_[level] = passed ? 0 : failStreak_[level] + 1;
  return true;
}

bool Player::RideEndless(Day& day, std::string& error) {
  NextLaunch();
  EndlessPlaythroughResult r;
  if (!PlayEndlessThroughMenu(Options(0), r, error)) return false;
  Book(day, "run:endless", "run:endless");
  endlessBest_ = std::max(endlessBest_, r.highScore);
  return true;
}

ordered_json Player::DayRecord(int number, const Day& day) const {
  int stars = 0, crowns = 0;
  // Stars and crowns are decoded from each level's stored code, so they are totals to date, not
  // the day's gain.
  for (int level = 1; level <= LevelCount(); ++level) {
    const int code = engine::Prefs::GetInt(keys::RecivedStarsKey(level), 0);
    stars += LevelSettings::StarsOf(code);
    crowns += LevelSettings::CrownOf(code) ? 1 : 0;
  }
  return {{"day", number},
          {"frontier", Frontier()},
          {"stars", stars},
          {"crowns", crowns},
          // As stored, beside the flows booked from what the player saw.
          {"currency", engine::Prefs::GetInt(keys::TotalCurrency, 0)},
          {"lives", engine::Prefs::GetInt(keys::TotalLives, 3)},
          {"sessions", day.sessions},
          {"sessions_blocked", day.blocked},
          {"blocked_at", day.blockedAt},
          {"adverts", day.adverts},
          {"boxes", day.boxes},
          {"skins", SkinController::TotalReceivedSkins},
          {"endless_best", endlessBest_},
          {"currency_flows", day.currency.Json()},
          {"lives_flows", day.lives.Json()}};
}

ordered_json Player::Levels() const {
  // The map is sorted, so the levels come in ascending order, and levels never played are absent.
  ordered_json out = ordered_json::array();
  for (const auto& [level, p] : levels_)
    out.push_back({{"level", level},
                   {"plays", p.plays},
                   {"passed", p.passed},
                   {"three_stars", p.threeStars}});
  return out;
}

}  // namespace

PlayerPlan PlanPlayer(int index, int players, double skillLow, double skillHigh, uint64_t seed,
                      int days) {
  PlayerPlan plan;
  plan.index = index;
  // An even spread with both ends reached: 4 players from 0.5 to 0.95 get 0.5, 0.65, 0.8 and 0.95.
  // A lone player gets the middle, 0.725, as the division by players - 1 would have no meaning.
  plan.skill = players > 1 ? skillLow + (skillHigh - skillLow) * index / (players - 1)
                           : (skillLow + skillHigh) / 2;
  // Depends on the cohort seed and index alone, so a player is the same in whichever slice it is
  // played.
  Draws mix(seed * 0x100000001B3ull + static_cast<uint64_t>(index));
  plan.seed = mix.Next() >> 16;  // small enough for every seed option
  plan.days = days;
  // Monday 4 January 2027, midnight, a player in central Europe.
  plan.start = *engine::ParseRoundTrip("2027-01-04T00:00:00.0000000+01:00");
  return plan;
}

bool SimulatePlayer(const PlayerPlan& plan, const std::filesystem::path& dataDir, ordered_json& out,
                    std::string& error) {
  // Clears process-wide state before anything is installed; the store and services must be in
  // place before the Player touches the game.
  engine::ResetEngine(plan.seed);
  const engine::GameConfig config = engine::LoadGameConfig(dataDir);
  engine::Services::SetConfig(config);
  engine::Prefs::Install(engine::OpenProgressStore(dataDir));
  auto clock = std::make_unique<SessionClock>(plan.start);
  // Taken before the pointer is moved away: Services then owns the clock, and the reference holds
  // until Services::Reset.
  SessionClock& sessionClock = *clock;
  engine::Services::Install(std::move(clock));
  engine::Services::Install(
      std::make_unique<engine::LocalAnalytics>(dataDir / "events.jsonl", config.analyticsAppId));
  engine::Services::Install(
      std::make_unique<engine::LocalAdverts>(engine::AdvertBehaviour::kReady));
  engine::Services::Install(std::make_unique<engine::RecordingUrlOpener>());
  // Days are played only if the store really keeps its data in a file; otherwise progress would
  // not outlast the run.
  bool done = engine::Prefs::store().keeping() == engine::StoreKeeping::kFile;
  if (!done) error = "the progress store in " + dataDir.string() + " could not be used";
  ordered_json days = ordered_json::array();
  Player player(plan, sessionClock);
  try {
    done = done && player.PlayDays(days, error);
  } catch (const ContentError& e) {
    error = e.what();
    done = false;
  }
  out = {{"player", plan.index},    {"skill", plan.skill},
         {"seed", plan.seed},       {"advert_taste", player.advertTaste()},
         {"days", std::move(days)}, {"levels", player.Levels()}};
  // Scenes go before the services and the store, so nothing they use is taken away while they
  // still exist.
  engine::SceneManager::Reset();
  engine::Services::Reset();
  engine::Prefs::Install(nullptr);
  return done;
}
