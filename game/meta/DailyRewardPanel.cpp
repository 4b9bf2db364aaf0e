/*
 * Draws the reward calendar's state and passes the player's presses back to it. The panel asks the
 * calendar to work out the day on offer, repaints its tiles from the result and runs the countdown
 * each frame. A claim goes to the calendar, which calls the listener the pop-up registered in
 * Awake, so the pop-up opens without the panel knowing about it. Doubling leaves the shown day's
 * reward in AdsMain and starts a rewarded video.
 */
#include "game/meta/DailyRewardPanel.h"

#include "game/meta/DailyRewardCalendar.h"
#include "game/services/AdsMain.h"

namespace {

// Days count from 1 and the vector from 0, so day 1 is days[0]. Day 0, meaning none, and a day
// past the cycle give null.
const DayReward* DayOf(const DailyRewardCalendar& calendar, int day) {
  if (day < 1 || static_cast<size_t>(day) > calendar.days.size()) return nullptr;
  return &calendar.days[static_cast<size_t>(day - 1)];
}

}  // namespace

std::string DailyRewardPanel::AmountText(int amount, const std::string& unit, bool withUnit) {
  if (amount <= 0) return unit;
  return withUnit ? std::to_string(amount) + " " + unit : std::to_string(amount);
}

void DailyRewardPanel::OnEnable() {
  // Refresh only reads the calendar, so the day on offer has to be worked out first.
  if (DailyRewardCalendar* c = calendar.get()) c->Check();
  Refresh();
}

void DailyRewardPanel::Update() {
  DailyRewardCalendar* c = calendar.get();
  if (!c) return;
  const bool claimable = c->availableReward >= 1;
  if (!claimable) {
    const engine::Ticks left = c->TimeLeft();
    if (engine::Text* t = status.get())
      t->text =
          "Come back in " + DailyRewardCalendar::FormatTimeLeft(left) + " for your next reward";
    // The wait is over: Check puts the next day on offer and the tiles follow. The claim button
    // still uses the answer taken at the top, so it appears a frame later.
    if (left <= engine::Ticks{0}) {
      c->Check();
      Refresh();
    }
  } else if (engine::Text* t = status.get()) {
    t->text = "You can claim your reward!";
  }
  if (engine::GameObject* b = claimButton.get(); b && b->activeSelf() != claimable)
    b->SetActive(claimable);
}

void DailyRewardPanel::Claim() {
  if (DailyRewardCalendar* c = calendar.get()) c->Claim();
  Refresh();
}

void DailyRewardPanel::Refresh() {
  const DailyRewardCalendar* c = calendar.get();
  if (!c) return;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const DayTile& tile = tiles[i];
    const int day = static_cast<int>(i) + 1;
    const DayReward* reward = DayOf(*c, day);
    if (engine::Text* t = tile.label.get()) t->text = "Day " + std::to_string(day);
    if (reward) {
      if (engine::Text* t = tile.amount.get())
        t->text = AmountText(reward->amount, reward->unit, c->showUnits);
      if (engine::Image* p = tile.picture.get()) p->sprite = reward->picture;
    }
    // With day 3 claimed last and day 4 on offer, tiles 1 to 3 are marked claimed, tile 4 gets the
    // available tint and later ones the plain tint.
    const bool claimed = day <= c->lastReward;
    const bool available = day == c->availableReward;
    if (engine::Image* b = tile.back.get())
      b->color = available ? availableTint : claimed ? claimedTint : dayTint;
    if (engine::GameObject* mark = tile.claimedMark.get()) mark->SetActive(claimed);
  }
}

std::string DailyRewardPopup::RewardText(int amount, const std::string& unit) {
  if (amount > 0) return "You got " + std::to_string(amount) + " " + unit + "!";
  return "You got " + unit + "!";
}

void DailyRewardPopup::Awake() {
  if (DailyRewardCalendar* c = calendar.get()) {
    // The listener stays in the calendar's list, so it holds a Ref and tests it on each call
    // instead of keeping a bare this.
    const engine::Ref<DailyRewardPopup> self = this;
    c->listeners.emplace_back([self](int day) {
      if (DailyRewardPopup* p = self.get()) p->Show(day);
    });
  }
}

void DailyRewardPopup::Show(int day) {
  ThisDay = day;
  const DailyRewardCalendar* c = calendar.get();
  const DayReward* reward = c ? DayOf(*c, day) : nullptr;
  if (engine::GameObject* w = window.get()) w->SetActive(true);
  if (!reward) return;
  if (engine::Image* p = picture.get()) p->sprite = reward->picture;
  if (engine::Text* t = dayText.get()) t->text = "Day " + std::to_string(day);
  if (engine::Text* t = rewardtext.get()) t->text = RewardText(reward->amount, reward->unit);
}

void DailyRewardPopup::DoubleReward() {
  const DailyRewardCalendar* c = calendar.get();
  const DayReward* reward = c ? DayOf(*c, ThisDay) : nullptr;
  // The reward is described in AdsMain's statics before the video is requested. A day outside the
  // cycle leaves an empty unit and a value of 0.
  AdsMain::Day = ThisDay;
  AdsMain::unit = reward ? reward->unit : std::string();
  AdsMain::rewardvalue = reward ? reward->amount : 0;
  if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kDoubleDailyReward);
}

void DailyRewardPopup::Close() {
  if (engine::GameObject* w = window.get()) w->SetActive(false);
}
