#include "content/scenes/MenuScene.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/data/Rewards.h"
#include "content/scenes/MenuRewards.h"
#include "content/scenes/SettingsPanel.h"
#include "content/scenes/UiBuilder.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SkinController.h"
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

namespace {

constexpr Color kBackground{0.06f, 0.07f, 0.15f};
constexpr Color kBar{0.11f, 0.12f, 0.24f, 0.94f};
constexpr Color kGold{1.0f, 0.84f, 0.2f};
constexpr Color kLocked{0.27f, 0.29f, 0.38f};
constexpr Color kInk{0.12f, 0.12f, 0.18f};
constexpr Color kPanel{0.13f, 0.14f, 0.27f};
constexpr Color kGreen{0.2f, 0.78f, 0.35f};
constexpr Color kButton{0.27f, 0.45f, 0.95f};

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};

// Builds the widgets of one scene.
class Ui : public UiBuilder {
 public:
  using UiBuilder::UiBuilder;

  Text* Label(std::string name, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
              std::string_view words, float fontSize, Color color, bool bold = false,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    return TextLabel(std::move(name), parent, anchor, offset, size, words, fontSize, color, bold,
                     alignment);
  }

  // A rounded button with a caption.
  Button* Captioned(std::string name, GameObject* parent, Vector2 anchor, Vector2 offset,
                    Vector2 size, std::string_view caption, Color color, float fontSize = 52) {
    Button* b = Tappable(std::move(name), parent, anchor, offset, size, "rounded", color);
    Label("Caption", b->gameObject(), kCentre, {}, size, caption, fontSize, Color::white(), true);
    return b;
  }
};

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
  GameObject* panelWindow = nullptr;
};

LevelSettings* BuildLevel(Ui& ui, const MapParts& parts, const LevelDefinition& d, int slot) {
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
  level->Colors = d.Colors;
  level->Clip = d.Clip;
  level->Distance = d.Distance;
  level->levelpanel = parts.panel;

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
  // A hard level keeps its lock as its icon, on a dark red seal that reads on any circle.
  if (d.HardLevel)
    ui.Picture("HardSeal", face, kCentre, {}, {130, 130}, "circle", Color(0.55f, 0.05f, 0.08f));
  Image* lock =
      ui.Picture("Lock", face, kCentre, {}, {86, 86}, "lock", d.HardLevel ? Color::white() : kInk);
  level->LockImage = lock;
  ui.Label("Number", face, kCentre, {0, 4}, {200, 120}, "", 84, kInk, true);
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 62.0f;
    const float y = i == 1 ? -112.0f : -100.0f;
    level->star[i] =
        ui.Picture("Star" + std::to_string(i + 1), face, kCentre, {x, y}, {64, 64}, "star", kGold);
  }
  level->crown = ui.Picture("Crown", face, kCentre, {0, 118}, {96, 70}, "crown", kGold);
  face->SetActive(false);

  const engine::Ref<LevelSettings> self = level;
  const engine::Ref<GameObject> window = parts.panelWindow;
  button->AddListener([self, window] {
    if (LevelSettings* l = self.get()) l->CallLevelPanel();
    if (GameObject* w = window.get()) w->SetActive(true);
  });
  return level;
}

void PathDots(Ui& ui, GameObject* content, int slots) {
  for (int s = 0; s + 1 < slots; ++s) {
    const Vector2 a = SlotPosition(s);
    const Vector2 b = SlotPosition(s + 1);
    for (int k = 1; k <= 2; ++k) {
      const float t = static_cast<float>(k) / 3.0f;
      ui.Picture("Dot", content, kBottomLeft, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t},
                 {26, 26}, "circle", Color(0.35f, 0.38f, 0.6f, 0.7f));
    }
  }
}

// The level start panel: hidden behind its window object until a level button opens it.
MapParts BuildLevelPanel(Ui& ui, GameObject* canvas) {
  MapParts parts;
  GameObject* root = ui.Stretched("LevelPanel", canvas);
  auto* panel = root->AddComponent<LevelPanel>();
  parts.panel = panel;

  GameObject* window = ui.Stretched("Window", root);
  parts.panelWindow = window;
  const engine::Ref<GameObject> windowRef = window;
  auto close = [windowRef] {
    if (GameObject* w = windowRef.get()) w->SetActive(false);
  };
  Image* dim = window->AddComponent<Image>();
  dim->color = Color(0, 0, 0, 0.62f);
  dim->raycastTarget = true;  // the map underneath takes no taps while the panel is open

  Image* frame =
      ui.Picture("Frame", window, kCentre, {0, -20}, {940, 1480}, "rounded", Color(1, 1, 0));
  panel->LevelFrame = frame;
  GameObject* body =
      ui.Picture("Body", frame->gameObject(), kCentre, {}, {900, 1440}, "rounded", kPanel)
          ->gameObject();

  Image* circle =
      ui.Picture("LevelCircle", body, kTop, {0, -40}, {230, 230}, "circle", Color::white());
  circle->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
  panel->LevelCircle = circle;
  panel->LevelValue =
      ui.Label("LevelValue", circle->gameObject(), kCentre, {}, {230, 150}, "1", 96, kInk, true);
  ui.Label("LevelCaption", body, kTop, {-300, -90}, {220, 60}, "Level", 44,
           Color(0.8f, 0.82f, 0.95f));
  ui.Captioned("Close", body, kTop, {380, -70}, {110, 110}, "X", Color(0.85f, 0.25f, 0.3f), 56)
      ->AddListener(close);

  Image* titleBack = ui.Picture("GoalTitleBack", body, kCentre, {0, 345}, {640, 110}, "rounded",
                                Color(1, 0.85f, 0));
  panel->GoalTitleBack = titleBack;
  panel->GoalTitle = ui.Label("GoalTitle", titleBack->gameObject(), kCentre, {}, {640, 110},
                              "Score", 64, kInk, true);
  Image* descBack =
      ui.Picture("DescriptionBack", body, kCentre, {0, 110}, {800, 300}, "rounded", Color(1, 1, 0));
  panel->DescriptionBack = descBack;
  panel->GoalDescription = ui.Label("GoalDescription", descBack->gameObject(), kCentre, {0, 50},
                                    {740, 170}, "", 40, kInk);
  panel->GoalValue = ui.Label("GoalValue", descBack->gameObject(), kCentre, {0, -85}, {740, 100},
                              "", 80, kInk, true);

  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 130.0f;
    panel->Star[i] =
        ui.Picture("Star" + std::to_string(i + 1), body, kCentre, {x, i == 1 ? -125.0f : -110.0f},
                   {110, 110}, "star", Color::black());
  }

  static constexpr const char* kBonusNames[3] = {"White ball", "Slow motion", "Double score"};
  static constexpr const char* kBonusIcons[3] = {"ball", "ring", "star"};
  static constexpr Color kBonusTints[3] = {Color(1, 1, 1), Color(0.45f, 0.8f, 1), kGold};
  ui.Label("BonusCaption", body, kCentre, {0, -215}, {800, 60}, "Take bonuses into the run", 40,
           Color(0.8f, 0.82f, 0.95f));
  for (int k = 0; k < 3; ++k) {
    const float y = -290.0f - 100.0f * static_cast<float>(k);
    GameObject* row =
        ui.Node(std::string("Bonus ") + kBonusNames[k], body, kCentre, {0, y}, {820, 100});
    ui.Picture("Icon", row, kCentre, {-350, 0}, {84, 84}, kBonusIcons[k], kBonusTints[k]);
    ui.Label("Name", row, kCentre, {-150, 0}, {300, 90}, kBonusNames[k], 40, Color::white(), false,
             TextAnchor::MiddleLeft);
    Button* less = ui.Captioned("Less", row, kCentre, {70, 0}, {90, 90}, "-", kButton, 60);
    panel->UsedBonusCountText[k] =
        ui.Label("Used", row, kCentre, {160, 0}, {90, 90}, "0", 56, Color::white(), true);
    Button* more = ui.Captioned("More", row, kCentre, {250, 0}, {90, 90}, "+", kButton, 60);
    panel->TotalBonusCountText[k] =
        ui.Label("Stock", row, kCentre, {360, 0}, {110, 90}, "0", 40, Color(0.8f, 0.82f, 0.95f));
    panel->LessButton[k] = less;
    panel->MoreButton[k] = more;
    panel->BonusLessAnim[k] = ui.Animate(less->gameObject(), parts.clips.bonusLess);
    panel->BonusMoreAnim[k] = ui.Animate(more->gameObject(), parts.clips.bonusMore);
    const engine::Ref<LevelPanel> p = panel;
    less->AddListener([p, k] {
      if (LevelPanel* lp = p.get()) lp->OneLessBonus(k);
    });
    more->AddListener([p, k] {
      if (LevelPanel* lp = p.get()) lp->OneMoreBonus(k);
    });
  }
  ui.Label("StockCaption", body, kCentre, {360, -230}, {160, 50}, "in stock", 32,
           Color(0.8f, 0.82f, 0.95f));

  const engine::Ref<LevelPanel> p = panel;
  ui.Captioned("Play", body, kBottom, {0, 100}, {520, 130}, "Play", kGreen, 72)->AddListener([p] {
    if (LevelPanel* lp = p.get()) lp->StartLevel();
  });
  window->SetActive(false);
  return parts;
}

}  // namespace

void BuildBootScene(engine::Scene& scene) {
  scene.CreateObject("FirstLaunchControl")->AddComponent<FirstLaunchControl>();
}

void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels,
                    const RewardContent& rewards) {
  Ui ui(scene);
  GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>()->backgroundColor = kBackground;
  // The menu never glows; the window's bloom follows this switch.
  camera->AddComponent<engine::GlowEffect>();
  auto* glow = camera->AddComponent<GlowController>();
  glow->isMenu = true;

  GameObject* canvas = ui.Stretched("MenuCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  ui.Stretched("Background", canvas)->AddComponent<Image>()->color = kBackground;

  GameObject* menuObject = scene.CreateObject("Menu");
  auto* menu = menuObject->AddComponent<Menu>();

  // The map fills the screen between the two bars. Each level and each box has its slot, a
  // box just below the level it needs.
  GameObject* view = ui.Node("Map", canvas, kBottomLeft, {540, 960}, {1080, 1480});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  // Clear ground that takes the finger, so a drag between the buttons scrolls the map too.
  Image* ground = view->AddComponent<Image>();
  ground->color = Color::clear();
  ground->raycastTarget = true;
  std::vector<int> levelSlots, boxSlots;
  {
    size_t next = 0;
    int slot = 0;
    for (const LevelDefinition& d : levels) {
      for (; next < rewards.boxes.size() && rewards.boxes[next].RequiredLevel <= d.LevelValue;
           ++next)
        boxSlots.push_back(slot++);
      levelSlots.push_back(slot++);
    }
  }
  const int slots = static_cast<int>(levelSlots.size() + boxSlots.size());
  const float contentHeight = kMapFirstSlot * 2 + kMapSlotSpacing * static_cast<float>(slots);
  GameObject* content =
      ui.Node("Scroller", view, kBottom, {0, contentHeight * 0.5f}, {1080, contentHeight});
  scroll->contentSize = {1080, contentHeight};
  PathDots(ui, content, slots);

  // Dialogs sit above everything else on their own canvas.
  GameObject* dialogs = ui.Stretched("Dialogs", nullptr);
  dialogs->AddComponent<engine::Canvas>()->sortingOrder = 10;
  MapParts parts = BuildLevelPanel(ui, dialogs);
  parts.content = content;

  std::vector<engine::Ref<LevelSettings>> levelList{nullptr};
  for (size_t i = 0; i < levels.size(); ++i)
    levelList.emplace_back(BuildLevel(ui, parts, levels[i], levelSlots[i]));
  const MapBoxLayer boxLayer = BuildMapBoxLayer(ui, content);
  std::vector<RewardBox*> mapBoxes;
  for (size_t b = 0; b < boxSlots.size(); ++b)
    mapBoxes.push_back(BuildMapBox(ui, boxLayer, static_cast<int>(b) + 1, rewards.boxes[b],
                                   SlotPosition(boxSlots[b])));

  // The top bar: the wallet, the free-reward offers and the shop.
  GameObject* top =
      ui.Picture("TopBar", canvas, kTop, {0, -110}, {1080, 220}, "", kBar)->gameObject();
  GameObject* coinIcon =
      ui.Picture("CoinIcon", top, kCentre, {-450, 45}, {76, 76}, "coin", kGold)->gameObject();
  Text* currency = ui.Label("Currency", top, kCentre, {-300, 45}, {220, 80}, "0", 56,
                            Color::white(), true, TextAnchor::MiddleLeft);
  GameObject* lifeIcon =
      ui.Picture("LifeIcon", top, kCentre, {-120, 45}, {76, 76}, "heart", Color(1, 0.3f, 0.4f))
          ->gameObject();
  Text* lives = ui.Label("Lives", top, kCentre, {20, 45}, {200, 80}, "3", 56, Color::white(), true,
                         TextAnchor::MiddleLeft);
  Button* shop = ui.Captioned("Shop", top, kCentre, {390, 45}, {240, 96}, "Shop",
                              Color(0.95f, 0.55f, 0.15f), 48);

  Button* freeCoins = ui.Captioned("FreeCurrency", top, kCentre, {-270, -58}, {480, 78},
                                   "Watch: +coins", Color(0.2f, 0.5f, 0.35f), 36);
  Text* coinsLeft =
      ui.Label("Left", freeCoins->gameObject(), kCentre, {200, 0}, {70, 70}, "0", 36, kGold, true);
  Button* freeLife = ui.Captioned("FreeLife", top, kCentre, {250, -58}, {480, 78}, "Watch: +1 life",
                                  Color(0.2f, 0.5f, 0.35f), 36);
  Text* livesLeft =
      ui.Label("Left", freeLife->gameObject(), kCentre, {200, 0}, {70, 70}, "0", 36, kGold, true);

  // The bottom bar: the entries that unlock as the frontier advances. Their white cards darken
  // while a box is open.
  GameObject* bottom =
      ui.Picture("BottomBar", canvas, kBottom, {0, 110}, {1080, 220}, "", kBar)->gameObject();
  auto entry = [&](std::string name, float x, float width, std::string_view caption,
                   std::string icon, Color iconColor) {
    Button* b = ui.Tappable(std::move(name), bottom, kCentre, {x, 0}, {width, 170}, "rounded",
                            Color::white());
    ui.Picture("Icon", b->gameObject(), kCentre, {0, 22}, {78, 78}, std::move(icon), iconColor);
    ui.Label("Caption", b->gameObject(), kCentre, {0, -50}, {width, 50}, caption, 36, kInk, true);
    return b;
  };
  Button* skins = entry("Skins", -400, 230, "Skins", "ball", Color(0.6f, 0.3f, 0.85f));
  Button* calendar = entry("DailyReward", -140, 230, "Daily", "star", Color(0.95f, 0.45f, 0.25f));
  GameObject* accent = ui.Picture("Accent", calendar->gameObject(), kCentre, {95, 66}, {44, 44},
                                  "circle", Color(1, 0.15f, 0.2f))
                           ->gameObject();
  accent->SetActive(false);
  Button* adsBox = entry("AdsRewardBox", 120, 230, "Free gift", "gift", Color(1, 0.4f, 0.5f));
  Text* adsBoxLeft = ui.Label("Left", adsBox->gameObject(), kCentre, {88, 62}, {60, 60}, "0", 36,
                              Color(0.85f, 0.2f, 0.3f), true);
  Button* endless =
      ui.Tappable("EndlessRun", bottom, kCentre, {390, 0}, {270, 170}, "rounded", Color::white());
  ui.Label("Title", endless->gameObject(), kCentre, {0, 30}, {270, 70}, "Endless", 46,
           Color(0.15f, 0.45f, 0.8f), true);
  Text* best = ui.Label("Best", endless->gameObject(), kCentre, {0, -36}, {270, 56}, "0", 38,
                        Color(0.7f, 0.5f, 0.05f), true);

  // The shop notice fades in over the map and takes no taps.
  Image* notice = ui.Picture("ShopNotReady", dialogs, kCentre, {0, 40}, {860, 240}, "rounded",
                             Color(0, 0, 0, 0));
  Text* noticeText =
      ui.Label("Text", notice->gameObject(), kCentre, {}, {800, 200},
               "The shop is not open yet. Come back soon!", 48, Color(1, 1, 1, 0), true);

  menu->Txtcurrency = {currency};
  menu->TxtLives = {lives};
  menu->HighScore = best;
  menu->AdsRewardBoxCountText = adsBoxLeft;
  menu->AdsLivesCountText = livesLeft;
  menu->AdsCurrencyCountText = coinsLeft;
  menu->DailyRewardCalendarAccent = accent;
  menu->ShopNotReadyPanel = notice;
  menu->ShopNotReadyText = noticeText;
  const engine::Ref<Menu> m = menu;
  shop->AddListener([m] {
    if (Menu* x = m.get()) x->OpenShop();
  });
  freeCoins->AddListener([m] {
    if (Menu* x = m.get()) x->RewardCurrency();
  });
  freeLife->AddListener([m] {
    if (Menu* x = m.get()) x->RewardLives();
  });

  SettingsPanelOptions settings;
  settings.glow = glow;
  settings.buttonAnchor = {0.12f, 0.865f};
  BuildSettingsPanel(scene, dialogs->transform(), settings);
  // The first one created starts the analytics service and stays for the whole process.
  scene.CreateObject("Analytics")->AddComponent<Analytics>();

  // The skins reward boxes give; the skins panel itself comes with the skins.
  scene.CreateObject("Skins")->AddComponent<SkinController>();

  // Added last, so its creation hook marks the frontier after every level button has loaded.
  auto* map = scene.CreateObject("MapManager")->AddComponent<MapManager>();
  MenuRewardHooks hooks;
  hooks.map = map;
  hooks.menu = menu;
  hooks.mapCanvas = canvas;
  hooks.dialogs = dialogs;
  hooks.layer = boxLayer;
  hooks.scroll = scroll;
  hooks.boxes = mapBoxes;
  hooks.currencyIcon = coinIcon;
  hooks.livesIcon = lifeIcon;
  hooks.skinsEntry = skins->gameObject();
  hooks.shopEntry = shop->gameObject();
  hooks.calendarEntry = calendar;
  hooks.calendarAccent = accent;
  hooks.content = &rewards;
  RewardBox* daily = BuildMenuRewards(ui, hooks);

  std::vector<engine::Ref<RewardBox>> boxes{daily};
  boxes.insert(boxes.end(), mapBoxes.begin(), mapBoxes.end());
  map->levelSettings = std::move(levelList);
  map->rewardbox = std::move(boxes);
  map->menu = menu;
  map->Scroller = scroll;
  map->EndlessRun = endless->gameObject();
  map->EndlessRunButton = endless;
  map->EndlessRunButtonImage = endless->GetComponent<Image>();
  map->EndlessRunButtonAnim = ui.Animate(endless->gameObject(), parts.clips.endless);
  map->SkinsButton = skins->gameObject();
  map->SkinButton = skins;
  map->SkinButtonImage = skins->GetComponent<Image>();
  map->SkinButtonAnim = ui.Animate(skins->gameObject(), parts.clips.skins);
  map->DailyRewardButtonObject = calendar->gameObject();
  map->DailyRewardButton = calendar;
  map->AdsRewardBoxObject = adsBox->gameObject();
  map->AdsRewardBoxButton = adsBox;
  map->AdsRewardBoxImages = {adsBox->transform()->GetChild(0)->gameObject()};
  map->AdsRewardAnimation = ui.Animate(adsBox->gameObject(), parts.clips.gift);
  map->RewardBox0 = daily->gameObject();
  menu->mapManager = map;
  menu->Box = daily->gameObject();
  const engine::Ref<MapManager> mapRef = map;
  adsBox->AddListener([mapRef] {
    if (MapManager* m = mapRef.get()) m->ShowVideoAds();
  });
}

void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels) {
  // A map of fewer levels keeps the boxes that stand between its levels.
  RewardContent rewards = GameRewards();
  const int count = static_cast<int>(levels.size());
  std::erase_if(rewards.boxes, [count](const BoxDefinition& b) { return b.RequiredLevel > count; });
  BuildMenuScene(scene, levels, rewards);
}
