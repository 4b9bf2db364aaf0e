#pragma once
// The daily reward calendar: one reward a calendar day from a fixed cycle, the advert allowance
// refilled once a reward day, and a streak that restarts at day 1 after two days away. The day
// on offer is worked out from the stored claim time and day, so closing the game never loses a
// claimable day.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Menu;

// One day of the cycle, as the calendar shows it.
struct DayReward {
  std::string unit;     // "coins", "life", "reward box"
  int amount = 0;       // 0 for a reward without a count
  std::string picture;  // a picture name the window draws
};

class DailyRewardCalendar : public engine::Component {
 public:
  // Scene-set.
  std::vector<DayReward> days;  // the cycle; its length is the number of days
  bool showUnits = true;        // the panel writes the unit after each amount
  engine::Ref<Menu> menu;
  engine::Ref<engine::GameObject> DailyBox;  // box 0
  engine::Ref<engine::Button> X2;            // the pop-up's doubling button
  engine::Ref<engine::Animation> X2Anim;
  engine::Ref<engine::Animation> CloseButtonAnim;
  engine::Ref<engine::GameObject> window;  // the calendar's panel, shown while it is open

  // State.
  int availableReward = 0;     // the day that can be claimed, 0 for none
  int lastReward = 0;          // the last claimed day ("LastReward")
  std::string lastRewardTime;  // "LastRewardTime", empty before the first claim
  int DebugTime = 0;           // test offset in whole hours
  int FirstRewardOfTheDayClaimed = 0;

  // Called with the day on every claim, before it pays.
  std::vector<std::function<void(int day)>> listeners;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // Works out which day can be claimed now, and marks the Daily button while one can.
  void Check();
  // Refills the advert allowance, once a reward day, and notes when.
  void Refill();
  // The claim button.
  void Claim();
  // What a claim of `day` pays, in coins or lives (0 for a box day and for days past the
  // sixth): payouts are fixed by day number, and the calendar's list must show the same.
  static int DayAmount(int day);

  // The calendar's clock: the device's time plus the test offset.
  engine::LocalDateTime Now() const;
  // Time until the next day can be claimed; zero or less when it can (or nothing was claimed).
  engine::Ticks TimeLeft() const;
  // "{0:D2}:{1:D2}:{2:D2}" of the hours, minutes and seconds of a time left.
  static std::string FormatTimeLeft(engine::Ticks left);

  // Development aids, offered by the simulator: move the calendar's clock, forget every claim.
  void AdvanceHours(int hours);
  void ResetCalendar();

 private:
  void WorkOutTheDay();
  void Pay(int day);
  void SetRefillFlag(int value);
  // Whole days between two times, by their absolute distance.
  static long long DaysBetween(const engine::LocalDateTime& from, const engine::LocalDateTime& to);
  // A day or more has passed since the allowance was last refilled.
  bool RefillDue(const engine::LocalDateTime& now) const;
};
