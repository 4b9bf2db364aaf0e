// prismroll-sim menu: the daily calendar and the reward boxes, through their own buttons: claim
// the day, open a map box, claim the open box, open every waiting box, and the calendar's test
// clock. Every opening's slots are kept for the report.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/MenuObjects.h"
#include "apps/tools/MenuActions.h"
#include "backends/headless/HeadlessRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"
#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/ValuesUpdate.h"

namespace {

using menu_objects::ButtonOf;
using menu_objects::Calendar;
using menu_objects::CloseOf;
using menu_objects::Map;
using nlohmann::ordered_json;

ordered_json& OpeningsKept() {
  static ordered_json openings = ordered_json::array();
  return openings;
}
// By map box: its opening is in OpeningsKept().
std::vector<bool>& Listed() {
  static std::vector<bool> listed;
  return listed;
}

// The slots of the opening that just ended, as its box shows them.
void RecordOpening(const RewardBox& box) {
  ordered_json slots = ordered_json::array();
  for (size_t k = 0; k < box.RewardImage.size() && k < ValuesUpdate::RewardType.size(); ++k) {
    const engine::Text* text = k < box.RewardValue.size() ? box.RewardValue[k].get() : nullptr;
    const std::string amount = text ? text->text : "";
    switch (ValuesUpdate::RewardType[k]) {
      case 0:
        slots.push_back({{"kind", "skin"}, {"skin", box.SkinValue}});
        break;
      case 1:
        slots.push_back({{"kind", "life"}, {"amount", std::stoi(amount)}});
        break;
      default:
        slots.push_back({{"kind", "currency"}, {"amount", std::stoi(amount)}});
        break;
    }
  }
  OpeningsKept().push_back(slots);
}

// After a tap that opens a box: its opening plays until the claim button shows.
bool AwaitOpening(MenuDriver& menu, const RewardBox& box, std::string& error) {
  if (!menu.StepUntil(5, [&box] { return box.ClaimButton && box.ClaimButton->activeSelf(); })) {
    error = "the box did not open";
    return false;
  }
  menu_objects::NoteOpenings();
  return true;
}

bool ClaimDaily(MenuDriver& menu, std::string_view, std::string& error) {
  MapManager* map = Map();
  DailyRewardCalendar* c = Calendar();
  engine::Button* entry = map ? map->DailyRewardButton.get() : nullptr;
  if (!c || !entry || !entry->gameObject()->activeInHierarchy()) {
    error = "the calendar is not open yet (it opens at level 3)";
    return false;
  }
  if (!entry->interactable) {
    error = "a box is open: claim it first (claim-box)";
    return false;
  }
  menu.Tap(entry);
  engine::GameObject* panel = c->transform()->GetChild(0)->gameObject();
  const auto* faces = panel->GetComponent<DailyRewardPanel>();
  engine::Button* claim = faces ? ButtonOf(faces->claimButton) : nullptr;
  if (!claim) {
    error = "nothing to claim: the next reward comes in " +
            DailyRewardCalendar::FormatTimeLeft(c->TimeLeft());
    menu.Tap(CloseOf(panel));
    return false;
  }
  menu.Tap(claim);
  menu.runtime().RunSeconds(0.5);
  // The pop-up's OK; after a box day it leaves the player at the box.
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  engine::GameObject* popup = s ? s->Find("DailyRewardPopup") : nullptr;
  if (popup) menu.Tap(CloseOf(popup));
  if (panel->activeSelf()) menu.Tap(CloseOf(panel));
  menu.Settle();
  return true;
}

// The player scrolls the map until the box stands in the middle of the view.
void ScrollTo(MapManager& map, const RewardBox& box) {
  engine::ScrollView* view = map.Scroller.get();
  engine::UiNode boxNode, viewNode;
  if (!view || !engine::PlaceWidget(*box.gameObject(), boxNode) ||
      !engine::PlaceWidget(*view->gameObject(), viewNode))
    return;
  view->contentOffset.y += viewNode.rect.center().y - boxNode.rect.center().y;
}

bool OpenBox(MenuDriver& menu, std::string_view argument, std::string& error) {
  const std::string number(argument);
  char* end = nullptr;
  const long n = std::strtol(number.c_str(), &end, 10);
  if (number.empty() || *end != '\0') {
    error = "open-box needs a box number";
    return false;
  }
  MapManager* map = Map();
  if (!map || n < 1 || static_cast<size_t>(n) >= map->rewardbox.size()) {
    error = "box " + std::to_string(n) + " is not on the map (boxes 1 to " +
            std::to_string(map ? map->rewardbox.size() - 1 : 0) + ")";
    return false;
  }
  RewardBox* box = map->rewardbox[static_cast<size_t>(n)].get();
  if (box->Collected == 1) {
    error = "box " + std::to_string(n) + " is already open";
    return false;
  }
  if (MapManager::CurrentLevel < box->RequiredLevel) {
    error = "box " + std::to_string(n) + " is locked: it opens at level " +
            std::to_string(box->RequiredLevel);
    return false;
  }
  if (RewardBox::BoxNumber != 0 || RewardBox::DailyBoxRecieved) {
    error = "another box is open: claim it first";
    return false;
  }
  ScrollTo(*map, *box);
  menu.Tap(box->button.get());
  return AwaitOpening(menu, *box, error);
}

bool ClaimBox(MenuDriver& menu, std::string_view, std::string& error) {
  MapManager* map = Map();
  const RewardBox* daily = map && !map->rewardbox.empty() ? map->rewardbox[0].get() : nullptr;
  engine::Button* claim = daily ? ButtonOf(daily->ClaimButton) : nullptr;
  if (!claim) {
    error = "no box is open";
    return false;
  }
  menu.Tap(claim);
  menu_objects::NoteOpenings();  // the claimed box is closed now
  menu.Settle();
  return true;
}

bool OpenPending(MenuDriver& menu, std::string_view, std::string& error) {
  MapManager* map = Map();
  RewardBox* daily = map && !map->rewardbox.empty() ? map->rewardbox[0].get() : nullptr;
  if (!daily || (!RewardBox::DailyBoxRecieved && Menu::InGameRewardBoxRecived <= 0)) {
    error = "no box is waiting";
    return false;
  }
  // Each box opens through the daily box: the player taps a box that waits, and the next one
  // opens by itself a second after the claim.
  for (int guard = 0; guard < 1000; ++guard) {
    menu.StepUntil(3, [] { return RewardBox::DailyBoxRecieved; });
    if (!RewardBox::DailyBoxRecieved) break;
    if (!daily->Open) menu.Tap(daily->button.get());
    if (!AwaitOpening(menu, *daily, error)) return false;
    menu.Tap(daily->ClaimButton->GetComponent<engine::Button>());
    menu_objects::NoteOpenings();  // the claimed box is closed now; the next may open in its place
    menu.Settle();
  }
  return true;
}

// The calendar's test clock (development aids): hours hours on, or back to its first day.
template <int hours>
bool CalendarClock(MenuDriver&, std::string_view, std::string& error) {
  DailyRewardCalendar* c = Calendar();
  if (!c) {
    error = "the menu has no calendar";
    return false;
  }
  if (hours == 0)
    c->ResetCalendar();
  else
    c->AdvanceHours(hours);
  return true;
}

const bool registered =
    RegisterMenuAction({"claim-daily", "", "open the calendar, claim the day and close the pop-up",
                        &ClaimDaily}) &&
    RegisterMenuAction(
        {"open-box", "N", "open map box N and wait for its claim button", &OpenBox}) &&
    RegisterMenuAction(
        {"claim-box", "", "claim the open box and watch the rewards fly home", &ClaimBox}) &&
    RegisterMenuAction({"open-pending", "",
                        "open and claim the waiting daily box and every box after it",
                        &OpenPending}) &&
    RegisterMenuAction(
        {"advance-hour", "", "the calendar's test clock: an hour on", &CalendarClock<1>}) &&
    RegisterMenuAction(
        {"advance-day", "", "the calendar's test clock: a day on", &CalendarClock<24>}) &&
    RegisterMenuAction(
        {"reset-calendar", "", "the calendar's test clock: back to day one", &CalendarClock<0>});

}  // namespace

namespace menu_objects {

const ordered_json& Openings() {
  return OpeningsKept();
}

void NoteOpenings() {
  MapManager* map = Map();
  if (!map) return;
  std::vector<bool>& listed = Listed();
  listed.resize(map->rewardbox.size());
  for (size_t i = 0; i < map->rewardbox.size(); ++i) {
    const RewardBox* box = map->rewardbox[i].get();
    const bool showing =
        box && box->Open && box->ClaimButton && box->ClaimButton->activeInHierarchy();
    if (showing && !listed[i]) RecordOpening(*box);
    listed[i] = showing;
  }
}

void ForgetOpenings() {
  OpeningsKept() = ordered_json::array();
  Listed().clear();
}

}  // namespace menu_objects
