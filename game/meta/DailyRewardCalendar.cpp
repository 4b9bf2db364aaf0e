#include "game/meta/DailyRewardCalendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/Wallet.h"
#include "game/services/Analytics.h"

using engine::Color;
using engine::Prefs;

namespace {

constexpr auto kDay = std::chrono::hours(24);

}  // namespace

void DailyRewardCalendar::Awake() {
  // A box day's box that the player left unopened is owed like a box won in a run, so the menu
  // opens it with the others.
  if (Prefs::GetInt(keys::DailyBoxWaiting, 0) == 1) {
    engine::StoreTransaction handOver;
    Menu::InGameRewardBoxRecived =
        Prefs::GetInt(keys::InGameRewardBoxRecived, Menu::InGameRewardBoxRecived) + 1;
    Prefs::SetInt(keys::InGameRewardBoxRecived, Menu::InGameRewardBoxRecived);
    Prefs::DeleteKey(keys::DailyBoxWaiting);
  }
}

void DailyRewardCalendar::Start() {
  DebugTime = Prefs::GetInt(keys::DebugTime, DebugTime);
  Check();
}

void DailyRewardCalendar::OnApplicationPause(bool /*paused*/) {
  Check();
}

engine::LocalDateTime DailyRewardCalendar::Now() const {
  return engine::Services::clock().Now() + std::chrono::hours(DebugTime);
}

void DailyRewardCalendar::SetRefillFlag(int value) {
  FirstRewardOfTheDayClaimed = value;
  Prefs::SetInt(keys::FirstRewardOfTheDayClaimed, FirstRewardOfTheDayClaimed);
}

void DailyRewardCalendar::Check() {
  WorkOutTheDay();
  // The Daily button wears its mark while a day waits and the calendar is not open, and not
  // once the day is claimed (the refill that comes with a claim shows it too).
  const engine::GameObject* open = window.get();
  if (Menu* m = menu.get())
    if (engine::GameObject* mark = m->DailyRewardCalendarAccent.get())
      mark->SetActive(availableReward > 0 && !(open && open->activeSelf()));
}

void DailyRewardCalendar::WorkOutTheDay() {
  // A new day's flag and its refilled allowance are kept together.
  engine::StoreTransaction newDay;
  lastRewardTime = Prefs::GetString(keys::LastRewardTime, "");
  lastReward = Prefs::GetInt(keys::LastReward, lastReward);
  FirstRewardOfTheDayClaimed =
      Prefs::GetInt(keys::FirstRewardOfTheDayClaimed, FirstRewardOfTheDayClaimed);

  const engine::LocalDateTime now = Now();
  const auto last = engine::ParseRoundTrip(lastRewardTime, now.offset);
  if (lastRewardTime.empty() || !last) {
    // Nothing claimed yet (or a claim time nobody can read): the cycle starts. The allowance
    // comes back once a day, counted from its last refill: refilling at every check would hand
    // out adverts again at each pause, and refilling only at the first would end them for good
    // for a player who never claims.
    availableReward = 1;
    if (RefillDue(now)) SetRefillFlag(0);
    Refill();
    return;
  }
  const auto daysBetween = DaysBetween(*last, now);
  if (daysBetween == 0) {
    availableReward = 0;
  } else if (daysBetween == 1) {
    availableReward = lastReward + 1;
    if (lastReward == static_cast<int>(days.size())) {
      availableReward = 1;
      lastReward = 0;
    }
    SetRefillFlag(0);
  } else {
    // The streak is broken. Its refill too comes once a day, not at every check of the days
    // that pass before the next claim.
    availableReward = 1;
    lastReward = 0;
    if (RefillDue(now)) SetRefillFlag(0);
    Refill();
  }
}

void DailyRewardCalendar::Refill() {
  if (FirstRewardOfTheDayClaimed == 1) return;
  SetRefillFlag(1);
  Prefs::SetString(keys::LastAdsRefillTime, engine::FormatRoundTrip(Now()));
  if (Menu* m = menu.get()) m->AdsRewardsCountReset();
}

long long DailyRewardCalendar::DaysBetween(const engine::LocalDateTime& from,
                                           const engine::LocalDateTime& to) {
  // A time in the future counts by its distance, like a past one.
  const double hours =
      std::fabs(std::chrono::duration<double, std::ratio<3600>>(to - from).count());
  return static_cast<long long>(hours / 24.0);
}

bool DailyRewardCalendar::RefillDue(const engine::LocalDateTime& now) const {
  const auto refilled =
      engine::ParseRoundTrip(Prefs::GetString(keys::LastAdsRefillTime, ""), now.offset);
  // Never refilled (a fresh install, or a store from before the refill was timed): due.
  return !refilled || DaysBetween(*refilled, now) >= 1;
}

void DailyRewardCalendar::Claim() {
  if (availableReward < 1) {
    if (availableReward == 0)
      std::fprintf(stderr, "Error! The player is trying to claim the same reward twice.\n");
    Check();
    return;
  }
  const int day = availableReward;
  engine::StoreTransaction claim;
  for (const auto& listener : listeners)
    if (listener) listener(day);
  lastReward = day;
  Prefs::SetInt(keys::LastReward, lastReward);
  Pay(day);
  if (day >= 1 && day <= 6) Analytics::DailyRewardRecieved(day - 1);
  // The allowance comes back with the day's reward; a day already refilled keeps its count.
  Refill();

  lastRewardTime = engine::FormatRoundTrip(Now());
  Prefs::SetString(keys::LastRewardTime, lastRewardTime);
  Prefs::SetInt(keys::DebugTime, DebugTime);
  Check();
}

int DailyRewardCalendar::DayAmount(int day) {
  constexpr int kAmounts[] = {150, 1, 0, 300, 2, 0};
  return day >= 1 && day <= 6 ? kAmounts[day - 1] : 0;
}

void DailyRewardCalendar::Pay(int day) {
  Menu* m = menu.get();
  const std::string source = "daily:" + std::to_string(day);
  auto currency = [m, &source](int amount) {
    wallet::Add(wallet::Purse::kCurrency, amount, source);
    if (m) m->UpdateCurrency();
  };
  auto lives = [m, &source](int amount) {
    wallet::Add(wallet::Purse::kLives, amount, source);
    if (m) m->UpdateLives();
  };
  auto box = [this] {
    if (engine::Button* x2 = X2.get()) {
      x2->interactable = false;
      if (auto* image = x2->GetComponent<engine::Image>()) image->color = Color(0.3f, 0.3f, 0.3f);
    }
    if (engine::Animation* a = X2Anim.get()) a->Stop();
    if (engine::GameObject* b = DailyBox.get()) b->SetActive(true);
    if (engine::Animation* a = CloseButtonAnim.get()) a->Play();
    RewardBox::DailyBoxRecieved = true;
    // Kept until the box is opened: closing the game first must not lose it.
    Prefs::SetInt(keys::DailyBoxWaiting, 1);
  };
  switch (day) {
    case 1:
      currency(DayAmount(1));
      break;
    case 2:
      lives(DayAmount(2));
      break;
    case 3:
      box();
      break;
    case 4:
      currency(DayAmount(4));
      break;
    case 5:
      lives(DayAmount(5));
      break;
    case 6:
      box();
      Menu::InGameRewardBoxRecived += 1;
      Prefs::SetInt(keys::InGameRewardBoxRecived, Menu::InGameRewardBoxRecived);
      break;
    default:
      break;
  }
}

engine::Ticks DailyRewardCalendar::TimeLeft() const {
  const engine::LocalDateTime now = Now();
  const auto last = engine::ParseRoundTrip(lastRewardTime, now.offset);
  if (!last) return engine::Ticks{0};
  return (*last + std::chrono::duration_cast<engine::Ticks>(kDay)) - now;
}

std::string DailyRewardCalendar::FormatTimeLeft(engine::Ticks left) {
  using namespace std::chrono;
  if (left < engine::Ticks{0}) left = engine::Ticks{0};
  const auto h = duration_cast<hours>(left);
  const auto m = duration_cast<minutes>(left - h);
  const auto s = duration_cast<seconds>(left - h - m);
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(h.count()),
                static_cast<long long>(m.count()), static_cast<long long>(s.count()));
  return text;
}

void DailyRewardCalendar::AdvanceHours(int hours) {
  DebugTime += hours;
  Prefs::SetInt(keys::DebugTime, DebugTime);
  Check();
}

void DailyRewardCalendar::ResetCalendar() {
  Prefs::DeleteKey(keys::LastRewardTime);
  Prefs::DeleteKey(keys::LastReward);
  Prefs::DeleteKey(keys::DebugTime);
  lastRewardTime.clear();
  lastReward = 0;
  DebugTime = 0;
  Check();
}
