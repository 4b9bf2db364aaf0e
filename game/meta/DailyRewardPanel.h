#pragma once
// The calendar's faces: the panel listing the days of the cycle with the countdown to the next
// one, and the pop-up that shows what a claim gave and offers to double it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class DailyRewardCalendar;

class DailyRewardPanel : public engine::Component {
 public:
  struct DayTile {
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Text> label;   // "Day {0}"
    engine::Ref<engine::Text> amount;  // the amount and unit
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::GameObject> claimedMark;
  };

  // Scene-set.
  engine::Ref<DailyRewardCalendar> calendar;
  std::vector<DayTile> tiles;  // one per day of the cycle
  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> claimButton;
  engine::Color dayTint{0.2f, 0.22f, 0.42f};
  engine::Color availableTint{0.22f, 0.62f, 0.95f};
  engine::Color claimedTint{0.25f, 0.55f, 0.35f};

  void OnEnable() override;
  void Update() override;

  // The claim button.
  void Claim();
  // Rewrites every tile from the calendar.
  void Refresh();

  // "150 coins", or the unit alone for a reward without a count.
  static std::string AmountText(int amount, const std::string& unit, bool withUnit);
};

class DailyRewardPopup : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<DailyRewardCalendar> calendar;
  engine::Ref<engine::GameObject> window;  // shown on a claim
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Text> dayText;
  engine::Ref<engine::Text> rewardtext;

  int ThisDay = 0;  // the day the pop-up shows

  void Awake() override;

  // A claim of this day: its picture and "You got ...".
  void Show(int day);
  // The doubling button: a rewarded video pays the day once more.
  void DoubleReward();
  void Close();

  static std::string RewardText(int amount, const std::string& unit);
};
