#include "content/scenes/MenuRewards.h"

#include <memory>
#include <string>
#include <utility>

#include "content/scenes/Palette.h"
#include "content/scenes/WidgetKit.h"
#include "engine/anim/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/RewardList.h"
#include "game/meta/SkinController.h"
#include "game/meta/ValuesUpdate.h"
#include "game/services/Audio.h"

using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::AnimProperty;
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
using engine::Vector3;
using namespace palette;

namespace {

constexpr float kBoxDimAlpha = 0.82f;
// Sizes both the display's arrays and the per-slot tracks in the clips, so the two cover the same
// objects, Slot0 to Slot3.
constexpr int kMaxSlots = 4;

engine::Animation* AnimateClips(GameObject* go, std::initializer_list<AnimationClipPtr> clips) {
  auto* anim = go->AddComponent<engine::Animation>();
  // These clips answer to something the player does, so none may start by itself when the object
  // is shown. The pulsing buttons go through ui.Animate instead.
  anim->playAutomatically = false;
  for (const AnimationClipPtr& c : clips) anim->AddClip(c);
  return anim;
}

template <typename T>
T* FindInScene(engine::Scene& scene) {
  // Takes the first match in root order and looks at inactive objects too. Null when the scene has
  // none, so callers must allow for that.
  for (GameObject* go : scene.GetRootGameObjects())
    if (T* found = go->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}

// --- Clips ----------------------------------------------------------------------------------

// A box that wants to be opened wobbles and rests.
AnimationClipPtr IdleClip() {
  auto clip = std::make_shared<AnimationClip>("IdleRewardBox", 1.8f, true);
  // The wobble is over at 0.48 s; the equal keys at 0.48 and 1.8 hold the box still for the
  // remaining 1.32 s of the loop.
  clip->AddTrack(AnimProperty::RotationZ)
      .Key(0, 0.0f)
      .Key(0.12f, 8.0f)
      .Key(0.24f, -8.0f)
      .Key(0.36f, 5.0f)
      .Key(0.48f, 0.0f)
      .Key(1.8f, 0.0f);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.24f, Vector3{1.08f, 0.94f, 1})
      .Key(0.48f, Vector3{1, 1, 1});
  return clip;
}

// The box swells, the lid flies off, and the burst follows.
AnimationClipPtr OpenClip() {
  auto clip = std::make_shared<AnimationClip>("OpenRewardBox", 1.1f, false);
  // A single key at 0 sets the box upright, in case the tap came while the idle clip had it tilted
  // by up to 8 degrees.
  clip->AddTrack(AnimProperty::RotationZ).Key(0, 0.0f);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.35f, Vector3{1.25f, 0.85f, 1})
      .Key(0.6f, Vector3{1.45f, 1.45f, 1})
      .Key(1.1f, Vector3{1.35f, 1.35f, 1});
  // The lid waits until 0.55 s, while the box swells, then moves up and to the left. Zero is its
  // closed position, which the claim button's listener restores on the daily box.
  clip->AddTrack(AnimProperty::LocalPosition, "Cap")
      .Key(0, Vector3{0, 0, 0})
      .Key(0.55f, Vector3{0, 0, 0})
      .Key(0.8f, Vector3{-40, 120, 0})
      .Key(1.1f, Vector3{-70, 150, 0});
  clip->AddTrack(AnimProperty::RotationZ, "Cap").Key(0, 0.0f).Key(0.55f, 0.0f).Key(1.1f, 28.0f);
  // The bow is a child of the lid but has its own image, so it needs its own fade.
  for (const char* lid : {"Cap", "Cap/Bow"})
    clip->AddTrack(AnimProperty::Alpha, lid).Key(0, 1.0f).Key(0.75f, 1.0f).Key(1.1f, 0.0f);
  // The daily box has a Hint child; boxes from BuildMapBox share this clip without having one.
  clip->AddTrack(AnimProperty::Alpha, "Hint").Key(0, 1.0f).Key(0.25f, 0.0f);
  // Fires at the very end of the clip. BuildMenuRewards binds the name on each box's own
  // animation, so the burst comes from the box that was opened.
  clip->AddEvent(1.1f, "PlayParticle");
  return clip;
}

// The dimming's opacity over its pieces (the object itself when no path is given).
AnimationClipPtr DimClip(std::string name, float from, float to,
                         std::initializer_list<const char*> paths) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), 0.35f, false);
  // An empty path aims at the object that carries the animation, and any other path at a child, so
  // one clip can fade several pieces together.
  for (const char* path : paths)
    clip->AddTrack(AnimProperty::Alpha, path).Key(0, from).Key(0.35f, to);
  return clip;
}

std::string SlotPath(int k) {
  // The path as seen from the display's root: SlotPath(2) is "Slots/Slot2". FlightClip plays on
  // the Slots object itself and so leaves the first part out.
  return "Slots/Slot" + std::to_string(k);
}

// The slots pop up over the opened box, each back in its place.
AnimationClipPtr ShowSlotsClip() {
  auto clip = std::make_shared<AnimationClip>("BoxRewards", 0.7f, false);
  // The display stays at scale zero for the first 0.4 s, then overshoots to 1.12 and settles at 1.
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{0, 0, 1})
      .Key(0.4f, Vector3{0, 0, 1})
      .Key(0.6f, Vector3{1.12f, 1.12f, 1})
      .Key(0.7f, Vector3{1, 1, 1});
  clip->AddTrack(AnimProperty::Alpha, "Back").Key(0, 0.0f).Key(0.4f, 0.0f).Key(0.6f, 0.92f);
  // The previous claim's flight left the slots shrunk to nothing and moved away, so each is put
  // back to full size and zero offset before it is shown again.
  for (int k = 0; k < kMaxSlots; ++k) {
    clip->AddTrack(AnimProperty::LocalPosition, SlotPath(k)).Key(0, Vector3{0, 0, 0});
    clip->AddTrack(AnimProperty::LocalScale, SlotPath(k)).Key(0, Vector3{1, 1, 1});
  }
  // Handled by the LayOutSlots binding in BuildMenuRewards, which shows and spreads as many slots
  // as the current box has.
  clip->AddEvent(0, "LayOutSlots");
  return clip;
}

// The claim: the display's back fades and the rewards take off.
AnimationClipPtr CollectSlotsClip() {
  auto clip = std::make_shared<AnimationClip>("BoxRewardsCollect", 0.4f, false);
  // Starts from 0.92, the opacity at which ShowSlotsClip leaves the back; change the two together
  // or the back will jump.
  clip->AddTrack(AnimProperty::Alpha, "Back").Key(0, 0.92f).Key(0.4f, 0.0f);
  // Bound to ValuesUpdate::Anim, so the fly-in begins with the fade and not after it.
  clip->AddEvent(0, "Anim");
  return clip;
}

// The flying rewards shrink into the counters; the counters catch up as they land.
AnimationClipPtr FlightClip() {
  auto clip = std::make_shared<AnimationClip>("BoxRewardsScale", 1.3f, false);
  for (int k = 0; k < kMaxSlots; ++k)
    clip->AddTrack(AnimProperty::LocalScale, "Slot" + std::to_string(k))
        .Key(0, Vector3{1, 1, 1})
        .Key(0.9f, Vector3{0.7f, 0.7f, 1})
        .Key(1.3f, Vector3{0, 0, 1});
  // Both events sit at 1.3 s, where the slots reach scale zero, so the counters change as the
  // rewards vanish. UpdateSkins goes through a check that a skin was among them.
  clip->AddEvent(1.3f, "UpdateValues");
  clip->AddEvent(1.3f, "UpdateSkins");
  return clip;
}

// An attention loop for the buttons that want a tap.
AnimationClipPtr PulseClip(std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), 1.0f, true);
  // The first and last keys are equal, so the loop repeats without a jump.
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.5f, Vector3{1.1f, 1.1f, 1})
      .Key(1.0f, Vector3{1, 1, 1});
  return clip;
}

struct Clips {
  AnimationClipPtr idle = IdleClip();
  AnimationClipPtr open = OpenClip();
  AnimationClipPtr mapDimOn = DimClip("DimmingOn", 0, kBoxDimAlpha, {""});
  AnimationClipPtr mapDimOff = DimClip("DimmingOff", kBoxDimAlpha, 0, {""});
  AnimationClipPtr barsDimOn = DimClip("DimmingOn", 0, kBoxDimAlpha, {"Top", "Bottom"});
  AnimationClipPtr barsDimOff = DimClip("DimmingOff", kBoxDimAlpha, 0, {"Top", "Bottom"});
  AnimationClipPtr showSlots = ShowSlotsClip();
  AnimationClipPtr collectSlots = CollectSlotsClip();
  AnimationClipPtr flight = FlightClip();
  AnimationClipPtr pulse = PulseClip("Pulse");
};

const Clips& SharedClips() {
  // Built on first use and kept for the life of the process. The animations share these clip
  // objects, so changing one here would change it for each box that plays it.
  static const Clips clips;
  return clips;
}

// --- A box -----------------------------------------------------------------------------------

// A gift box with a lid: the body shows the ribbon through its cut, the lid sits on top.
void BuildBoxLook(WidgetKit& ui, RewardBox& box, GameObject* root, float size) {
  const float s = size / 200.0f;
  // The gift picture's box fills 0.8 of its half-size across and 0.7 up and down, 0.15 low.
  ui.Picture("Ribbon", root, kCentre, {0, -22 * s}, {100 * s, 90 * s}, "rect", kRibbon);
  box.Box = ui.Picture("Body", root, kCentre, {0, -10 * s}, {170 * s, 150 * s}, "gift",
                       Color(0.95f, 0.95f, 0.95f));
  box.Cap =
      ui.Picture("Cap", root, kCentre, {0, 46 * s}, {140 * s, 34 * s}, "rounded", Color::white());
  ui.Picture("Bow", box.Cap->gameObject(), kCentre, {0, 26 * s}, {50 * s, 34 * s}, "heart",
             kRibbon);
}

engine::ParticleSystem* BuildBurst(WidgetKit& ui, GameObject* parent) {
  GameObject* go = ui.Node("Burst", parent, kCentre, {}, {10, 10});
  auto* burst = go->AddComponent<engine::ParticleSystem>();
  burst->canvasSpace = true;
  burst->burst = 90;
  burst->emissionRate = 0;
  burst->duration = 0.2f;
  burst->startSpeed = 900;
  burst->startSize = 34;
  burst->startLifetime = 1.1f;
  burst->startColor = kGold;
  burst->spread = 1;
  return burst;
}

// --- The calendar -----------------------------------------------------------------------------

struct CalendarParts {
  // Passes the calendar's pieces on to BuildCalendarPopup, which fills in popup.
  DailyRewardCalendar* calendar = nullptr;
  GameObject* panelWindow = nullptr;
  DailyRewardPopup* popup = nullptr;
};

// The calendar's window, hidden until its entry opens it: a dimmed screen, the panel's body with
// its title and hint. Returns the body.
GameObject* CalendarWindow(WidgetKit& ui, GameObject* root, CalendarParts& parts) {
  GameObject* window = ui.Stretched("Panel", root);
  parts.panelWindow = window;
  parts.calendar->window = window;
  ui.Backdrop("Dim", window, kDialogDim);
  GameObject* body =
      ui.Picture("Body", window, kCentre, {0, -20}, {960, 1280}, "rounded", kPanel)->gameObject();
  ui.Label("Title", body, kTop, {0, -90}, {800, 100}, "Daily rewards", 72, kGold, true);
  ui.Label("Hint", body, kTop, {0, -175}, {860, 60}, "Come every day: the streak grows!", 38,
           kSoft);
  return body;
}

// Day i's tile, three to a row: its label, the picture of what it pays, the amount and the
// mark once claimed.
void CalendarDayTile(WidgetKit& ui, GameObject* body, DailyRewardPanel& panel,
                     const DailyRewardCalendar& calendar, size_t i) {
  const float col = static_cast<float>(i % 3) - 1.0f;
  const float row = static_cast<float>(i / 3);
  DailyRewardPanel::DayTile tile;
  Image* back =
      ui.Picture("Day " + std::to_string(i + 1), body, kCentre,
                 {col * 290.0f, 250.0f - row * 360.0f}, {260, 330}, "rounded", panel.dayTint);
  GameObject* b = back->gameObject();
  tile.back = back;
  tile.label = ui.Label("Label", b, kTop, {0, -40}, {240, 60}, "", 42, Color::white(), true);
  tile.picture = ui.Picture("Picture", b, kCentre, {0, 10}, {120, 120}, "", Color::white());
  tile.amount = ui.Label("Amount", b, kBottom, {0, 50}, {250, 70}, "", 34, Color::white());
  // The picture's colour follows what it shows.
  const std::string& picture = calendar.days[i].picture;
  if (picture == "coin") tile.picture->color = kGold;
  if (picture == "heart") tile.picture->color = Color(1, 0.3f, 0.4f);
  if (picture == "gift") tile.picture->color = Color(1, 0.55f, 0.6f);
  GameObject* mark =
      ui.Picture("Claimed", b, kTop, {95, -35}, {70, 70}, "check", kBrightGreen)->gameObject();
  tile.claimedMark = mark;
  panel.tiles.push_back(tile);
}

// The status line, the claim button and the close button under the days.
void CalendarButtons(WidgetKit& ui, GameObject* body, DailyRewardPanel* panel, GameObject* window) {
  panel->status = ui.Label("Status", body, kBottom, {0, 290}, {900, 80}, "", 42, Color::white());
  Button* claim =
      ui.Captioned("Claim", body, kBottom, {0, 160}, {480, 130}, "Claim", kBrightGreen, 64);
  panel->claimButton = claim->gameObject();
  ui.Animate(claim->gameObject(), SharedClips().pulse)->playAutomatically = true;
  const engine::Ref<DailyRewardPanel> p = panel;
  claim->AddListener([p] {
    if (DailyRewardPanel* x = p.get()) x->Claim();
  });
  const engine::Ref<GameObject> w = window;
  ui.Captioned("Close", body, kTop, {410, -70}, {110, 110}, "X", Color(0.85f, 0.25f, 0.3f), 56)
      ->AddListener([w] {
        if (GameObject* x = w.get()) x->SetActive(false);
      });
}

CalendarParts BuildCalendar(WidgetKit& ui, const MenuRewardHooks& hooks) {
  CalendarParts parts;
  GameObject* root = ui.Stretched("DailyRewards", hooks.dialogs);
  auto* calendar = root->AddComponent<DailyRewardCalendar>();
  parts.calendar = calendar;
  calendar->menu = hooks.menu;
  if (hooks.content) {
    calendar->days = hooks.content->days;
    calendar->showUnits = hooks.content->showUnits;
  }
  GameObject* body = CalendarWindow(ui, root, parts);
  GameObject* window = parts.panelWindow;
  auto* panel = window->AddComponent<DailyRewardPanel>();
  panel->calendar = calendar;
  for (size_t i = 0; i < calendar->days.size(); ++i)
    CalendarDayTile(ui, body, *panel, *calendar, i);
  CalendarButtons(ui, body, panel, window);
  window->SetActive(false);

  // The calendar's entry on the bottom bar opens it and puts its accent out.
  if (Button* entry = hooks.calendarEntry) {
    const engine::Ref<GameObject> w = window;
    const engine::Ref<GameObject> accent = hooks.calendarAccent;
    entry->AddListener([w, accent] {
      if (GameObject* a = accent.get()) a->SetActive(false);
      if (GameObject* x = w.get()) x->SetActive(true);
    });
  }
  return parts;
}

// The pop-up over the calendar: what the claim gave, and the offer to double it.
void BuildCalendarPopup(WidgetKit& ui, GameObject* dialogs, CalendarParts& parts) {
  GameObject* root = ui.Stretched("DailyRewardPopup", dialogs);
  auto* popup = root->AddComponent<DailyRewardPopup>();
  parts.popup = popup;
  popup->calendar = parts.calendar;
  GameObject* window = ui.Stretched("Window", root);
  popup->window = window;
  ui.Backdrop("Dim", window, Color(0, 0, 0, 0.55f));
  GameObject* body =
      ui.Picture("Body", window, kCentre, {0, 0}, {820, 900}, "rounded", Color(1, 0.84f, 0.2f))
          ->gameObject();
  GameObject* inner =
      ui.Picture("Inner", body, kCentre, {}, {780, 860}, "rounded", kPanel)->gameObject();
  popup->dayText = ui.Label("Day", inner, kTop, {0, -80}, {700, 100}, "", 70, kGold, true);
  popup->picture = ui.Picture("Picture", inner, kCentre, {0, 110}, {230, 230}, "", kGold);
  popup->rewardtext =
      ui.Label("Reward", inner, kCentre, {0, -80}, {740, 110}, "", 54, Color::white(), true);

  Button* x2 = ui.Captioned("X2", inner, kBottom, {-180, 130}, {320, 130}, "Watch: x2",
                            Color(0.2f, 0.5f, 0.35f), 46);
  engine::Animation* x2Anim = ui.Animate(x2->gameObject(), SharedClips().pulse);
  Button* close =
      ui.Captioned("Close", inner, kBottom, {180, 130}, {320, 130}, "OK", kBrightGreen, 56);
  engine::Animation* closeAnim = ui.Animate(close->gameObject(), SharedClips().pulse);
  parts.calendar->X2 = x2;
  parts.calendar->X2Anim = x2Anim;
  parts.calendar->CloseButtonAnim = closeAnim;

  const engine::Ref<DailyRewardPopup> p = popup;
  const engine::Ref<engine::Animation> x2a = x2Anim;
  x2->AddListener([p] {
    if (DailyRewardPopup* x = p.get()) x->DoubleReward();
  });
  // After a box day the player is taken to the box.
  const engine::Ref<GameObject> panelWindow = parts.panelWindow;
  close->AddListener([p, panelWindow] {
    if (DailyRewardPopup* x = p.get()) x->Close();
    if (RewardBox::DailyBoxRecieved)
      if (GameObject* w = panelWindow.get()) w->SetActive(false);
  });
  // Each claim's pop-up offers the doubling afresh: a box day or a doubling spent the button,
  // and a menu left open into the next day must not show it grey (and still pulsing) then. The
  // day's payout, which runs after this, takes it away again on a box day.
  const engine::Ref<Button> x2Ref = x2;
  const Color x2Tint = x2->GetComponent<Image>()->color;
  parts.calendar->listeners.emplace_back([x2Ref, x2a, x2Tint](int) {
    if (Button* b = x2Ref.get()) {
      b->interactable = true;
      if (Image* image = b->GetComponent<Image>()) image->color = x2Tint;
    }
    if (engine::Animation* a = x2a.get()) a->Play();
  });
  window->SetActive(false);
}

// --- The slots and the fly-in ----------------------------------------------------------------

struct SlotDisplay {
  // One display serves all boxes. The arrays hold the picture and the amount of Slot0 to Slot3 at
  // the same index.
  GameObject* root = nullptr;
  engine::Animation* anim = nullptr;
  GameObject* slotsObject = nullptr;
  Image* images[kMaxSlots] = {};
  Text* values[kMaxSlots] = {};
};

SlotDisplay BuildSlotDisplay(WidgetKit& ui, GameObject* dialogs) {
  SlotDisplay d;
  d.root = ui.Node("BoxRewards", dialogs, kBottomLeft, {540, 1290}, {920, 300});
  d.root->transform()->localScale = {0, 0, 1};
  Image* back = ui.Picture("Back", d.root, kCentre, {}, {920, 300}, "rounded",
                           Color(0.1f, 0.1f, 0.22f, 0.0f));
  (void)back;
  d.slotsObject = ui.Stretched("Slots", d.root);
  for (int k = 0; k < kMaxSlots; ++k) {
    GameObject* slot = ui.Node("Slot" + std::to_string(k), d.slotsObject, kCentre, {}, {190, 190});
    d.images[k] = ui.Picture("Picture", slot, kCentre, {0, 20}, {140, 140}, "coin", kGold);
    d.values[k] =
        ui.Label("Amount", slot, kBottom, {0, 5}, {190, 60}, "", 46, Color::white(), true);
  }
  d.anim = AnimateClips(d.root, {SharedClips().showSlots, SharedClips().collectSlots});
  return d;
}

// The bars go dark while a box is open.
struct BarsDimming {
  GameObject* dim = nullptr;
  engine::Animation* anim = nullptr;
};

BarsDimming BuildBarsDimming(WidgetKit& ui, GameObject* mapCanvas) {
  BarsDimming d;
  d.dim = ui.Stretched("BarsDimming", mapCanvas);
  for (const auto& [name, anchor, y] :
       {std::tuple{"Top", kTop, -110.0f}, std::tuple{"Bottom", kBottom, 110.0f}}) {
    Image* bar =
        ui.Picture(name, d.dim, anchor, {0, y}, {1080, 220}, "rect", Color(0.02f, 0.02f, 0.06f, 0));
    bar->raycastTarget = true;
  }
  d.anim = AnimateClips(d.dim, {SharedClips().barsDimOn, SharedClips().barsDimOff});
  d.dim->SetActive(false);
  return d;
}

// Box 0: pending, calendar and advert boxes open here, over a dimmed screen.
struct DailyBox {
  RewardBox* box = nullptr;
  Text* hint = nullptr;  // "Tap the box to open it!"
};

DailyBox BuildDailyBox(WidgetKit& ui, const MenuRewardHooks& hooks, CalendarParts& calendar) {
  const Clips& clips = SharedClips();
  GameObject* dailyRoot = ui.Stretched("DailyBox", hooks.dialogs);
  auto* daily = dailyRoot->AddComponent<RewardBox>();
  daily->DailyReward = true;
  // The map fades while the box waits, and goes dark while it opens.
  ui.Backdrop("Waiting", dailyRoot, Color(0.02f, 0.02f, 0.06f, 0.55f));
  Image* dailyDim = ui.Backdrop("DailyBoxDimming", dailyRoot, Color(0.02f, 0.02f, 0.06f, 0.6f));
  engine::Animation* dailyDimAnim =
      AnimateClips(dailyDim->gameObject(), {clips.mapDimOn, clips.mapDimOff});
  dailyDim->gameObject()->SetActive(false);
  Button* dailyButton =
      ui.Tappable("Box", dailyRoot, kCentre, {0, -20}, {320, 320}, "rect", Color(0, 0, 0, 0));
  GameObject* dailyBox = dailyButton->gameObject();
  BuildBoxLook(ui, *daily, dailyBox, 320);
  // The opening clip fades the hint out; the claim brings it back for the next box.
  Text* hint = ui.Label("Hint", dailyBox, kCentre, {0, -240}, {900, 90}, "Tap the box to open it!",
                        54, Color::white(), true);
  daily->button = dailyButton;
  daily->BoxAnim = AnimateClips(dailyBox, {clips.idle, clips.open});
  daily->Particle = BuildBurst(ui, dailyBox);
  daily->DimmingPanel2 = dailyDim->gameObject();
  daily->Dimming2Anim = dailyDimAnim;
  daily->RewardImage.resize(3);
  daily->RewardValue.resize(3);
  calendar.calendar->DailyBox = dailyRoot;
  // The opening clip plays on the box's picture; its end event belongs to the box.
  const engine::Ref<MapManager> map = hooks.map;
  dailyButton->AddListener([map] {
    if (MapManager* m = map.get()) m->OpenDailyRewardBox();
  });
  dailyRoot->SetActive(false);
  return {daily, hint};
}

// What every box shares: the slot display, the claim button, the reward list and the bars'
// dimming.
struct SharedBoxParts {
  SlotDisplay display;
  Button* claim = nullptr;
  RewardList* list = nullptr;
  BarsDimming bars;
};

// Every box shows its slots on the shared display, the first ones for a short box; a map box
// opens by its button.
void WireBoxes(const std::vector<RewardBox*>& all, const SharedBoxParts& shared,
               const MenuRewardHooks& hooks, WidgetKit& ui) {
  auto* audio = FindInScene<Audio>(ui.scene());
  auto* skins = FindInScene<SkinController>(ui.scene());
  for (RewardBox* box : all) {
    for (size_t k = 0; k < box->RewardImage.size() && k < kMaxSlots; ++k) {
      box->RewardImage[k] = shared.display.images[k];
      box->RewardValue[k] = shared.display.values[k];
    }
    box->BoxRewards = shared.display.anim;
    box->ClaimButton = shared.claim->gameObject();
    box->Scroll = hooks.scroll;
    box->rewardList = shared.list;
    box->audio = audio;
    box->menu = hooks.menu;
    box->SkinControl = skins;
    box->DimmingPanel3 = shared.bars.dim;
    box->Dimming3Anim = shared.bars.anim;
    if (!box->DailyReward) {
      box->DimmingPanel2 = hooks.layer.dim;
      box->Dimming2Anim = hooks.layer.dim->GetComponent<engine::Animation>();
    }
    const engine::Ref<RewardBox> self = box;
    box->BoxAnim->Bind("PlayParticle", [self] {
      if (RewardBox* b = self.get()) b->PlayParticle();
    });
  }
  const engine::Ref<MapManager> map = hooks.map;
  for (size_t n = 1; n < all.size(); ++n)
    all[n]->button->AddListener([map, n] {
      if (MapManager* m = map.get()) m->OpenRewardBox(static_cast<int>(n));
    });
}

// The display lays out as many slots as the opening box has. Returns the slots' objects.
std::vector<engine::Ref<GameObject>> BindSlotLayout(const SlotDisplay& display,
                                                    const std::vector<RewardBox*>& all) {
  std::vector<engine::Ref<RewardBox>> boxRefs(all.begin(), all.end());
  std::vector<engine::Ref<GameObject>> slotObjects;
  for (const Image* image : display.images)
    slotObjects.emplace_back(image->transform()->parent()->gameObject());
  display.anim->Bind("LayOutSlots", [boxRefs, slotObjects] {
    const auto number = static_cast<size_t>(RewardBox::BoxNumber);
    const RewardBox* box = number < boxRefs.size() ? boxRefs[number].get() : nullptr;
    const size_t count = box ? box->RewardImage.size() : 0;
    for (size_t k = 0; k < slotObjects.size(); ++k) {
      GameObject* slot = slotObjects[k].get();
      if (!slot) continue;
      slot->SetActive(k < count);
      const float x = (static_cast<float>(k) - (static_cast<float>(count) - 1) * 0.5f) * 215.0f;
      slot->GetComponent<engine::RectTransform>()->anchoredPosition = {x, 0};
    }
  });
  return slotObjects;
}

// The fly-in's clip events: the claim sets it off, the landing updates the counters, and only a
// flight that carried a skin lands on the skins entry.
void BindFlight(const SlotDisplay& display, engine::Animation* flight, ValuesUpdate* flyIn) {
  const engine::Ref<ValuesUpdate> fly = flyIn;
  display.anim->Bind("Anim", [fly] {
    if (ValuesUpdate* v = fly.get()) v->Anim();
  });
  flight->Bind("UpdateValues", [fly] {
    if (ValuesUpdate* v = fly.get()) v->UpdateValues();
  });
  flight->Bind("UpdateSkins", [fly] {
    ValuesUpdate* v = fly.get();
    if (!v) return;
    for (size_t k = 0; k < 3; ++k)
      if (GameObject* slot = v->Picture(k);
          slot && slot->activeSelf() && ValuesUpdate::RewardType[k] == 0) {
        v->UpdateSkins();
        return;
      }
  });
}

// The fly-in: slots 0 to 2 fly to the counters they paid into.
void BuildFlyIn(WidgetKit& ui, const MenuRewardHooks& hooks, const SlotDisplay& display,
                const std::vector<engine::Ref<GameObject>>& slotObjects) {
  auto* skins = FindInScene<SkinController>(ui.scene());
  auto* flyIn = display.slotsObject->AddComponent<ValuesUpdate>();
  flyIn->menu = hooks.menu;
  flyIn->Reward = slotObjects[0];
  flyIn->Reward1 = slotObjects[1];
  flyIn->Reward2 = slotObjects[2];
  flyIn->Currency = hooks.currencyIcon;
  flyIn->Lives = hooks.livesIcon;
  flyIn->Skins = hooks.skinsEntry;
  flyIn->Shop = hooks.shopEntry;
  engine::Animation* flight = AnimateClips(display.slotsObject, {SharedClips().flight});
  flyIn->SizeAnim = flight;
  // The skins entry's badge and owned count are the skins panel's own.
  if (skins) {
    if (Image* badge = skins->NewSkin.get()) flyIn->NewSkin = badge->gameObject();
    flyIn->TotalReceivedSkins = skins->TotalReceivedSkinsText;
  }
  BindFlight(display, flight, flyIn);
}

// One claim button for every box: a map box closes, and the daily box after it, which comes
// back closed next time.
void BindClaim(Button* claim, const MenuRewardHooks& hooks, const DailyBox& daily) {
  const engine::Ref<MapManager> map = hooks.map;
  const engine::Ref<RewardBox> dailyRef = daily.box;
  const engine::Ref<Text> hintRef = daily.hint;
  claim->AddListener([map, dailyRef, hintRef] {
    if (Text* h = hintRef.get()) h->color.a = 1;
    if (MapManager* m = map.get()) m->ClaimRewardBox();
    if (RewardBox* d = dailyRef.get()) {
      d->CloseDailyBox();
      if (engine::Image* cap = d->Cap.get()) {
        engine::Transform* lid = cap->transform();
        lid->localPosition = {};
        lid->localRotation = engine::Quaternion::identity();
        cap->color.a = 1;
        if (auto* bow = lid->GetChild(0)->gameObject()->GetComponent<engine::Image>())
          bow->color.a = 1;
      }
      if (engine::Button* b = d->button.get()) b->transform()->localScale = {1, 1, 1};
    }
  });
}

}  // namespace

MapBoxLayer BuildMapBoxLayer(WidgetKit& ui, GameObject* content) {
  MapBoxLayer layer;
  // The map's dimming: big enough to cover the view wherever the open box stands.
  layer.dim = ui.Node("BoxDimming", content, kBottomLeft, {540, 0}, {2600, 5200});
  auto* image = layer.dim->AddComponent<Image>();
  image->sprite = "rect";
  image->color = Color(0.02f, 0.02f, 0.06f, 0);
  image->raycastTarget = true;
  AnimateClips(layer.dim, {SharedClips().mapDimOn, SharedClips().mapDimOff});
  layer.dim->SetActive(false);
  layer.boxes = ui.Stretched("Boxes", content);
  return layer;
}

RewardBox* BuildMapBox(WidgetKit& ui, const MapBoxLayer& layer, int number,
                       const BoxDefinition& box, Vector2 at) {
  // The mark an opened box leaves, under the box itself.
  GameObject* marker =
      ui.Picture("Claimed " + std::to_string(number), layer.boxes, kBottomLeft, {at.x, at.y - 70},
                 {190, 56}, "circle", Color(0.55f, 0.5f, 0.85f, 0.35f))
          ->gameObject();
  Button* button = ui.Tappable("RewardBox " + std::to_string(number), layer.boxes, kBottomLeft, at,
                               {200, 200}, "rect", Color(0, 0, 0, 0));
  button->interactable = false;
  GameObject* root = button->gameObject();
  auto* reward = root->AddComponent<RewardBox>();
  reward->RequiredLevel = box.RequiredLevel;
  reward->button = button;
  reward->ClaimedBox = marker;
  reward->self = root->GetComponent<engine::RectTransform>();
  BuildBoxLook(ui, *reward, root, 200);
  reward->BoxAnim = AnimateClips(root, {SharedClips().idle, SharedClips().open});
  reward->Particle = BuildBurst(ui, root);
  // The slot count is read off by the scene wiring; the slots themselves are shared.
  reward->RewardImage.resize(static_cast<size_t>(box.Slots));
  reward->RewardValue.resize(static_cast<size_t>(box.Slots));
  return reward;
}

MenuRewardParts BuildMenuRewards(WidgetKit& ui, const MenuRewardHooks& hooks) {
  SharedBoxParts shared;
  shared.bars = BuildBarsDimming(ui, hooks.mapCanvas);
  CalendarParts calendar = BuildCalendar(ui, hooks);
  const DailyBox daily = BuildDailyBox(ui, hooks, calendar);

  shared.display = BuildSlotDisplay(ui, hooks.dialogs);
  shared.claim = ui.Captioned("ClaimBox", hooks.dialogs, kBottomLeft, {540, 470}, {460, 140},
                              "Claim", kBrightGreen, 66);
  ui.Animate(shared.claim->gameObject(), SharedClips().pulse)->playAutomatically = true;
  shared.claim->gameObject()->SetActive(false);
  GameObject* listObject = ui.Node("RewardList", hooks.dialogs, kCentre, {}, {1, 1});
  shared.list = listObject->AddComponent<RewardList>();
  shared.list->CurrencyTint = kGold;
  shared.list->LiveTint = Color(1, 0.3f, 0.4f);

  std::vector<RewardBox*> all{daily.box};
  all.insert(all.end(), hooks.boxes.begin(), hooks.boxes.end());
  WireBoxes(all, shared, hooks, ui);
  BuildFlyIn(ui, hooks, shared.display, BindSlotLayout(shared.display, all));
  BindClaim(shared.claim, hooks, daily);

  BuildCalendarPopup(ui, hooks.dialogs, calendar);
  MenuRewardParts parts;
  parts.daily = daily.box;
  parts.x2 = calendar.calendar->X2.get();
  parts.x2Anim = calendar.calendar->X2Anim.get();
  parts.closeAnim = calendar.calendar->CloseButtonAnim.get();
  parts.rewardtext = calendar.popup->rewardtext.get();
  return parts;
}
