#include "content/scenes/MenuScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/data/Rewards.h"
#include "content/data/Skins.h"
#include "content/scenes/Looks.h"
#include "content/scenes/Materials.h"
#include "content/scenes/MenuRewards.h"
#include "content/scenes/Palette.h"
#include "content/scenes/RatePrompt.h"
#include "content/scenes/SceneAudio.h"
#include "content/scenes/SettingsPanel.h"
#include "content/scenes/ShopPanels.h"
#include "content/scenes/WidgetKit.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/ScoreBallSlot.h"
#include "game/meta/BuyCurrency.h"
#include "game/meta/BuySkins.h"
#include "game/meta/EndlessRun.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SkinController.h"
#include "game/meta/SkinSwap.h"
#include "game/meta/SkinText.h"
#include "game/presentation/Animations.h"
#include "game/presentation/MapPath.h"
#include "game/presentation/PanelClose.h"
#include "game/presentation/Turntable.h"
#include "game/services/AdsMain.h"
#include "game/services/Analytics.h"
#include "game/services/GlowController.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using namespace palette;

namespace {

// The menu's text: given its colour at each label, regular weight, captions at 52.
constexpr WidgetStyle kMenuStyle{Color::white(), false, 52};

// An attention loop: the object breathes in and out.
engine::AnimationClipPtr Pulse(std::string name, float seconds, float amount) {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), seconds, true);
  const float peak = 1.0f + amount;
  clip->AddTrack(engine::AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(seconds * 0.5f, Vector3{peak, peak, 1})
      .Key(seconds, Vector3{1, 1, 1});
  return clip;
}

// A first appearance: the object pops out of nothing and settles.
engine::AnimationClipPtr Pop(std::string name) {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), 0.7f, false);
  clip->AddTrack(engine::AnimProperty::LocalScale)
      .Key(0, Vector3{0, 0, 1})
      .Key(0.42f, Vector3{1.25f, 1.25f, 1})
      .Key(0.7f, Vector3{1, 1, 1});
  return clip;
}

// A gift that wants to be opened: it wobbles and rests.
engine::AnimationClipPtr Wobble(std::string name) {
  auto clip = std::make_shared<engine::AnimationClip>(std::move(name), 1.6f, true);
  clip->AddTrack(engine::AnimProperty::RotationZ)
      .Key(0, 0.0f)
      .Key(0.15f, 9.0f)
      .Key(0.3f, -9.0f)
      .Key(0.45f, 6.0f)
      .Key(0.6f, 0.0f)
      .Key(1.6f, 0.0f);
  return clip;
}

struct MenuClips {
  engine::AnimationClipPtr frontier = Pulse("LevelButton", 1.2f, 0.1f);
  engine::AnimationClipPtr bonusLess = Pulse("BonusLess", 1.0f, 0.08f);
  engine::AnimationClipPtr bonusMore = Pulse("BonusMore", 1.0f, 0.08f);
  engine::AnimationClipPtr skins = Pop("SkinButton");
  engine::AnimationClipPtr endless = Pop("EndlessButton");
  engine::AnimationClipPtr gift = Wobble("AdsRewardBox");
};

// Where slot s of the map sits inside the scrolled content: a gentle zigzag upwards.
Vector2 SlotPosition(int slot) {
  const float x = 540.0f + 230.0f * std::sin(static_cast<float>(slot) * 0.85f);
  return {x, kMapFirstSlot + kMapSlotSpacing * static_cast<float>(slot)};
}

struct MapParts {
  MenuClips clips;
  GameObject* content = nullptr;
  LevelPanel* panel = nullptr;
  engine::Ref<Animations> animations;  // opens and closes the level panel
  engine::Ref<PanelClose> panelDoor;
  engine::Animation* panelAnimation = nullptr;
  Image* body = nullptr;
  std::vector<Text*> captions;
};

LevelSettings* BuildLevel(WidgetKit& ui, const MapParts& parts, const LevelDefinition& d,
                          int slot) {
  const Vector2 at = SlotPosition(slot);
  GameObject* root =
      ui.Node("Level " + std::to_string(d.LevelValue), parts.content, kBottomLeft, at, {240, 240});
  auto* level = root->AddComponent<LevelSettings>();
  level->LevelValue = d.LevelValue;
  level->SceneTipe = d.SceneTipe;
  level->LevelPurpose = d.LevelPurpose;
  level->RequiredScore = d.RequiredScore;
  level->Speed = d.Speed;
  level->HardLevel = d.HardLevel;
  level->OnlyMoving = d.OnlyMoving;
  level->Colors = d.Colors;
  level->Clip = d.Clip;
  level->Distance = d.Distance;
  level->levelpanel = parts.panel;

  // Depth and light: a shadow under the button and a rim in the ball's colour around it.
  ui.Picture("Shadow", root, kCentre, {8, -14}, {214, 214}, "circle", Color(0, 0, 0, 0.45f));
  looks::Tint(ui.Picture("Rim", root, kCentre, {}, {214, 214}, "ring", Color(1, 1, 1, 0.4f)),
              looks::BallTone(Color::white(), 0.6f, 0.45f));
  // What a level not reached yet looks like: a grey stone with a lock.
  Image* stone = ui.Picture("Locked", root, kCentre, {}, {170, 170}, "circle", kLocked);
  ui.Picture("Lock", stone->gameObject(), kCentre, {}, {80, 80}, "lock",
             Color(0.55f, 0.57f, 0.66f));

  Button* button = ui.Tappable("LevelButton", root, kCentre, {}, {200, 200}, "circle",
                               d.HardLevel ? Color(1, 0, 0) : Color(1, 1, 1));
  GameObject* face = button->gameObject();
  level->LevelButton = face;
  level->LevelCircle = face->GetComponent<Image>();
  level->LevelAnim = ui.Animate(face, parts.clips.frontier);
  // A hard level keeps the lock image as its mark, drawn as a hard level's bolt (not a padlock,
  // which would read as locked) on a dark red seal that reads on any circle.
  if (d.HardLevel)
    ui.Picture("HardSeal", face, kCentre, {}, {130, 130}, "circle", Color(0.55f, 0.05f, 0.08f));
  Image* lock = ui.Picture("Lock", face, kCentre, {}, {86, 86}, d.HardLevel ? "hard" : "lock",
                           d.HardLevel ? Color::white() : kDarkInk);
  level->LockImage = lock;
  ui.Label("Number", face, kCentre, {0, 4}, {200, 120}, "", 84, kDarkInk, true);
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 62.0f;
    const float y = i == 1 ? -112.0f : -100.0f;
    level->star[i] =
        ui.Picture("Star" + std::to_string(i + 1), face, kCentre, {x, y}, {64, 64}, "star", kGold);
  }
  level->crown = ui.Picture("Crown", face, kCentre, {0, 118}, {96, 70}, "crown", kGold);
  face->SetActive(false);

  const engine::Ref<LevelSettings> self = level;
  button->AddListener([self, door = parts.panelDoor, panels = parts.animations] {
    if (LevelSettings* l = self.get()) l->CallLevelPanel();
    if (PanelClose* d = door.get()) d->OpenPanel();
    if (Animations* a = panels.get()) a->OpenLevels();
  });
  return level;
}

// The glowing path that links the levels: a soft halo under a bright bead, in the ball's colour,
// lit up to the frontier. slotLevels holds, for each slot, the level whose reaching lights the
// way to it.
void PathDots(WidgetKit& ui, GameObject* content, const std::vector<int>& slotLevels) {
  constexpr int kBeads = 4;
  const int slots = static_cast<int>(slotLevels.size());
  std::vector<MapPath::Bead> beads;
  for (int s = 0; s + 1 < slots; ++s) {
    const int lights = slotLevels[static_cast<size_t>(s) + 1];
    const Vector2 a = SlotPosition(s);
    const Vector2 b = SlotPosition(s + 1);
    for (int k = 1; k <= kBeads; ++k) {
      const float t = static_cast<float>(k) / (kBeads + 1.0f);
      const Vector2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      Image* halo = ui.Picture("Glow", content, kBottomLeft, at, {44, 44}, "circle",
                               Color(0.35f, 0.38f, 0.6f, 0.18f));
      looks::Tint(halo, looks::BallTone(Color::white(), 0.9f, 0.2f));
      Image* bead = ui.Picture("Dot", content, kBottomLeft, at, {18, 18}, "circle",
                               Color(0.35f, 0.38f, 0.6f, 0.7f));
      looks::Tint(bead, looks::BallTone(Color::white(), 0.6f, 0.9f));
      beads.push_back({lights, halo});
      beads.push_back({lights, bead});
    }
  }
  content->AddComponent<MapPath>()->beads = std::move(beads);
}

// Past the last level the map ends: a marker in the slot after it says so and what goes on.
void MapEnd(WidgetKit& ui, GameObject* content, int slot) {
  const float y = SlotPosition(slot).y;
  GameObject* end = ui.Node("MapEnd", content, kBottomLeft, {540, y}, {780, 260});
  ui.Picture("Back", end, kCentre, {}, {780, 260}, "rounded", Color(0.09f, 0.07f, 0.18f, 0.92f));
  ui.Picture("Crown", end, kCentre, {0, 80}, {110, 80}, "crown", kGold);
  ui.Label("Title", end, kCentre, {0, 0}, {720, 70}, "The end of the map", 54, Color::white(),
           true);
  ui.Label("Next", end, kCentre, {0, -75}, {760, 60}, "The endless run goes on: tap Endless", 36,
           kGold, false);
}

// The three allocation rows (white ball, slow motion, double score) of a panel that moves
// bonuses into the next run, top row at y.
template <class Panel>
std::vector<Text*> BonusRows(WidgetKit& ui, GameObject* body, float y0, const MenuClips& clips,
                             Panel& panel, LevelPanel* offers = nullptr) {
  static constexpr const char* kBonusNames[3] = {"White ball", "Slow motion", "Double score"};
  static constexpr const char* kBonusIcons[3] = {"ball", "ring", "star"};
  static constexpr Color kBonusTints[3] = {Color(1, 1, 1), Color(0.45f, 0.8f, 1), kGold};
  // With the shop's offers the row is tighter, to leave room for the buy button at its end.
  const bool buy = offers != nullptr;
  const float less = buy ? 45 : 70, used = buy ? 125 : 160, more = buy ? 205 : 250,
              stock = buy ? 290 : 360, step = buy ? 80 : 90;
  for (int k = 0; k < 3; ++k) {
    const float y = y0 - 100.0f * static_cast<float>(k);
    GameObject* row =
        ui.Node(std::string("Bonus ") + kBonusNames[k], body, kCentre, {0, y}, {820, 100});
    ui.Picture("Icon", row, kCentre, {-350, 0}, {84, 84}, kBonusIcons[k], kBonusTints[k]);
    ui.Label("Name", row, kCentre, {-150, 0}, {300, 90}, kBonusNames[k], 40, Color::white(), false,
             TextAnchor::MiddleLeft);
    Button* lessButton =
        ui.Captioned("Less", row, kCentre, {less, 0}, {step, step}, "-", kSignBlue, 60);
    panel.UsedBonusCountText[k] =
        ui.Label("Used", row, kCentre, {used, 0}, {step, 90}, "0", 56, Color::white(), true);
    Button* moreButton =
        ui.Captioned("More", row, kCentre, {more, 0}, {step, step}, "+", kSignBlue, 60);
    panel.TotalBonusCountText[k] =
        ui.Label("Stock", row, kCentre, {stock, 0}, {buy ? 80.0f : 110.0f, 90}, "0", 40, kSoft);
    if (buy) BuildBonusOffer(ui, row, offers, k, {385, 0});
    panel.LessButton[k] = lessButton;
    panel.MoreButton[k] = moreButton;
    panel.BonusLessAnim[k] = ui.Animate(lessButton->gameObject(), clips.bonusLess);
    panel.BonusMoreAnim[k] = ui.Animate(moreButton->gameObject(), clips.bonusMore);
    const engine::Ref<Panel> p = &panel;
    lessButton->AddListener([p, k] {
      if (Panel* x = p.get()) x->OneLessBonus(k);
    });
    moreButton->AddListener([p, k] {
      if (Panel* x = p.get()) x->OneMoreBonus(k);
    });
  }
  std::vector<Text*> captions{ui.Label("StockCaption", body, kCentre, {stock, y0 + 60},
                                       {buy ? 100.0f : 160.0f, 50}, buy ? "stock" : "in stock",
                                       buy ? 28 : 32, kSoft)};
  if (buy)
    captions.push_back(
        ui.Label("BuyCaption", body, kCentre, {385, y0 + 60}, {120, 50}, "buy", 28, kSoft));
  return captions;
}

// The level panel's window, which opens and closes by its clips, and the framed body inside it.
GameObject* LevelPanelWindow(WidgetKit& ui, GameObject* root, Animations* animations,
                             MapParts& parts) {
  GameObject* window = ui.Stretched("Window", root);
  const looks::AnimatedPanel animated = looks::AnimatePanel(window);
  parts.panelAnimation = animated.animation;
  parts.panelDoor = animated.door;
  parts.animations = animations;
  // The map underneath takes no taps while the panel is open; the dimming layer darkens it.
  window->AddComponent<Image>()->raycastTarget = true;
  window->GetComponent<Image>()->color = Color::clear();

  Image* frame =
      ui.Picture("Frame", window, kCentre, {0, -20}, {940, 1480}, "rounded", Color(1, 1, 0));
  parts.panel->LevelFrame = frame;
  parts.body = ui.Picture("Body", frame->gameObject(), kCentre, {}, {900, 1440}, "rounded", kPanel);
  return parts.body->gameObject();
}

// The level's number in its circle, and the close button.
void LevelPanelHeader(WidgetKit& ui, GameObject* body, MapParts& parts) {
  LevelPanel* panel = parts.panel;
  Image* circle =
      ui.Picture("LevelCircle", body, kTop, {0, -40}, {230, 230}, "circle", Color::white());
  circle->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
  panel->LevelCircle = circle;
  panel->LevelValue = ui.Label("LevelValue", circle->gameObject(), kCentre, {}, {230, 150}, "1", 96,
                               kDarkInk, true);
  parts.captions.push_back(
      ui.Label("LevelCaption", body, kTop, {-300, -90}, {220, 60}, "Level", 44, kSoft));
  ui.Captioned("Close", body, kTop, {380, -70}, {110, 110}, "X", Color(0.78f, 0.18f, 0.24f), 56)
      ->AddListener([panels = parts.animations] {
        if (Animations* a = panels.get()) a->CloseLevels();
      });
}

// The level's goal, its description and value, and the stars it has earned.
void LevelPanelGoal(WidgetKit& ui, GameObject* body, LevelPanel& panel) {
  Image* titleBack = ui.Picture("GoalTitleBack", body, kCentre, {0, 345}, {640, 110}, "rounded",
                                Color(1, 0.85f, 0));
  panel.GoalTitleBack = titleBack;
  panel.GoalTitle = ui.Label("GoalTitle", titleBack->gameObject(), kCentre, {}, {640, 110}, "Score",
                             64, kDarkInk, true);
  Image* descBack =
      ui.Picture("DescriptionBack", body, kCentre, {0, 110}, {800, 300}, "rounded", Color(1, 1, 0));
  panel.DescriptionBack = descBack;
  panel.GoalDescription = ui.Label("GoalDescription", descBack->gameObject(), kCentre, {0, 50},
                                   {740, 170}, "", 40, kDarkInk);
  panel.GoalValue = ui.Label("GoalValue", descBack->gameObject(), kCentre, {0, -85}, {740, 100}, "",
                             80, kDarkInk, true);
  panel.Ink = kDarkInk;

  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 130.0f;
    panel.Star[i] = ui.Picture("Star" + std::to_string(i + 1), body, kCentre,
                               {x, i == 1 ? -125.0f : -110.0f}, {110, 110}, "star", Color::black());
  }
}

// The bonuses to take into the run, with the shop's offers, and the play button.
void LevelPanelBonuses(WidgetKit& ui, GameObject* body, MapParts& parts) {
  LevelPanel* panel = parts.panel;
  // Left of the "stock" and "buy" headers above the rows' ends, clear of them.
  parts.captions.push_back(ui.Label("BonusCaption", body, kCentre, {-80, -212}, {600, 60},
                                    "Take bonuses into the run", 40, kSoft));
  for (Text* caption : BonusRows(ui, body, -290, parts.clips, *panel, panel))
    parts.captions.push_back(caption);
  const engine::Ref<LevelPanel> p = panel;
  ui.Captioned("Play", body, kBottom, {0, 100}, {520, 130}, "Play", kDeepGreen, 72)
      ->AddListener([p] {
        if (LevelPanel* lp = p.get()) lp->StartLevel();
      });
}

// The level start panel: hidden behind its window object until a level button opens it.
MapParts BuildLevelPanel(WidgetKit& ui, GameObject* canvas, Animations* animations) {
  MapParts parts;
  GameObject* root = ui.Stretched("LevelPanel", canvas);
  parts.panel = root->AddComponent<LevelPanel>();
  GameObject* body = LevelPanelWindow(ui, root, animations, parts);
  LevelPanelHeader(ui, body, parts);
  LevelPanelGoal(ui, body, *parts.panel);
  LevelPanelBonuses(ui, body, parts);
  return parts;
}

// The menu's advert gateway and what it pays into: the wallet, the shop's offers, the skins'
// buy buttons, the map's advert box, and the daily calendar's doubling pop-up, whose X2Button,
// X2ButtonAnim, CloseButtonAnim and rewardtext come in `calendar` (the rest of it is ignored).
// Its not-ready notice goes last on the dialogs, over every panel.
AdsMain* AddMenuAdverts(WidgetKit& ui, GameObject* dialogs, Menu& menu, MapManager& map,
                        const MenuShop& shop, SkinController* skins, const AdvertFields& calendar) {
  AdvertFields adverts;
  adverts.skinController = skins;
  adverts.X2Button = calendar.X2Button;
  adverts.X2ButtonAnim = calendar.X2ButtonAnim;
  adverts.CloseButtonAnim = calendar.CloseButtonAnim;
  adverts.rewardtext = calendar.rewardtext;
  adverts.menu = &menu;
  adverts.buyLives = shop.lives.forCurrency.front();
  adverts.AdsLives = shop.lives.forAdvert;
  adverts.AdsCurrency = shop.forAdvert;
  adverts.mapManager = &map;
  adverts.notice = BuildAdvertNotice(ui, dialogs);
  return AddAdsMain(ui.scene(), adverts);
}

// A dialog window on a canvas: a dimming layer that swallows taps, a coloured frame and a body.
struct Dialog {
  GameObject* window = nullptr;
  GameObject* body = nullptr;
};

Dialog DialogWindow(WidgetKit& ui, GameObject* parent, const char* name, Vector2 size,
                    Color frameColor) {
  Dialog d;
  d.window = ui.Stretched(name, parent);
  Image* dim = d.window->AddComponent<Image>();
  dim->color = kDialogDim;
  dim->raycastTarget = true;
  Image* frame = ui.Picture("Frame", d.window, kCentre, {0, -20}, size, "rounded", frameColor);
  d.body = ui.Picture("Body", frame->gameObject(), kCentre, {}, {size.x - 40, size.y - 40},
                      "rounded", kPanel)
               ->gameObject();
  return d;
}

// The currency panel the skins' buy buttons open when the wallet is short: where coins come
// from, and the advert that pays some.
Animations* BuildCurrencyPanel(WidgetKit& ui, GameObject* canvas, Menu* menu) {
  GameObject* root = ui.Stretched("CurrencyPanel", canvas);
  auto* animations = root->AddComponent<Animations>();
  Dialog d = DialogWindow(ui, root, "Window", {900, 700}, kGold);
  d.window->transform()->localScale = {0, 0, 1};
  auto open = std::make_shared<engine::AnimationClip>("OpenSettings", 0.25f, false);
  open->AddTrack(engine::AnimProperty::LocalScale)
      .Key(0, Vector3{0.6f, 0.6f, 1})
      .Key(0.25f, Vector3{1, 1, 1});
  auto close = std::make_shared<engine::AnimationClip>("CloseSettings", 0.15f, false);
  close->AddTrack(engine::AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.15f, Vector3{0, 0, 1});
  auto* anim = ui.Animate(d.window, open);
  anim->AddClip(close);
  animations->Currency = anim;
  animations->DimmingImage = d.window->GetComponent<Image>();

  ui.Picture("Coin", d.body, kTop, {0, -110}, {120, 120}, "coin", kGold);
  ui.Label("Title", d.body, kTop, {0, -230}, {800, 80}, "Not enough coins", 64, Color::white(),
           true);
  ui.Label("Text", d.body, kCentre, {0, -20}, {780, 140},
           "Collect coins on the road, or watch a short video for free coins.", 40, kSoft);
  const engine::Ref<Menu> m = menu;
  const engine::Ref<Animations> a = animations;
  Button* watch = ui.Captioned("Watch", d.body, kBottom, {-190, 90}, {380, 120}, "Watch: +coins",
                               Color(0.2f, 0.5f, 0.35f), 40);
  // It greys out with the shop's currency offer once the day's videos are spent.
  watch->gameObject()->AddComponent<BuyCurrency>();
  watch->AddListener([m, a] {
    if (Animations* x = a.get()) x->CloseCurrency();
    if (Menu* menu = m.get()) menu->RewardCurrency();
  });
  ui.Captioned("Close", d.body, kBottom, {210, 90}, {300, 120}, "Close", Color(0.85f, 0.25f, 0.3f),
               44)
      ->AddListener([a] {
        if (Animations* x = a.get()) x->CloseCurrency();
      });
  // Closed, it lets taps through to what lies below.
  animations->DimmingImage->raycastTarget = false;
  return animations;
}

// The best endless score that wins this skin, or 0 for a skin no milestone grants.
int EndlessScoreFor(int skin) {
  for (const MilestoneDefinition& m : EndlessMilestones())
    if (m.skin == skin) return m.scoreNeed;
  return 0;
}

struct SkinsPanelParts {
  SkinController* control = nullptr;
  GameObject* page = nullptr;
  Image* badge = nullptr;
  std::function<void(bool)> show;  // opens (true) or closes the page
};

// Published first: the panel and every wearer read the list on creation.
void PublishSkinList(engine::Scene& scene, const std::vector<SkinDefinition>& skins) {
  auto* list = scene.CreateObject("SkinList")->AddComponent<SkinSwap>();
  list->IsListOfSkins = true;
  for (const SkinDefinition& s : skins) list->Skin.push_back(s.mesh);
}

// The page's top bar: its title, the owned count and the wallet.
void SkinsTopBar(WidgetKit& ui, GameObject* page, SkinController& control, Menu& menu) {
  ui.Picture("TopBar", page, kTop, {0, -110}, {1080, 220}, "", kBar);
  ui.Label("Title", page, kTop, {0, -80}, {500, 90}, "Skins", 72, Color::white(), true);
  control.TotalReceivedSkinsText =
      ui.Label("Owned", page, kTop, {0, -165}, {400, 60}, "0/0", 44, kGold, true);
  ui.Picture("CoinIcon", page, kTop, {-450, -100}, {70, 70}, "coin", kGold);
  Text* coins = ui.Label("Currency", page, kTop, {-300, -100}, {220, 80}, "0", 52, Color::white(),
                         true, TextAnchor::MiddleLeft);
  menu.Txtcurrency.emplace_back(coins);
}

// The page swells in and fades out by its clips; the closing one hides it at its end, over the
// map that is back at once. The returned switch opens (true) or closes it.
std::function<void(bool)> SkinsPageSwitch(GameObject* page, const std::vector<GameObject*>& covered,
                                          Animations* panels) {
  panels->Skins = looks::AnimatePanel(page, "OpenSkins", "CloseSkins").animation;
  const engine::Ref<GameObject> pageRef = page;
  const engine::Ref<Animations> panelsRef = panels;
  std::vector<engine::Ref<GameObject>> below(covered.begin(), covered.end());
  return [pageRef, panelsRef, below](bool on) {
    if (GameObject* p = pageRef.get(); p && on) p->SetActive(true);
    if (Animations* a = panelsRef.get()) on ? a->OpenSkins() : a->CloseSkins();
    for (const auto& b : below)
      if (GameObject* g = b.get()) g->SetActive(!on);
  };
}

// The preview window: only its frame is drawn, the balls are in the world behind it, each
// following its slot of the window. Returns the hint line under it.
Text* SkinsPreview(WidgetKit& ui, GameObject* page, GameObject* camera, SkinController& control) {
  const Color edge(0.6f, 0.3f, 0.85f);
  const float top = -230, height = 470;
  ui.Picture("WindowTop", page, kTop, {0, top - 3}, {1000, 6}, "", edge);
  ui.Picture("WindowBottom", page, kTop, {0, top - height + 3}, {1000, 6}, "", edge);
  GameObject* slots = ui.Node("Preview", page, kTop, {0, top - height * 0.5f}, {1000, height});
  const auto& materials = GameMaterials().ballMaterials;
  const int tints[3] = {0, 4, 2};  // red, blue, green looks
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = ui.Node("Slot" + std::to_string(i), slots, kCentre,
                               {(static_cast<float>(i) - 1.0f) * 310.0f, 10}, {300, 300});
    GameObject* ball = ui.scene().CreateObject("PreviewBall", camera->transform());
    auto* follow = ball->AddComponent<ScoreBallSlot>();
    follow->slot = slot;
    follow->view = camera->GetComponent<engine::Camera>();
    follow->depth = 3;
    GameObject* visual = ui.scene().CreateObject("Visual", ball->transform());
    visual->transform()->localRotation = engine::Quaternion::Euler(-20, 0, 0);
    auto* mesh = visual->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::MeshKind::Sphere;
    mesh->sharedMaterials = {materials[static_cast<size_t>(tints[i])],
                             materials[static_cast<size_t>(tints[i]) + 1]};
    visual->AddComponent<Turntable>()->DegreesPerSecond = 35.0f + 10.0f * static_cast<float>(i);
    control.Sample.emplace_back(mesh);
  }
  return ui.Label("Hint", page, kTop, {0, top - height - 50}, {1000, 70}, "", 40,
                  Color(0.85f, 0.87f, 1.0f));
}

// What every tile of the skins page reaches.
struct SkinTiles {
  GameObject* grid = nullptr;
  SkinController* control = nullptr;
  Text* hint = nullptr;  // says how the tapped skin is won
  Menu* menu = nullptr;
  Animations* currency = nullptr;  // the panel a short wallet opens
};

// A skin sold for coins: the buy button with its price on the tile's back.
void SkinBuyButton(WidgetKit& ui, const SkinTiles& t, GameObject* back, const SkinDefinition& s,
                   int skin) {
  Button* buy = ui.Tappable("Buy", back, kCentre, {0, -82}, {190, 74}, "rounded", kDeepGreen);
  ui.Picture("Coin", buy->gameObject(), kCentre, {-55, 0}, {46, 46}, "coin", kGold);
  ui.Label("Price", buy->gameObject(), kCentre, {22, 0}, {120, 70}, "0", 40, Color::white(), true);
  ui.Animate(buy->gameObject(), Pulse("BuySkin", 1.1f, 0.06f));
  auto* seller = buy->gameObject()->AddComponent<BuySkins>();
  seller->Skin = skin;
  seller->Price = s.price;
  seller->menu = t.menu;
  seller->SkinControl = t.control;
  seller->CurrencyAnimation = t.currency;
  const engine::Ref<BuySkins> b = seller;
  const engine::Ref<GameObject> shortPanel = t.currency->gameObject();
  buy->AddListener([b, shortPanel] {
    if (BuySkins* x = b.get()) x->BuySkin();
    // The currency panel it may open shows whether today's videos are left.
    ReCheckOffers(shortPanel.get());
  });
  t.control->buyskins.emplace_back(seller);
}

// How a skin is won, on its tile's back: bought, reached in the endless run or found in a box.
// Returns the hint's words for it.
std::string SkinWayToWin(WidgetKit& ui, const SkinTiles& t, GameObject* back,
                         const SkinDefinition& s, int skin) {
  std::string how = std::string(s.name);
  if (s.price > 0) {
    how += ": buy it with coins";
    SkinBuyButton(ui, t, back, s, skin);
  } else if (const int need = EndlessScoreFor(skin); need > 0) {
    how += ": reach a best of " + std::to_string(need) + " in the endless run";
    ui.Label("How", back, kCentre, {0, -68}, {220, 50}, "Endless", 34,
             Color(0.9f, 0.9f, 1.0f, 0.8f));
    ui.Label("Need", back, kCentre, {0, -104}, {220, 40}, std::to_string(need) + " points", 28,
             kGold);
  } else {
    how += s.boxReward ? ": found in reward boxes" : "";
    ui.Label("How", back, kCentre, {0, -82}, {220, 60}, s.boxReward ? "Box" : "", 36,
             Color(0.9f, 0.9f, 1.0f, 0.8f));
  }
  return how;
}

// Tile i of the grid, four to a row: the skin's picture on its tile colour, a lock until owned,
// and how it is won; tapping it wears the skin and shows the hint.
void BuildSkinTile(WidgetKit& ui, const SkinTiles& t, size_t i) {
  const SkinDefinition& s = GameSkins()[i];
  SkinController* control = t.control;
  const int skin = static_cast<int>(i);
  const float x = (static_cast<float>(i % 4) - 1.5f) * 258.0f;
  const float y = 420.0f - 290.0f * static_cast<float>(i / 4);
  GameObject* tile = ui.Node("Skin " + std::string(s.name), t.grid, kCentre, {x, y}, {240, 275});
  Image* frame = ui.Picture("Frame", tile, kCentre, {}, {240, 275}, "rounded", Color(1, 0, 1));
  frame->SetEnabled(false);
  Button* back = ui.Tappable("Back", tile, kCentre, {}, {222, 257}, "rounded", s.tile);
  Image* picture = ui.Picture("Picture", back->gameObject(), kCentre, {0, 30}, {150, 150},
                              std::string(s.sprite), Color::white());
  Image* lock = ui.Picture("Lock", back->gameObject(), kCentre, {78, 95}, {52, 52}, "lock",
                           Color(1, 1, 1, 0.9f));
  lock->gameObject()->SetActive(false);
  control->SkinBack.emplace_back(back->GetComponent<Image>());
  control->SkinImage.emplace_back(picture);
  control->SkinFrame.emplace_back(frame);
  control->SkinLocation.emplace_back(lock);
  control->SkinSprites.emplace_back(s.sprite);
  if (s.boxReward) control->ListOfRewardSkins.push_back(skin);

  auto* words = tile->AddComponent<SkinText>();
  words->SkTxt = t.hint;
  words->txt = SkinWayToWin(ui, t, back->gameObject(), s, skin);
  const engine::Ref<SkinController> c = control;
  const engine::Ref<SkinText> w = words;
  back->AddListener([c, w, skin] {
    if (SkinController* x = c.get()) x->ChangeSkin(skin);
    if (SkinText* st = w.get()) st->Text();
  });
}

// The badge on the skins entry while a received skin waits to be seen; the entry opens the page.
Image* SkinsEntry(WidgetKit& ui, Button* entry, SkinController* control,
                  const std::function<void(bool)>& show) {
  Image* badge = ui.Picture("NewSkin", entry->gameObject(), kCentre, {95, 60}, {44, 44}, "circle",
                            Color(1, 0.15f, 0.2f));
  badge->gameObject()->SetActive(false);
  control->NewSkin = badge;
  const engine::Ref<SkinController> c = control;
  entry->AddListener([c, show] {
    show(true);
    if (SkinController* x = c.get()) x->OpenSkinPanel();
  });
  return badge;
}

// The skins page: the three preview balls in a window onto the world, the owned count, the
// tiles with their buy buttons. While it is open the map's canvas is put away, so the world's
// preview balls show through the window.
SkinsPanelParts BuildSkinsPanel(WidgetKit& ui, GameObject* pages,
                                const std::vector<GameObject*>& covered, GameObject* camera,
                                Menu* menu, Animations* currency, Animations* panels,
                                Button* entry) {
  PublishSkinList(ui.scene(), GameSkins());
  SkinsPanelParts parts;
  // The controller stays active with the menu, so it loads before any grant; its page shows
  // and hides.
  GameObject* root = ui.Stretched("SkinsPanel", pages);
  parts.control = root->AddComponent<SkinController>();
  parts.page = ui.Stretched("Page", root);
  SkinsTopBar(ui, parts.page, *parts.control, *menu);
  parts.show = SkinsPageSwitch(parts.page, covered, panels);
  ui.Captioned("Close", parts.page, kTop, {430, -100}, {130, 110}, "X", Color(0.85f, 0.25f, 0.3f),
               56)
      ->AddListener([show = parts.show] { show(false); });

  SkinTiles tiles;
  tiles.control = parts.control;
  tiles.hint = SkinsPreview(ui, parts.page, camera, *parts.control);
  tiles.menu = menu;
  tiles.currency = currency;
  tiles.grid =
      ui.Picture("Tiles", parts.page, kBottom, {0, 600}, {1080, 1200}, "", kPanel)->gameObject();
  for (size_t i = 0; i < GameSkins().size(); ++i) BuildSkinTile(ui, tiles, i);
  parts.badge = SkinsEntry(ui, entry, parts.control, parts.show);
  return parts;
}

// Closes the endless panel by its clip.
std::function<void()> CloseEndless(Animations* panels) {
  return [panelsRef = engine::Ref<Animations>(panels)] {
    if (Animations* a = panelsRef.get()) a->CloseEndlessRun();
  };
}

// The endless panel's window, which opens and closes by its clips over the menu's dimming layer
// (that darkens what is below), with its title and close button. Returns its dialog.
Dialog EndlessWindow(WidgetKit& ui, GameObject* root, Animations* panels) {
  Dialog d = DialogWindow(ui, root, "Window", {940, 1560}, Color(0.15f, 0.6f, 0.9f));
  d.window->GetComponent<Image>()->color = Color::clear();
  panels->EndlessRun = looks::AnimatePanel(d.window).animation;
  ui.Label("Title", d.body, kTop, {0, -80}, {700, 90}, "Endless run", 72, Color::white(), true);
  ui.Label("Caption", d.body, kTop, {0, -160}, {800, 60}, "Beat your best score to win skins", 40,
           kSoft);
  ui.Captioned("Close", d.body, kTop, {380, -70}, {110, 110}, "X", Color(0.85f, 0.25f, 0.3f), 56)
      ->AddListener(CloseEndless(panels));
  return d;
}

// Milestone i's row: its skin (which opens the skins page on it), the bar of the best score
// towards it and the mark once reached.
void EndlessMilestoneRow(WidgetKit& ui, GameObject* body, EndlessRun& endless,
                         const SkinsPanelParts& skins, Animations* panels, size_t i) {
  const MilestoneDefinition& m = EndlessMilestones()[i];
  const float y = -280.0f - 130.0f * static_cast<float>(i);
  GameObject* row = ui.Node("Milestone " + std::to_string(i), body, kTop, {0, y}, {820, 120});
  const SkinDefinition& s = GameSkins()[static_cast<size_t>(m.skin)];
  Button* look = ui.Tappable("Skin", row, kCentre, {-340, 0}, {110, 110}, "rounded", s.tile);
  ui.Picture("Picture", look->gameObject(), kCentre, {}, {84, 84}, std::string(s.sprite),
             Color::white());
  const engine::Ref<SkinController> control = skins.control;
  look->AddListener([control, showSkins = skins.show, close = CloseEndless(panels), skin = m.skin] {
    close();
    showSkins(true);
    if (SkinController* x = control.get()) x->OpenSkinPanelFromEndlessLevel(skin);
  });
  Image* track =
      ui.Picture("Bar", row, kCentre, {60, -18}, {560, 44}, "rounded", Color(0.08f, 0.09f, 0.2f));
  Image* fill = ui.Picture("Fill", track->gameObject(), kCentre, {}, {560, 44}, "rounded",
                           Color(0.15f, 0.75f, 1.0f));
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  Text* progress =
      ui.Label("Progress", row, kCentre, {60, 30}, {560, 50}, "0/0", 38, Color::white(), true);
  Image* reached = ui.Picture("Reached", row, kCentre, {370, 0}, {80, 80}, "check", kDeepGreen);
  reached->gameObject()->SetActive(false);
  endless.ScoreNeed.push_back(m.scoreNeed);
  endless.Skin.push_back(m.skin);
  endless.RewardText.emplace_back(progress);
  endless.RewardFill.emplace_back(fill);
  endless.Recieved.emplace_back(reached);
}

// Under the milestones: the bonuses to take into the run and the play button.
void EndlessBonusesAndPlay(WidgetKit& ui, GameObject* body, const MenuClips& clips,
                           EndlessRun& endless) {
  const float bonusTop = -280.0f - 130.0f * static_cast<float>(EndlessMilestones().size()) - 40.0f;
  ui.Label("BonusCaption", body, kTop, {0, bonusTop}, {800, 60}, "Take bonuses into the run", 40,
           kSoft);
  GameObject* bonuses = ui.Node("Bonuses", body, kTop, {0, bonusTop - 200}, {820, 300});
  BonusRows(ui, bonuses, 75, clips, endless);
  const engine::Ref<EndlessRun> e = &endless;
  ui.Captioned("Play", body, kBottom, {0, 100}, {520, 130}, "Play", kDeepGreen, 72)
      ->AddListener([e] {
        if (EndlessRun* x = e.get()) x->StartRun();
      });
}

// The attention mark on the entry until its first press; the entry opens the panel.
void EndlessEntry(WidgetKit& ui, Button* entry, EndlessRun& endless, GameObject* window,
                  Animations* panels) {
  GameObject* accent = ui.Picture("Accent", entry->gameObject(), kCentre, {110, 60}, {44, 44},
                                  "circle", Color(1, 0.15f, 0.2f))
                           ->gameObject();
  accent->SetActive(false);
  endless.Accent = accent;
  const engine::Ref<EndlessRun> e = &endless;
  const engine::Ref<GameObject> windowRef = window;
  const engine::Ref<Animations> panelsRef = panels;
  entry->AddListener([e, windowRef, panelsRef] {
    if (EndlessRun* x = e.get()) {
      x->FirstPress();
      x->CheckBonuses();
    }
    if (GameObject* w = windowRef.get()) w->SetActive(true);
    if (Animations* a = panelsRef.get()) a->OpenEndlessRun();
  });
}

// The endless-run panel: the milestones and their skins, the bonus allocation, the play
// button, and the attention mark on the entry until its first press.
EndlessRun* BuildEndlessPanel(WidgetKit& ui, GameObject* canvas, const MenuClips& clips,
                              const SkinsPanelParts& skins, Animations* panels, Button* entry) {
  GameObject* root = ui.Stretched("EndlessPanel", canvas);
  auto* endless = root->AddComponent<EndlessRun>();
  endless->Colors = GameSkinsData().endlessColors;
  endless->SkinControl = skins.control;
  endless->NewSkin = skins.badge;
  const Dialog d = EndlessWindow(ui, root, panels);
  for (size_t i = 0; i < EndlessMilestones().size(); ++i)
    EndlessMilestoneRow(ui, d.body, *endless, skins, panels, i);
  EndlessBonusesAndPlay(ui, d.body, clips, *endless);
  EndlessEntry(ui, entry, *endless, d.window, panels);
  return endless;
}

// What the menu's look after the ball's colour and its panel clips reach.
struct MenuDress {
  Animations* animations = nullptr;
  const MapParts* levels = nullptr;
  const SettingsPanel* settings = nullptr;
  Image* background = nullptr;
  GameObject* backdrop = nullptr;  // under the map, for the moving lights
  std::vector<Image*> bars;
  std::vector<Image*> iconPlates;
  struct Entry {
    engine::Button* button;
    const char* icon;
    const char* label;  // the child that carries the words
  };
  std::vector<Entry> entries;
};

// Slow lights drifting behind the map, and a grid of faint lines like the run's horizon. Both
// reach a canvas's height beyond the canvas above and below, and two canvas widths to each
// side, so a window of any shape shows the map's backdrop around the interface, as the dimming
// covers it.
void MapBackdrop(engine::Scene& scene, GameObject* backdrop) {
  if (!backdrop) return;
  WidgetKit ui(scene, kMenuStyle);
  constexpr int kRows = 12;  // on the canvas itself
  constexpr float kRowStep = engine::kCanvasHeight / kRows;
  for (int row = -kRows; row < 2 * kRows; ++row)
    looks::Tint(ui.Picture("GridLine", backdrop, kBottom, {0, kRowStep / 2 + kRowStep * row},
                           {5 * engine::kCanvasWidth, 3}, "rect", Color(0.35f, 0.38f, 0.6f, 0.12f)),
                looks::BallTone(Color::white(), 0.8f, 0.12f));
  const Vector2 lights[] = {{-300, 1500}, {320, 1100},  {-220, 600},  {280, 300},
                            {260, 2500},  {-340, 3100}, {-260, -500}, {300, -1200}};
  for (size_t i = 0; i < std::size(lights); ++i) {
    Image* glow = ui.Picture("Light", backdrop, kBottom, lights[i], {620, 620}, "circle",
                             Color(0.35f, 0.38f, 0.6f, 0.07f));
    looks::Tint(glow, looks::BallTone(Color::white(), 0.85f, 0.05f));
    const float seconds = 5.0f + 1.3f * static_cast<float>(i);
    auto drift = std::make_shared<engine::AnimationClip>("Drift", seconds, true);
    const Vector2 p = lights[i];
    drift->AddTrack(engine::AnimProperty::AnchoredPosition)
        .Key(0, Vector3{p.x, p.y, 0})
        .Key(seconds * 0.5f, Vector3{p.x + 70, p.y + 50, 0})
        .Key(seconds, Vector3{p.x, p.y, 0});
    drift->AddTrack(engine::AnimProperty::LocalScale)
        .Key(0, Vector3{1, 1, 1})
        .Key(seconds * 0.5f, Vector3{1.15f, 1.15f, 1})
        .Key(seconds, Vector3{1, 1, 1});
    auto* anim = glow->gameObject()->AddComponent<engine::Animation>();
    anim->AddClip(drift);
    anim->clip = drift;
  }
}

// An icon beside the words of an entry button.
void EntryIcon(engine::Scene& scene, const MenuDress::Entry& e) {
  GameObject* go = e.button->gameObject();
  const bool titled = e.label == std::string_view("Title");
  if (engine::Transform* words = go->transform()->Find(e.label))
    words->localPosition.x += titled ? 26 : 30;
  WidgetKit ui(scene, kMenuStyle);
  ui.Picture("Icon", go, kCentre, {titled ? -100.0f : -72.0f, titled ? 24.0f : 0.0f}, {50, 50},
             e.icon, Color(1, 1, 1, 0.95f));
}

// The menu takes the colour the last run ended with, its panels open and close through
// `Animations` over the dimming layer, and the scene starts behind its cover.
void DressMenu(engine::Scene& scene, const MenuDress& d) {
  looks::Tint(d.background, looks::BallTone(kMenuBackground, 0.1f, 1));
  MapBackdrop(scene, d.backdrop);
  for (Image* bar : d.bars) looks::Tint(bar, looks::BallTone(kBar, 0.22f, 0.94f));
  for (Image* plate : d.iconPlates) looks::IconPlate(plate);
  for (const MenuDress::Entry& e : d.entries) EntryIcon(scene, e);
  looks::Tint(d.levels->body, looks::BallTone(kPanel, 0.12f, 1));
  for (Text* caption : d.levels->captions) looks::Tint(caption, looks::BallLight(0.7f, 1));

  Animations* a = d.animations;
  a->DimmingImage = a->Dimming ? a->Dimming->GetComponent<Image>() : nullptr;
  a->Levels = d.levels->panelAnimation;

  if (GameObject* panel = d.settings->panel) {
    // The panel keeps its own deep backing: it opens over the level panel too, which lies above
    // the dimming layer, and nothing below may read through it.
    if (engine::Transform* card = panel->transform()->Find("Card"))
      looks::Tint(card->gameObject()->GetComponent<Image>(), looks::BallTone(kPanel, 0.14f, 1.0f));
    a->Settings = looks::AnimatePanel(panel).animation;
    const engine::Ref<Animations> panels = a;
    d.settings->openButton->AddListener([panels] {
      if (Animations* x = panels.get()) x->OpenSettings();
    });
    d.settings->closeButton->AddListener([panels] {
      if (Animations* x = panels.get()) x->CloseSettings();
    });
  }
  looks::SceneCover(scene);
}

// The map's slots, bottom up: each level and each box has its slot, a box just below the level
// it needs.
struct MapSlots {
  std::vector<int> levels;
  std::vector<int> boxes;
  // For each slot, the level whose reaching lights the path to it (a box's is the level it
  // opens at).
  std::vector<int> lights;

  int count() const { return static_cast<int>(levels.size() + boxes.size()); }
};

MapSlots LayOutMapSlots(const std::vector<LevelDefinition>& levels, const RewardContent& rewards) {
  MapSlots s;
  size_t next = 0;
  int slot = 0;
  for (const LevelDefinition& d : levels) {
    for (; next < rewards.boxes.size() && rewards.boxes[next].RequiredLevel <= d.LevelValue;
         ++next) {
      s.boxes.push_back(slot++);
      s.lights.push_back(rewards.boxes[next].RequiredLevel);
    }
    s.levels.push_back(slot++);
    s.lights.push_back(d.LevelValue);
  }
  return s;
}

// The top bar: the wallet, the free-reward offers and the shop.
struct TopBar {
  GameObject* bar = nullptr;
  // Tapping the wallet's counters opens the shop's panels.
  Button* currencyCounter = nullptr;
  Button* livesCounter = nullptr;
  Image* coinPlate = nullptr;
  Image* lifePlate = nullptr;
  GameObject* coinIcon = nullptr;
  GameObject* lifeIcon = nullptr;
  Text* currency = nullptr;
  Text* lives = nullptr;
  Button* shop = nullptr;
  Button* freeCoins = nullptr;
  Button* freeLife = nullptr;
  Text* coinsLeft = nullptr;
  Text* livesLeft = nullptr;
};

// The wallet's two counters, each an icon on its plate, a number and a "+" that opens the shop.
void BuildWallet(WidgetKit& ui, TopBar& t) {
  GameObject* top = t.bar;
  t.currencyCounter = ui.Tappable("CurrencyCounter", top, kCentre, {-330, 45}, {330, 92}, "rounded",
                                  Color(1, 1, 1, 0.08f));
  t.livesCounter = ui.Tappable("LivesCounter", top, kCentre, {-10, 45}, {290, 92}, "rounded",
                               Color(1, 1, 1, 0.08f));
  ui.Label("Plus", t.currencyCounter->gameObject(), kCentre, {135, 0}, {50, 80}, "+", 56, kGold,
           true);
  ui.Label("Plus", t.livesCounter->gameObject(), kCentre, {115, 0}, {50, 80}, "+", 56, kGold, true);
  t.coinPlate = ui.Picture("CoinPlate", top, kCentre, {-450, 45}, {104, 104}, "circle", kPlate);
  t.coinIcon =
      ui.Picture("CoinIcon", top, kCentre, {-450, 45}, {76, 76}, "coin", kGold)->gameObject();
  t.currency = ui.Label("Currency", top, kCentre, {-300, 45}, {220, 80}, "0", 56, Color::white(),
                        true, TextAnchor::MiddleLeft);
  t.lifePlate = ui.Picture("LifePlate", top, kCentre, {-120, 45}, {104, 104}, "circle", kPlate);
  t.lifeIcon =
      ui.Picture("LifeIcon", top, kCentre, {-120, 45}, {76, 76}, "heart", Color(1, 0.3f, 0.4f))
          ->gameObject();
  t.lives = ui.Label("Lives", top, kCentre, {20, 45}, {200, 80}, "3", 56, Color::white(), true,
                     TextAnchor::MiddleLeft);
}

TopBar BuildTopBar(WidgetKit& ui, GameObject* canvas) {
  TopBar t;
  t.bar = ui.Picture("TopBar", canvas, kTop, {0, -110}, {1080, 220}, "", kBar)->gameObject();
  BuildWallet(ui, t);
  t.shop = ui.Captioned("Shop", t.bar, kCentre, {390, 45}, {240, 96}, "Shop",
                        Color(0.95f, 0.55f, 0.15f), 48);
  t.freeCoins = ui.Captioned("FreeCurrency", t.bar, kCentre, {-270, -58}, {480, 78}, "Free coins",
                             Color(0.2f, 0.5f, 0.35f), 36);
  t.coinsLeft = ui.Label("Left", t.freeCoins->gameObject(), kCentre, {200, 0}, {70, 70}, "0", 36,
                         kGold, true);
  t.freeLife = ui.Captioned("FreeLife", t.bar, kCentre, {250, -58}, {480, 78}, "Free lives",
                            Color(0.2f, 0.5f, 0.35f), 36);
  t.livesLeft =
      ui.Label("Left", t.freeLife->gameObject(), kCentre, {200, 0}, {70, 70}, "0", 36, kGold, true);
  return t;
}

// The bottom bar: the entries that unlock as the frontier advances. Their white cards darken
// while a box is open.
struct BottomBar {
  GameObject* bar = nullptr;
  Button* skins = nullptr;
  Button* calendar = nullptr;
  GameObject* accent = nullptr;  // on the calendar's entry while a day waits
  Button* adsBox = nullptr;
  Text* adsBoxLeft = nullptr;
  Button* endless = nullptr;
  Text* best = nullptr;
};

// One entry of the bottom bar: a white card with an icon over its caption.
Button* BarEntry(WidgetKit& ui, GameObject* bar, std::string name, float x,
                 std::string_view caption, std::string icon, Color iconColor) {
  constexpr float kWidth = 230;
  Button* b =
      ui.Tappable(std::move(name), bar, kCentre, {x, 0}, {kWidth, 170}, "rounded", Color::white());
  ui.Picture("Icon", b->gameObject(), kCentre, {0, 22}, {78, 78}, std::move(icon), iconColor);
  ui.Label("Caption", b->gameObject(), kCentre, {0, -50}, {kWidth, 50}, caption, 36, kDarkInk,
           true);
  return b;
}

BottomBar BuildBottomBar(WidgetKit& ui, GameObject* canvas) {
  BottomBar b;
  b.bar = ui.Picture("BottomBar", canvas, kBottom, {0, 110}, {1080, 220}, "", kBar)->gameObject();
  b.skins = BarEntry(ui, b.bar, "Skins", -400, "Skins", "ball", Color(0.6f, 0.3f, 0.85f));
  b.calendar =
      BarEntry(ui, b.bar, "DailyReward", -140, "Daily", "star", Color(0.95f, 0.45f, 0.25f));
  b.accent = ui.Picture("Accent", b.calendar->gameObject(), kCentre, {95, 66}, {44, 44}, "circle",
                        Color(1, 0.15f, 0.2f))
                 ->gameObject();
  b.accent->SetActive(false);
  b.adsBox = BarEntry(ui, b.bar, "AdsRewardBox", 120, "Free gift", "gift", Color(1, 0.4f, 0.5f));
  b.adsBoxLeft = ui.Label("Left", b.adsBox->gameObject(), kCentre, {88, 62}, {60, 60}, "0", 36,
                          Color(0.85f, 0.2f, 0.3f), true);
  b.endless =
      ui.Tappable("EndlessRun", b.bar, kCentre, {390, 0}, {270, 170}, "rounded", Color::white());
  ui.Label("Title", b.endless->gameObject(), kCentre, {0, 30}, {270, 70}, "Endless", 46,
           Color(0.15f, 0.45f, 0.8f), true);
  b.best = ui.Label("Best", b.endless->gameObject(), kCentre, {0, -36}, {270, 56}, "0", 38,
                    Color(0.7f, 0.5f, 0.05f), true);
  return b;
}

// The menu's pieces as its steps build them, for the later steps that wire them together.
struct MenuParts {
  GameObject* camera = nullptr;
  GlowController* glow = nullptr;
  GameObject* canvas = nullptr;  // the map and its two bars
  GameObject* backgroundObject = nullptr;
  Image* background = nullptr;
  Menu* menu = nullptr;
  engine::ScrollView* scroll = nullptr;
  GameObject* content = nullptr;  // the map's scrolled content
  GameObject* dialogs = nullptr;
  Animations* animations = nullptr;
  MapParts map;
  std::vector<engine::Ref<LevelSettings>> levels{nullptr};
  MapBoxLayer boxLayer;
  std::vector<RewardBox*> boxes;
  TopBar top;
  BottomBar bottom;
  MenuShop shop;
  SkinsPanelParts skins;
  SceneAudio audio;
  SettingsPanel settings;
  MapManager* manager = nullptr;
  MenuRewardParts rewards;
};

// The camera sees only the skins' preview balls, against the background colour.
void BuildMenuCamera(engine::Scene& scene, MenuParts& m) {
  m.camera = scene.CreateObject("Main Camera");
  m.camera->AddComponent<engine::Camera>()->backgroundColor = kMenuBackground;
  engine::RenderSettings::Reset();
  engine::RenderSettings::fog = false;
  // The menu never glows; the window's bloom follows this switch.
  m.camera->AddComponent<engine::GlowEffect>();
  m.glow = m.camera->AddComponent<GlowController>();
  m.glow->isMenu = true;
}

void BuildMapCanvas(WidgetKit& ui, MenuParts& m) {
  m.canvas = ui.Stretched("MenuCanvas", nullptr);
  m.canvas->AddComponent<engine::Canvas>();
  m.backgroundObject = ui.Stretched("Background", m.canvas);
  m.background = m.backgroundObject->AddComponent<Image>();
  m.background->color = kMenuBackground;
}

// The map fills the screen between the two bars; its content has one slot more than the levels
// and boxes take, for the end of the map.
void BuildMapView(WidgetKit& ui, const MapSlots& slots, MenuParts& m) {
  GameObject* view = ui.Node("Map", m.canvas, kBottomLeft, {540, 960}, {1080, 1480});
  m.scroll = view->AddComponent<engine::ScrollView>();
  // Clear ground that takes the finger, so a drag between the buttons scrolls the map too.
  Image* ground = view->AddComponent<Image>();
  ground->color = Color::clear();
  ground->raycastTarget = true;
  const float contentHeight =
      kMapFirstSlot * 2 + kMapSlotSpacing * static_cast<float>(slots.count() + 1);
  m.content = ui.Node("Scroller", view, kBottom, {0, contentHeight * 0.5f}, {1080, contentHeight});
  m.scroll->contentSize = {1080, contentHeight};
  PathDots(ui, m.content, slots.lights);
  MapEnd(ui, m.content, slots.count());
}

// Dialogs sit above everything else on their own canvas, the level panel first.
void BuildMapDialogs(WidgetKit& ui, MenuParts& m) {
  m.dialogs = ui.Stretched("Dialogs", nullptr);
  m.dialogs->AddComponent<engine::Canvas>()->sortingOrder = 10;
  m.animations = ui.scene().CreateObject("Animations")->AddComponent<Animations>();
  m.animations->Dimming = looks::DimmingLayer(ui.scene(), m.dialogs);
  m.map = BuildLevelPanel(ui, m.dialogs, m.animations);
  m.map.content = m.content;
}

void PlaceLevelsAndBoxes(WidgetKit& ui, const std::vector<LevelDefinition>& levels,
                         const RewardContent& rewards, const MapSlots& slots, MenuParts& m) {
  for (size_t i = 0; i < levels.size(); ++i)
    m.levels.emplace_back(BuildLevel(ui, m.map, levels[i], slots.levels[i]));
  m.boxLayer = BuildMapBoxLayer(ui, m.content);
  for (size_t b = 0; b < slots.boxes.size(); ++b)
    m.boxes.push_back(BuildMapBox(ui, m.boxLayer, static_cast<int>(b) + 1, rewards.boxes[b],
                                  SlotPosition(slots.boxes[b])));
}

// The shop notice fades in over the map and takes no taps; the menu shows the bars' counters.
void ConnectBars(WidgetKit& ui, MenuParts& m) {
  Image* notice = ui.Picture("ShopNotReady", m.dialogs, kCentre, {0, 40}, {860, 240}, "rounded",
                             Color(0, 0, 0, 0));
  Text* noticeText =
      ui.Label("Text", notice->gameObject(), kCentre, {}, {800, 200},
               "The shop is not open yet. Come back soon!", 48, Color(1, 1, 1, 0), true);
  Menu* menu = m.menu;
  menu->Txtcurrency = {m.top.currency};
  menu->TxtLives = {m.top.lives};
  menu->HighScore = m.bottom.best;
  menu->AdsRewardBoxCountText = m.bottom.adsBoxLeft;
  menu->AdsLivesCountText = m.top.livesLeft;
  menu->AdsCurrencyCountText = m.top.coinsLeft;
  menu->DailyRewardCalendarAccent = m.bottom.accent;
  menu->ShopNotReadyPanel = notice;
  menu->ShopNotReadyText = noticeText;
  const engine::Ref<Menu> ref = menu;
  m.top.shop->AddListener([ref] {
    if (Menu* x = ref.get()) x->OpenShop();
  });
}

// The advert offers live on the shop's panels, where they grey out once the day's adverts are
// spent; the top bar's counters and free-reward entries open the panels.
void BuildShopEntries(WidgetKit& ui, MenuParts& m) {
  m.shop = BuildMenuShop(ui, m.dialogs, *m.menu, *m.animations);
  const engine::Ref<GameObject> livesShop = m.shop.livesPanel;
  const engine::Ref<GameObject> currencyShop = m.shop.currencyPanel;
  const engine::Ref<Animations> panels = m.animations;
  for (Button* b : {m.top.currencyCounter, m.top.freeCoins})
    b->AddListener([currencyShop, panels] {
      OpenShopPanel(currencyShop.get());
      if (Animations* a = panels.get()) a->OpenCurrency();
    });
  for (Button* b : {m.top.livesCounter, m.top.freeLife})
    b->AddListener([livesShop, panels] {
      OpenShopPanel(livesShop.get());
      if (Animations* a = panels.get()) a->OpenLives();
    });
}

// The skins page and the endless panel, above the map's dialogs and below the currency panel.
void BuildPages(WidgetKit& ui, MenuParts& m) {
  GameObject* pages = ui.Stretched("Pages", nullptr);
  pages->AddComponent<engine::Canvas>()->sortingOrder = 15;
  GameObject* shopCanvas = ui.Stretched("Shop", nullptr);
  shopCanvas->AddComponent<engine::Canvas>()->sortingOrder = 20;
  Animations* currencyPanel = BuildCurrencyPanel(ui, shopCanvas, m.menu);
  m.skins = BuildSkinsPanel(ui, pages, {m.canvas, m.dialogs}, m.camera, m.menu, currencyPanel,
                            m.animations, m.bottom.skins);
  BuildEndlessPanel(ui, pages, m.map.clips, m.skins, m.animations, m.bottom.endless);
}

// The sound, the settings panel and the analytics.
void BuildServices(WidgetKit& ui, MenuParts& m) {
  m.audio = BuildSceneAudio(ui.scene(), true);
  SettingsPanelOptions settings;
  settings.glow = m.glow;
  settings.fx = m.audio.buttons;
  settings.music = m.audio.music;
  settings.buttonAnchor = {0.12f, 0.865f};
  // On the map, under the dimming layer of the panels like every other map control.
  settings.buttonParent = ui.Stretched("SettingsEntry", m.canvas)->transform();
  settings.closeHides = false;  // its closing clip hides it
  m.settings = BuildSettingsPanel(ui.scene(), m.dialogs->transform(), settings);
  // The first one created starts the analytics service and stays for the whole process.
  ui.scene().CreateObject("Analytics")->AddComponent<Analytics>();
}

// The calendar, the daily box and the claim, wired to the map's boxes and the bars.
void BuildCalendarAndBoxes(WidgetKit& ui, const RewardContent& rewards, MenuParts& m) {
  MenuRewardHooks hooks;
  hooks.map = m.manager;
  hooks.menu = m.menu;
  hooks.mapCanvas = m.canvas;
  hooks.dialogs = m.dialogs;
  hooks.layer = m.boxLayer;
  hooks.scroll = m.scroll;
  hooks.boxes = m.boxes;
  hooks.currencyIcon = m.top.coinIcon;
  hooks.livesIcon = m.top.lifeIcon;
  hooks.skinsEntry = m.bottom.skins->gameObject();
  hooks.shopEntry = m.top.shop->gameObject();
  hooks.calendarEntry = m.bottom.calendar;
  hooks.calendarAccent = m.bottom.accent;
  hooks.content = &rewards;
  m.rewards = BuildMenuRewards(ui, hooks);
}

// The map manager unlocks the levels, the boxes and the bottom bar's entries as the frontier
// advances.
void WireMapManager(WidgetKit& ui, MenuParts& m) {
  MapManager* map = m.manager;
  const BottomBar& b = m.bottom;
  std::vector<engine::Ref<RewardBox>> boxes{m.rewards.daily};
  boxes.insert(boxes.end(), m.boxes.begin(), m.boxes.end());
  map->levelSettings = std::move(m.levels);
  map->rewardbox = std::move(boxes);
  map->menu = m.menu;
  map->Scroller = m.scroll;
  map->EndlessRun = b.endless->gameObject();
  map->EndlessRunButton = b.endless;
  map->EndlessRunButtonImage = b.endless->GetComponent<Image>();
  map->EndlessRunButtonAnim = ui.Animate(b.endless->gameObject(), m.map.clips.endless);
  map->SkinsButton = b.skins->gameObject();
  map->SkinButton = b.skins;
  map->SkinButtonImage = b.skins->GetComponent<Image>();
  map->SkinButtonAnim = ui.Animate(b.skins->gameObject(), m.map.clips.skins);
  map->DailyRewardButtonObject = b.calendar->gameObject();
  map->DailyRewardButton = b.calendar;
  map->AdsRewardBoxObject = b.adsBox->gameObject();
  map->AdsRewardBoxButton = b.adsBox;
  map->AdsRewardBoxImages = {b.adsBox->transform()->GetChild(0)->gameObject()};
  map->AdsRewardAnimation = ui.Animate(b.adsBox->gameObject(), m.map.clips.gift);
  map->RewardBox0 = m.rewards.daily->gameObject();
  m.menu->mapManager = map;
  m.menu->Box = m.rewards.daily->gameObject();
  const engine::Ref<MapManager> mapRef = map;
  b.adsBox->AddListener([mapRef] {
    if (MapManager* x = mapRef.get()) x->ShowVideoAds();
  });
}

// The advert gateway, which also answers the calendar pop-up's doubling.
void AddAdverts(WidgetKit& ui, const MenuParts& m) {
  AdvertFields calendarFields;
  calendarFields.X2Button = m.rewards.x2;
  calendarFields.X2ButtonAnim = m.rewards.x2Anim;
  calendarFields.CloseButtonAnim = m.rewards.closeAnim;
  calendarFields.rewardtext = m.rewards.rewardtext;
  AddMenuAdverts(ui, m.dialogs, *m.menu, *m.manager, m.shop, m.skins.control, calendarFields);
}

void DressMenu(engine::Scene& scene, const MenuParts& m) {
  MenuDress dress;
  dress.animations = m.animations;
  dress.levels = &m.map;
  dress.settings = &m.settings;
  dress.background = m.background;
  dress.backdrop = m.backgroundObject;
  // The entries' white cards carry their own coloured icons.
  dress.bars = {m.top.bar->GetComponent<Image>(), m.bottom.bar->GetComponent<Image>()};
  dress.iconPlates = {m.top.coinPlate, m.top.lifePlate};
  DressMenu(scene, dress);
}

}  // namespace

void BuildBootScene(engine::Scene& scene) {
  scene.CreateObject("FirstLaunchControl")->AddComponent<FirstLaunchControl>();
}

void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels,
                    const RewardContent& rewards) {
  WidgetKit ui(scene, kMenuStyle);
  MenuParts m;
  BuildMenuCamera(scene, m);
  BuildMapCanvas(ui, m);
  m.menu = scene.CreateObject("Menu")->AddComponent<Menu>();
  const MapSlots slots = LayOutMapSlots(levels, rewards);
  BuildMapView(ui, slots, m);
  BuildMapDialogs(ui, m);
  PlaceLevelsAndBoxes(ui, levels, rewards, slots, m);
  m.top = BuildTopBar(ui, m.canvas);
  m.bottom = BuildBottomBar(ui, m.canvas);
  ConnectBars(ui, m);
  BuildShopEntries(ui, m);
  BuildPages(ui, m);
  BuildServices(ui, m);
  // Added last, so its creation hook marks the frontier after every level button has loaded.
  m.manager = scene.CreateObject("MapManager")->AddComponent<MapManager>();
  BuildCalendarAndBoxes(ui, rewards, m);
  WireMapManager(ui, m);
  AddAdverts(ui, m);
  DressMenu(scene, m);
  // Above every other dialog; it decides before the first frame, once the frontier is loaded.
  BuildRatePrompt(ui, m.dialogs);
  // Last, so every button of the menu clicks.
  AddButtonClicks(scene, *m.audio.audio);
}

void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels) {
  // A map of fewer levels keeps the boxes that stand between its levels.
  RewardContent rewards = GameRewards();
  const int count = static_cast<int>(levels.size());
  std::erase_if(rewards.boxes, [count](const BoxDefinition& b) { return b.RequiredLevel > count; });
  BuildMenuScene(scene, levels, rewards);
}
