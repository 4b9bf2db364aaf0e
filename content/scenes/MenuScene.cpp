#include "content/scenes/MenuScene.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/scenes/SceneLooks.h"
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
#include "game/presentation/Animations.h"
#include "game/presentation/MapPath.h"
#include "game/presentation/PanelClose.h"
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
// Text and marks on the bright faces of buttons and panels.
constexpr Color kDarkInk{0.12f, 0.12f, 0.18f};
constexpr Color kPanel{0.13f, 0.14f, 0.27f};
constexpr Color kGreen{0.2f, 0.78f, 0.35f};
constexpr Color kButton{0.27f, 0.45f, 0.95f};
constexpr Color kPlate{0.1f, 0.1f, 0.2f, 0.8f};

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};

// The menu's text: given its colour at each label, regular weight, captions at 52.
constexpr UiStyle kMenuStyle{Color::white(), false, 52};

// Builds the widgets of the menu.
class Ui : public UiBuilder {
 public:
  explicit Ui(engine::Scene& scene) : UiBuilder(scene, kMenuStyle) {}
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
  engine::Ref<Animations> animations;  // opens and closes the level panel
  engine::Ref<PanelClose> panelDoor;
  engine::Animation* panelAnimation = nullptr;
  Image* body = nullptr;
  std::vector<Text*> captions;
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
  // A hard level keeps its lock as its icon, on a dark red seal that reads on any circle.
  if (d.HardLevel)
    ui.Picture("HardSeal", face, kCentre, {}, {130, 130}, "circle", Color(0.55f, 0.05f, 0.08f));
  Image* lock = ui.Picture("Lock", face, kCentre, {}, {86, 86}, "lock",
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

RewardBox* BuildBoxSlot(Ui& ui, GameObject* content, int box, int slot) {
  GameObject* go = ui.Node("RewardBox " + std::to_string(box), content, kBottomLeft,
                           SlotPosition(slot), {200, 200});
  auto* reward = go->AddComponent<RewardBox>();
  reward->RequiredLevel = box * kLevelsPerBox + 1;
  // The place the box will stand; it opens once boxes are part of the map.
  ui.Picture("Spot", go, kCentre, {}, {150, 150}, "gift", Color(0.55f, 0.5f, 0.75f, 0.35f));
  return reward;
}

// The glowing path that links the levels: a soft halo under a bright bead, in the ball's colour,
// lit up to the frontier. slotLevels holds, for each slot, the level whose reaching lights the
// way to it.
void PathDots(Ui& ui, GameObject* content, const std::vector<int>& slotLevels) {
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

// For each slot of the map, the level whose reaching lights the way to it: a level's own number,
// and for the box after level n, n + 1 (the box opens then).
std::vector<int> SlotLevels(const std::vector<LevelDefinition>& levels) {
  std::vector<int> out;
  for (size_t i = 0; i < levels.size(); ++i) {
    const int number = levels[i].LevelValue;
    out.push_back(number);
    if (number % kLevelsPerBox == 0 && i + 1 < levels.size()) out.push_back(number + 1);
  }
  return out;
}

// The level start panel: hidden behind its window object until a level button opens it.
MapParts BuildLevelPanel(Ui& ui, GameObject* canvas, Animations* animations) {
  MapParts parts;
  GameObject* root = ui.Stretched("LevelPanel", canvas);
  auto* panel = root->AddComponent<LevelPanel>();
  parts.panel = panel;

  GameObject* window = ui.Stretched("Window", root);
  const looks::AnimatedPanel animated = looks::AnimatePanel(window);
  parts.panelAnimation = animated.animation;
  parts.panelDoor = animated.door;
  parts.animations = animations;
  auto close = [panels = parts.animations] {
    if (Animations* a = panels.get()) a->CloseLevels();
  };
  // The map underneath takes no taps while the panel is open; the dimming layer darkens it.
  window->AddComponent<Image>()->raycastTarget = true;
  window->GetComponent<Image>()->color = Color::clear();

  Image* frame =
      ui.Picture("Frame", window, kCentre, {0, -20}, {940, 1480}, "rounded", Color(1, 1, 0));
  panel->LevelFrame = frame;
  parts.body = ui.Picture("Body", frame->gameObject(), kCentre, {}, {900, 1440}, "rounded", kPanel);
  GameObject* body = parts.body->gameObject();

  Image* circle =
      ui.Picture("LevelCircle", body, kTop, {0, -40}, {230, 230}, "circle", Color::white());
  circle->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
  panel->LevelCircle = circle;
  panel->LevelValue = ui.Label("LevelValue", circle->gameObject(), kCentre, {}, {230, 150}, "1", 96,
                               kDarkInk, true);
  parts.captions.push_back(ui.Label("LevelCaption", body, kTop, {-300, -90}, {220, 60}, "Level", 44,
                                    Color(0.8f, 0.82f, 0.95f)));
  ui.Captioned("Close", body, kTop, {380, -70}, {110, 110}, "X", Color(0.85f, 0.25f, 0.3f), 56)
      ->AddListener(close);

  Image* titleBack = ui.Picture("GoalTitleBack", body, kCentre, {0, 345}, {640, 110}, "rounded",
                                Color(1, 0.85f, 0));
  panel->GoalTitleBack = titleBack;
  panel->GoalTitle = ui.Label("GoalTitle", titleBack->gameObject(), kCentre, {}, {640, 110},
                              "Score", 64, kDarkInk, true);
  Image* descBack =
      ui.Picture("DescriptionBack", body, kCentre, {0, 110}, {800, 300}, "rounded", Color(1, 1, 0));
  panel->DescriptionBack = descBack;
  panel->GoalDescription = ui.Label("GoalDescription", descBack->gameObject(), kCentre, {0, 50},
                                    {740, 170}, "", 40, kDarkInk);
  panel->GoalValue = ui.Label("GoalValue", descBack->gameObject(), kCentre, {0, -85}, {740, 100},
                              "", 80, kDarkInk, true);

  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 130.0f;
    panel->Star[i] =
        ui.Picture("Star" + std::to_string(i + 1), body, kCentre, {x, i == 1 ? -125.0f : -110.0f},
                   {110, 110}, "star", Color::black());
  }

  static constexpr const char* kBonusNames[3] = {"White ball", "Slow motion", "Double score"};
  static constexpr const char* kBonusIcons[3] = {"ball", "ring", "star"};
  static constexpr Color kBonusTints[3] = {Color(1, 1, 1), Color(0.45f, 0.8f, 1), kGold};
  parts.captions.push_back(ui.Label("BonusCaption", body, kCentre, {0, -215}, {800, 60},
                                    "Take bonuses into the run", 40, Color(0.8f, 0.82f, 0.95f)));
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
  parts.captions.push_back(ui.Label("StockCaption", body, kCentre, {360, -230}, {160, 50},
                                    "in stock", 32, Color(0.8f, 0.82f, 0.95f)));

  const engine::Ref<LevelPanel> p = panel;
  ui.Captioned("Play", body, kBottom, {0, 100}, {520, 130}, "Play", kGreen, 72)->AddListener([p] {
    if (LevelPanel* lp = p.get()) lp->StartLevel();
  });
  return parts;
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

// Slow lights drifting behind the map, and a grid of faint lines like the run's horizon.
void MapBackdrop(engine::Scene& scene, GameObject* backdrop) {
  if (!backdrop) return;
  Ui ui(scene);
  for (int row = 0; row < 12; ++row)
    looks::Tint(ui.Picture("GridLine", backdrop, kBottom, {0, 80.0f + 160.0f * row}, {1080, 3},
                           "rect", Color(0.35f, 0.38f, 0.6f, 0.12f)),
                looks::BallTone(Color::white(), 0.8f, 0.12f));
  const Vector2 lights[] = {{-300, 1500}, {320, 1100}, {-220, 600}, {280, 300}};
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
  Ui ui(scene);
  ui.Picture("Icon", go, kCentre, {titled ? -100.0f : -72.0f, titled ? 24.0f : 0.0f}, {50, 50},
             e.icon, Color(1, 1, 1, 0.95f));
}

// The menu takes the colour the last run ended with, its panels open and close through
// `Animations` over the dimming layer, and the scene starts behind its cover.
void DressMenu(engine::Scene& scene, const MenuDress& d) {
  looks::Tint(d.background, looks::BallTone(kBackground, 0.1f, 1));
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
    // The dimming layer darkens the map; the panel's own backing only takes the taps.
    if (auto* backing = panel->GetComponent<Image>()) backing->color = Color::clear();
    if (engine::Transform* card = panel->transform()->Find("Card"))
      looks::Tint(card->gameObject()->GetComponent<Image>(), looks::BallTone(kPanel, 0.14f, 0.94f));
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

}  // namespace

void BuildBootScene(engine::Scene& scene) {
  scene.CreateObject("FirstLaunchControl")->AddComponent<FirstLaunchControl>();
}

void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels) {
  Ui ui(scene);
  GameObject* camera = scene.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>()->backgroundColor = kBackground;
  // The menu never glows; the window's bloom follows this switch.
  camera->AddComponent<engine::GlowEffect>();
  auto* glow = camera->AddComponent<GlowController>();
  glow->isMenu = true;

  GameObject* canvas = ui.Stretched("MenuCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  GameObject* backgroundObject = ui.Stretched("Background", canvas);
  Image* background = backgroundObject->AddComponent<Image>();
  background->color = kBackground;

  GameObject* menuObject = scene.CreateObject("Menu");
  auto* menu = menuObject->AddComponent<Menu>();

  // The map fills the screen between the two bars.
  GameObject* view = ui.Node("Map", canvas, kBottomLeft, {540, 960}, {1080, 1480});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  const int boxCount = levels.empty() ? 0 : (static_cast<int>(levels.size()) - 1) / kLevelsPerBox;
  const int slots = static_cast<int>(levels.size()) + boxCount;
  const float contentHeight = kMapFirstSlot * 2 + kMapSlotSpacing * static_cast<float>(slots);
  GameObject* content =
      ui.Node("Scroller", view, kBottom, {0, contentHeight * 0.5f}, {1080, contentHeight});
  scroll->contentSize = {1080, contentHeight};
  PathDots(ui, content, SlotLevels(levels));

  // Dialogs sit above everything else on their own canvas.
  GameObject* dialogs = ui.Stretched("Dialogs", nullptr);
  dialogs->AddComponent<engine::Canvas>()->sortingOrder = 10;
  auto* animations = scene.CreateObject("Animations")->AddComponent<Animations>();
  animations->Dimming = looks::DimmingLayer(scene, dialogs);
  MapParts parts = BuildLevelPanel(ui, dialogs, animations);
  parts.content = content;

  std::vector<engine::Ref<LevelSettings>> levelList{nullptr};
  std::vector<engine::Ref<RewardBox>> boxes;
  GameObject* dailyBox = ui.Node("DailyBox", dialogs, kCentre, {0, 0}, {400, 400});
  auto* daily = dailyBox->AddComponent<RewardBox>();
  daily->DailyReward = true;
  // Until boxes open, a tap puts the daily box away as closing it would, so the next pending
  // box can follow.
  Button* boxButton = ui.Tappable("Box", dailyBox, kCentre, {}, {300, 300}, "gift", kGold);
  const engine::Ref<GameObject> boxRef = dailyBox;
  boxButton->AddListener([boxRef] {
    if (GameObject* b = boxRef.get()) b->SetActive(false);
    RewardBox::DailyBoxRecieved = false;
    if (Menu::InGameRewardBoxRecived > 0)
      if (Menu* m = Menu::menu.get()) m->ReCheck();
  });
  dailyBox->SetActive(false);
  boxes.emplace_back(daily);

  int slot = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    levelList.emplace_back(BuildLevel(ui, parts, levels[i], slot++));
    const int number = levels[i].LevelValue;
    if (number % kLevelsPerBox == 0 && i + 1 < levels.size())
      boxes.emplace_back(BuildBoxSlot(ui, content, number / kLevelsPerBox, slot++));
  }

  // The top bar: the wallet, the free-reward offers and the shop.
  GameObject* top =
      ui.Picture("TopBar", canvas, kTop, {0, -110}, {1080, 220}, "", kBar)->gameObject();
  Image* coinPlate =
      ui.Picture("CoinPlate", top, kCentre, {-450, 45}, {104, 104}, "circle", kPlate);
  ui.Picture("CoinIcon", top, kCentre, {-450, 45}, {76, 76}, "coin", kGold);
  Text* currency = ui.Label("Currency", top, kCentre, {-300, 45}, {220, 80}, "0", 56,
                            Color::white(), true, TextAnchor::MiddleLeft);
  Image* lifePlate =
      ui.Picture("LifePlate", top, kCentre, {-120, 45}, {104, 104}, "circle", kPlate);
  ui.Picture("LifeIcon", top, kCentre, {-120, 45}, {76, 76}, "heart", Color(1, 0.3f, 0.4f));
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

  // The bottom bar: the entries that unlock as the frontier advances.
  GameObject* bottom =
      ui.Picture("BottomBar", canvas, kBottom, {0, 110}, {1080, 220}, "", kBar)->gameObject();
  Button* skins = ui.Captioned("Skins", bottom, kCentre, {-400, 0}, {230, 150}, "Skins",
                               Color(0.6f, 0.3f, 0.85f), 44);
  Button* calendar = ui.Captioned("DailyReward", bottom, kCentre, {-140, 0}, {230, 150}, "Daily",
                                  Color(0.95f, 0.45f, 0.25f), 44);
  GameObject* accent = ui.Picture("Accent", calendar->gameObject(), kCentre, {95, 60}, {44, 44},
                                  "circle", Color(1, 0.15f, 0.2f))
                           ->gameObject();
  accent->SetActive(false);
  Button* adsBox = ui.Captioned("AdsRewardBox", bottom, kCentre, {120, 0}, {230, 150}, "Gift",
                                Color::white(), 44);
  Text* adsBoxLeft =
      ui.Label("Left", adsBox->gameObject(), kCentre, {85, 52}, {60, 60}, "0", 36, kGold, true);
  Button* endless = ui.Captioned("EndlessRun", bottom, kCentre, {390, 0}, {270, 150}, "",
                                 Color(0.15f, 0.6f, 0.9f), 44);
  ui.Label("Title", endless->gameObject(), kCentre, {0, 24}, {270, 70}, "Endless", 44,
           Color::white(), true);
  Text* best =
      ui.Label("Best", endless->gameObject(), kCentre, {0, -36}, {270, 56}, "0", 36, kGold);

  // The shop notice fades in over the map and takes no taps.
  Image* notice = ui.Picture("ShopNotReady", dialogs, kCentre, {0, 40}, {860, 240}, "rounded",
                             Color(0, 0, 0, 0));
  Text* noticeText =
      ui.Label("Text", notice->gameObject(), kCentre, {}, {800, 200},
               "The shop is not open yet. Come back soon!", 48, Color(1, 1, 1, 0), true);

  menu->Txtcurrency = {currency};
  menu->TxtLives = {lives};
  menu->HighScore = best;
  menu->Box = dailyBox;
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
  settings.closeHides = false;  // its closing clip hides it
  const SettingsPanel settingsPanel = BuildSettingsPanel(scene, dialogs->transform(), settings);
  // The first one created starts the analytics service and stays for the whole process.
  scene.CreateObject("Analytics")->AddComponent<Analytics>();

  // Added last, so its creation hook marks the frontier after every level button has loaded.
  auto* map = scene.CreateObject("MapManager")->AddComponent<MapManager>();
  map->levelSettings = std::move(levelList);
  map->rewardbox = std::move(boxes);
  map->menu = menu;
  map->Scroller = scroll;
  map->EndlessRun = endless->gameObject();
  map->EndlessRunButtonAnim = ui.Animate(endless->gameObject(), parts.clips.endless);
  map->SkinsButton = skins->gameObject();
  map->SkinButtonAnim = ui.Animate(skins->gameObject(), parts.clips.skins);
  map->DailyRewardButtonObject = calendar->gameObject();
  map->AdsRewardBoxObject = adsBox->gameObject();
  map->AdsRewardBoxButton = adsBox;
  map->AdsRewardAnimation = ui.Animate(adsBox->gameObject(), parts.clips.gift);
  map->RewardBox0 = dailyBox;
  menu->mapManager = map;

  MenuDress dress;
  dress.animations = animations;
  dress.levels = &parts;
  dress.settings = &settingsPanel;
  dress.background = background;
  dress.backdrop = backgroundObject;
  dress.entries = {{skins, "ball", "Caption"},
                   {calendar, "star", "Caption"},
                   {adsBox, "gift", "Caption"},
                   {endless, "play", "Title"}};
  dress.bars = {top->GetComponent<Image>(), bottom->GetComponent<Image>()};
  dress.iconPlates = {coinPlate, lifePlate};
  DressMenu(scene, dress);
}
