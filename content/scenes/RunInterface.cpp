#include "content/scenes/RunInterface.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/scenes/Looks.h"
#include "content/scenes/Palette.h"
#include "content/scenes/ShopPanels.h"
#include "content/scenes/WidgetKit.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/core/ReviveHint.h"
#include "game/core/activateDpanel.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Clicer.h"
#include "game/gameplay/ClicerParent.h"
#include "game/gameplay/ComboColor.h"
#include "game/gameplay/HighScoreLabel.h"
#include "game/gameplay/HudText.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/ScoreBallSlot.h"
#include "game/presentation/Effects.h"
#include "game/presentation/TimersBonusImage.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::AnimProperty;
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector3;
using namespace palette;

namespace {

// Where the popups float: over the ball, a little ahead of it.
constexpr Vector3 kPopupSpawner{0, 0.75f, 0.5f};
// The target-colour ball of the colour goal, in front of the camera at the top of the view
// (ScoreBallSlot keeps it on its place of the display).
constexpr Vector3 kTargetBall{-0.32f, 0.96f, 2.4f};

// ---- clips ----

// The object swells from nothing to its size: panels, stars, the crown.
AnimationClipPtr PopIn(std::string name, float seconds = 0.35f) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), seconds);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{0, 0, 1})
      .Key(seconds * 0.7f, Vector3{1.15f, 1.15f, 1})
      .Key(seconds, Vector3{1, 1, 1});
  return clip;
}

// The same clip with an event where it lands, at its full size.
AnimationClipPtr Landing(AnimationClipPtr clip, const char* event) {
  auto landing = std::make_shared<AnimationClip>(*clip);
  landing->AddEvent(landing->length * 0.7f, event);
  return landing;
}

// A short swell of something already shown: an in-run star being earned.
AnimationClipPtr Ping(std::string name) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), 0.4f);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.15f, Vector3{1.7f, 1.7f, 1})
      .Key(0.4f, Vector3{1, 1, 1});
  return clip;
}

// An attention loop: the object breathes in and out until stopped.
AnimationClipPtr Pulse(std::string name, float amount) {
  auto clip = std::make_shared<AnimationClip>(std::move(name), 1.0f, true);
  const float peak = 1 + amount;
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.5f, Vector3{peak, peak, 1})
      .Key(1.0f, Vector3{1, 1, 1});
  return clip;
}

// The popup's life: it pops, holds and fades, then hides itself.
AnimationClipPtr PopupClip() {
  auto clip = std::make_shared<AnimationClip>("Popup", 0.8f);
  clip->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{0.6f, 0.6f, 1})
      .Key(0.12f, Vector3{1.15f, 1.15f, 1})
      .Key(0.25f, Vector3{1, 1, 1});
  clip->AddTrack(AnimProperty::Alpha).Key(0, 1.0f).Key(0.45f, 1.0f).Key(0.8f, 0.0f);
  clip->AddEvent(0.8f, "StopMotion");
  return clip;
}

// ---- widgets ----

// The run's text: white and bold unless told, captions at 56.
constexpr WidgetStyle kRunStyle{kInk, true, 56};

int CurrentSceneIndex(const engine::Scene& scene) {
  return scene.buildIndex();
}

// ---- sections ----

// The bar and the main counter under it. The timer goal shows its time from the start; the
// others fill in on the first frame. Returns the stripe that holds them.
GameObject* ScoreStripe(WidgetKit& ui, GameObject* stats, Score& score) {
  GameObject* stripe = ui.Node("ScoreStripe", stats, kTop, {0, -250}, {700, 70});
  score.ScoreStripe = stripe;
  auto* bar =
      ui.Node("ScoreBar", stripe, kCentre, {0, 0}, {640, 44})->AddComponent<engine::Slider>();
  bar->minValue = 0;
  bar->maxValue = 1;  // the timer goal keeps this; the others set their own
  score.ScoreFill = bar;
  char start[32];
  const std::string_view first = Score::LevelPurpose == Score::kTimer
                                     ? hud::Minutes(start, static_cast<float>(Score::RequiredScore))
                                     : std::string_view("0");
  score.CurentTxt = ui.Label("ScoreText", stripe, kCentre, {0, -100}, {640, 110}, first, 96);
  return stripe;
}

// Star 0..2 earn their tint over the bar at half, three quarters and all of it (they stay in
// the colour goal, whose bar is hidden); stars 3..5 mark the same places on the bar in the
// level's three colours. The endless run has no stars.
void ScoreStars(WidgetKit& ui, GameObject* stats, GameObject* stripe, Score& score) {
  const bool starred = Score::LevelPurpose != Score::kEndless;
  GameObject* stars = ui.Node("Stars", stats, kTop, {0, -250}, {700, 70});
  stars->SetActive(starred);
  const float thresholds[3] = {0.5f, 0.75f, 1.0f};
  Image* marks[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    const float x = -320 + 640 * thresholds[i];
    marks[i] = ui.Picture("StarMark", stripe, kCentre, {x, 0}, {18, 54}, "rounded", kInk);
    marks[i]->gameObject()->SetActive(starred);
    Image* star = ui.Picture("Star", stars, kCentre, {x, 64}, {74, 74}, "star", kUnearned);
    score.Star.push_back(star);
    score.StarAnim[i] = ui.Animate(star->gameObject(), Ping("StarEarned"));
  }
  for (Image* mark : marks) score.Star.push_back(mark);
}

// The colour goal: its count beside a ball of the target colour, which is a world ball that
// follows its slot in front of the camera.
void ColorGoal(WidgetKit& ui, GameObject* stats, Score& score, const RunInterfaceParts& parts) {
  GameObject* ballBox = ui.Node("ColourGoal", stats, kTop, {0, -320}, {600, 120});
  score.BallTxt = ui.Label("BallCount", ballBox, kCentre, {60, 0}, {420, 120}, "0/0", 92);
  GameObject* ballSlot = ui.Node("BallSlot", ballBox, kCentre, {-190, 0}, {104, 104});
  if (parts.camera) {
    GameObject* target = ui.scene().CreateObject("ScoreBall", parts.camera->transform());
    target->transform()->localPosition = kTargetBall;
    target->transform()->localScale = Vector3::one() * 0.16f;
    auto* place = target->AddComponent<ScoreBallSlot>();
    place->slot = ballSlot;
    place->view = parts.camera->GetComponent<engine::Camera>();
    place->depth = kTargetBall.z;
    auto* mesh = target->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::MeshKind::Sphere;
    if (parts.player) parts.player->ScoreBall = mesh;
    target->SetActive(false);
    score.ScoreBall = target;
  }
  ballBox->SetActive(Score::LevelPurpose == Score::kOneColor);
}

// The endless run's distance to the record.
void ToRecord(WidgetKit& ui, GameObject* stats, Score& score) {
  const bool endless = Score::LevelPurpose == Score::kEndless;
  score.HighScoreText =
      ui.Label("ToRecord", stats, kTop, {0, -460}, {600, 60}, "", 48, Color{1, 1, 1, 0.75f});
  score.HighScoreText->gameObject()->SetActive(endless);
  if (endless)
    ui.Label("ToRecordCaption", score.HighScoreText->gameObject(), kCentre, {0, -44}, {600, 40},
             "to the record", 32, Color{1, 1, 1, 0.5f}, false);
}

// The goal display at the top: bar with the three in-run stars over their thresholds, the main
// counter, the colour goal's count next to its ball, the endless run's distance to the record,
// and the run's currency.
Image* BuildGoalDisplay(WidgetKit& ui, GameObject* stats, Score& score,
                        const RunInterfaceParts& parts) {
  ui.Picture("TopBack", stats, kTop, {0, -215}, {1040, 390}, "rounded", kHudBack);
  // The display's underline, in the ball's colour.
  Image* line = ui.Picture("ScoreLine", stats, kTop, {0, -404}, {760, 8}, "rounded", kInk);
  GameObject* stripe = ScoreStripe(ui, stats, score);
  ScoreStars(ui, stats, stripe, score);
  ColorGoal(ui, stats, score, parts);
  ToRecord(ui, stats, score);
  ui.Picture("CoinIcon", stats, kTopRight, {-250, -110}, {64, 64}, "coin", kRunGold);
  score.CoinTxt = ui.Label("CoinText", stats, kTopRight, {-130, -110}, {180, 80}, "000", 60,
                           kRunGold, true, TextAnchor::MiddleLeft);
  return line;
}

// The timer: a rim in the ball's colour around a dark inside, the running bonus's icon and a
// fill in the same colour, under the goal display; hidden until a bonus runs.
void BonusTimer(WidgetKit& ui, GameObject* stats, BonusPanel& panel, TimersBonusImage& display) {
  GameObject* timer = ui.Node("BonusTimer", stats, kTop, {0, -580}, {560, 90});
  display.square = ui.Picture("Frame", timer, kCentre, {}, {560, 90}, "rounded", kInk);
  ui.Picture("Inside", timer, kCentre, {}, {546, 76}, "rounded", kTimerInside);
  display.Bonus = ui.Picture("Icon", timer, kCentre, {-230, 0}, {64, 64}, "ball", kInk);
  GameObject* barGo = ui.Node("TimerBar", timer, kCentre, {40, 0}, {440, 36});
  ui.Picture("Track", barGo, kCentre, {}, {440, 36}, "rounded", Color{1, 1, 1, 0.12f});
  Image* fill = ui.Picture("Fill", barGo, kCentre, {}, {440, 36}, "rounded", kInk);
  fill->fillMethod = engine::FillMethod::Horizontal;
  display.Fill = fill;
  auto* bar = barGo->AddComponent<engine::Slider>();
  bar->fillImage = fill;
  bar->maxValue = 1;
  bar->SetValueWithoutNotify(1);
  panel.BonusTimer = timer;
  panel.TimerSlider = bar;
  timer->SetActive(false);
}

struct BonusKind {
  const char* name;
  const char* sprite;
  const char* caption;
  Color tint;
  void (BonusPanel::*activate)();
};

// Bonus button i of the right edge: its rim, its icon and caption, and the badge with the count
// in stock.
void BonusButton(WidgetKit& ui, GameObject* area, BonusPanel* panel, TimersBonusImage& display,
                 const BonusKind& k, size_t i) {
  const float y = 360 + 230 * static_cast<float>(i);
  // The rim keeps the button's shape whatever colour its back takes.
  ui.Picture("Rim", area, kBottomRight, {-110, y}, {172, 172}, "ring", Color{1, 1, 1, 0.35f});
  const engine::Ref<BonusPanel> self = panel;
  auto activate = k.activate;
  Button* button = ui.Tappable(k.name, area, kBottomRight, {-110, y}, {160, 160}, "circle",
                               Color{0.1f, 0.1f, 0.2f, 0.9f}, [self, activate] {
                                 if (BonusPanel* p = self.get()) (p->*activate)();
                               });
  GameObject* go = button->gameObject();
  display.BonusBack.emplace_back(go->GetComponent<Image>());
  display.bonusesSprites.emplace_back(k.sprite);
  Image* icon = ui.Picture("Icon", go, kCentre, {}, {96, 96}, k.sprite, k.tint);
  panel->BonusImage[i] = icon;
  ui.Label("Caption", go, kCentre, {0, -104}, {220, 44}, k.caption, 30, Color{1, 1, 1, 0.8f},
           false);
  Image* badge = ui.Picture("Badge", go, kCentre, {56, 56}, {64, 64}, "circle", kNeonRed);
  panel->BonusValue[i] = ui.Label("Count", badge->gameObject(), kCentre, {}, {64, 64}, "0", 40);
  panel->BonusCountAnim[i] = ui.Animate(go, Pulse("BonusAttention", 0.08f));
}

// The three bonus buttons down the right edge and the bonus timer under the goal display.
GameObject* BuildBonusPanel(WidgetKit& ui, GameObject* stats, Image* scoreImage) {
  GameObject* area = ui.Stretched("BonusPanel", stats);
  auto* panel = area->AddComponent<BonusPanel>();
  auto* display = area->AddComponent<TimersBonusImage>();
  BonusTimer(ui, stats, *panel, *display);
  // A rail in the ball's colour links the bonus buttons along their outer side, clear of the
  // captions under them.
  display->BonusPanelImage =
      ui.Picture("Rail", area, kBottomRight, {-14, 590}, {10, 470}, "rounded", kInk);
  // The same pictures as the level start panel's bonus rows.
  const BonusKind kinds[3] = {
      {"WhiteBall", "ball", "White ball", kInk, &BonusPanel::ActivateWB},
      {"SlowDown", "ring", "Slow down", kNeonBlue, &BonusPanel::ActivateSD},
      {"DoubleScore", "star", "Double", kRunGold, &BonusPanel::ActivateX2},
  };
  for (size_t i = 0; i < 3; ++i) BonusButton(ui, area, panel, *display, kinds[i], i);
  display->score = scoreImage;
  return area;
}

// Five popups, made from one template: a world object that rises over the ball and the text on
// the interface canvas where the camera sees it.
void BuildPopups(WidgetKit& ui, GameObject* layer, const RunInterfaceParts& parts) {
  engine::Scene& scene = ui.scene();
  GameObject* spawner =
      scene.CreateObject("Popups", parts.carrier ? parts.carrier->transform() : nullptr);
  spawner->transform()->localPosition = kPopupSpawner;
  auto* parent = spawner->AddComponent<ClicerParent>();
  spawner->AddComponent<KomboScript>();
  parent->ClickParent = spawner->transform();
  // A line of the popups' 76-point text, seen from the camera about 4 units away with its 62°
  // view (some 400 canvas units to a world unit).
  parent->lineHeight = 0.25f;

  auto popup = std::make_shared<engine::Prefab>();
  popup->name = "Popup";
  const engine::Ref<GameObject> labels = layer;
  const AnimationClipPtr clip = PopupClip();
  popup->build = [labels, clip](GameObject& root) {
    Clicer* clicer = root.AddComponent<Clicer>();
    ComboColor* color = root.AddComponent<ComboColor>();
    GameObject* layerObject = labels.get();
    if (!layerObject) return;
    GameObject* textObject = root.scene()->CreateObject("PopupText", layerObject->transform());
    auto* rect = textObject->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {640, 110};  // "Wrong colour!" on one line
    auto* text = textObject->AddComponent<Text>();
    text->fontSize = 76;
    text->bold = true;
    auto* anim = textObject->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    anim->clip = clip;
    const engine::Ref<Clicer> self = clicer;
    // Bound with its float argument directly: a call this small is held inside the function
    // object, so firing the event (which copies it) allocates nothing.
    anim->Bind("StopMotion", std::function<void(float)>([self](float) {
                 if (Clicer* c = self.get()) c->StopMotion();
               }));
    clicer->label = text;
    clicer->anim = anim;
    color->Label = text;
  };
  parent->clickText = popup;
}

// Shown while a death waits for an answer: revive for lives (its price as lives/price) or for a
// video, end the level with the stars earned so far, or go back to the menu.
void BuildDeathPanel(WidgetKit& ui, GameObject* canvas, Game& game, Score& score,
                     GameObject* pause) {
  GameObject* death = ui.Stretched("DeathPanel", canvas);
  ui.Backdrop("Dim", death, kRunDim);
  GameObject* card = ui.Node("Card", death, kCentre, {0, 40}, {900, 1080});
  looks::Tint(ui.Picture("Back", card, kCentre, {}, {900, 1080}, "rounded", kRunPanel),
              looks::BallTone(kRunPanel, 0.12f, kRunPanel.a));
  ui.Label("Title", card, kTop, {0, -120}, {800, 140}, "Revive?", 104);

  ui.Picture("LivesIcon", card, kTopRight, {-170, -250}, {56, 56}, "heart", kNeonRed);
  game.Lives = ui.Label("Lives", card, kTopRight, {-90, -250}, {100, 70}, "0", 52, kInk, true,
                        TextAnchor::MiddleLeft);
  ui.Picture("CoinIcon", card, kTopLeft, {110, -250}, {56, 56}, "coin", kRunGold);
  game.Currency = ui.Label("Currency", card, kTopLeft, {280, -250}, {260, 70}, "0", 52, kRunGold,
                           true, TextAnchor::MiddleLeft);

  const engine::Ref<Game> controller = &game;
  // The lives button stands left of the middle by its own position, so withdrawing the advert
  // (which puts the button at x = 0) leaves it alone in the middle.
  GameObject* lives =
      ui.Captioned("ReviveLives", card, kCentre, {0, 60}, {370, 260}, "", kNeonRed, [controller] {
          if (Game* g = controller.get()) g->RewiveLives();
        })->gameObject();
  lives->transform()->localPosition = {-210, 0, 0};
  ui.Picture("Heart", lives, kCentre, {0, 50}, {96, 96}, "heart", kInk);
  game.LivesValue = ui.Label("LivesPrice", lives, kCentre, {0, -62}, {340, 90}, "1/0", 66);
  game.LivesCaption = ui.Label("LivesCaption", lives, kCentre, {0, -160}, {360, 44}, "cost / lives",
                               34, Color{1, 1, 1, 0.8f}, false);

  GameObject* advert =
      ui.Captioned("ReviveAd", card, kCentre, {210, 60}, {370, 260}, "", kNeonBlue, [controller] {
          if (Game* g = controller.get()) g->RewardRevive();
        })->gameObject();
  ui.Picture("Play", advert, kCentre, {0, 50}, {96, 96}, "play", kInk);
  ui.Label("Caption", advert, kCentre, {0, -62}, {340, 90}, "Watch", 60);

  auto* switches = ui.scene().CreateObject("DeathPanelSwitch")->AddComponent<activateDpanel>();
  const engine::Ref<Score> keeper = &score;
  ui.Captioned("EndLevel", card, kBottom, {0, 300}, {560, 140}, "End level", kQuiet, [keeper] {
    if (Score* s = keeper.get()) s->ActivateVictoryPanel();
  });
  const engine::Ref<activateDpanel> panel = switches;
  ui.Captioned("Menu", card, kBottom, {0, 130}, {560, 140}, "Menu", kQuiet, [panel, controller] {
    if (activateDpanel* p = panel.get()) p->BackToMenu();
    if (Game* g = controller.get()) g->BackToMenu();
  });

  switches->DeathPanel = death;
  switches->PauseButton = pause;
  switches->RewiveLivesButton = lives;
  switches->RewiveAdButton = advert;
  death->SetActive(false);
}

// The shop of lives, opened over the death panel when the lives run short: lives for currency
// and one for an advert. It sits low enough to leave the death panel's wallet in view, which
// every purchase refreshes.
LivesOffers BuildLivesPanel(WidgetKit& ui, GameObject* canvas, Game& game) {
  GameObject* panel = ui.Stretched("LivesPanel", canvas);
  panel->transform()->localScale = {0, 0, 1};  // opened by its clip
  ui.Backdrop("Dim", panel, Color{0, 0, 0, 0.5f});
  constexpr float kHeight = 1010;
  GameObject* card = ui.Node("Card", panel, kCentre, {0, -300}, {860, kHeight});
  ui.Picture("Back", card, kCentre, {}, {860, kHeight}, "rounded", Color{0.16f, 0.08f, 0.22f, 1});
  auto* hint = panel->AddComponent<ReviveHint>();
  hint->title = ui.Label("Title", card, kTop, {0, -85}, {780, 100}, ReviveHint::kShortTitle, 70);
  const LivesOffers offers = BuildLivesOffers(ui, card, panel, -215, nullptr, &game);
  hint->hint = ui.Label("Hint", card, kBottom, {0, 200}, {800, 60}, "", 36, kRunGold, false);
  const engine::Ref<Game> controller = &game;
  ui.Captioned("LivesPanelClose", card, kBottom, {0, 95}, {420, 130}, "Close", kQuiet,
               [controller] {
                 if (Game* g = controller.get()) g->CloseLivePanel();
               });

  auto* anim = panel->AddComponent<Animation>();
  anim->playAutomatically = false;
  auto open = std::make_shared<AnimationClip>("OpenLivesPanel", 0.25f);
  open->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{0.6f, 0.6f, 1})
      .Key(0.18f, Vector3{1.05f, 1.05f, 1})
      .Key(0.25f, Vector3{1, 1, 1});
  auto close = std::make_shared<AnimationClip>("CloseLivesPanel", 0.2f);
  close->AddTrack(AnimProperty::LocalScale)
      .Key(0, Vector3{1, 1, 1})
      .Key(0.19f, Vector3{0.6f, 0.6f, 1})
      .Key(0.2f, Vector3{0, 0, 1});
  // The offers' looks follow the wallet as it is when the panel opens.
  open->AddEvent(0.01f, "ReCheckOffers");
  const engine::Ref<GameObject> self = panel;
  anim->Bind("ReCheckOffers", [self] { ReCheckOffers(self.get()); });
  anim->AddClip(open);
  anim->AddClip(close);
  game.LivePanel = panel;
  return offers;
}

// Each result star bursts in its star's colour as it lands, and the crown bursts with it.
void AddResultBursts(WidgetKit& ui, GameObject* camera, Score& score) {
  engine::Scene& scene = ui.scene();
  for (size_t i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * 0.45f;
    auto* star = scene.CreateObject("StarBurst")->AddComponent<PlayParticle>();
    star->particle = looks::Burst(scene, camera, "StarParticles", {x, 0.55f, 3}, 40, 1.2f, 0.6f);
    star->StarNumber = static_cast<int>(i);
    if (Animation* anim = score.VictoryStarAnim[i].get()) {
      const engine::Ref<PlayParticle> self = star;
      anim->Bind("Play", std::function<void(float)>([self](float) {
                   if (PlayParticle* p = self.get()) p->Play();
                 }));
    }
  }
  auto* crown = scene.CreateObject("CrownBurst")->AddComponent<Crown>();
  auto* crownPs = looks::Burst(scene, camera, "CrownParticles", {0, 0.85f, 3}, 60, 1.2f, 0.6f);
  crownPs->startColor = kRunGold;
  crown->CrownParticle = crownPs;
  if (Animation* anim = score.CrownAnim.get()) {
    const engine::Ref<Crown> self = crown;
    anim->Bind("PlayParticle", std::function<void(float)>([self](float) {
                 if (Crown* c = self.get()) c->PlayParticle();
               }));
  }
}

// The level's end: "Victory!" or "Defeat", the crown over three stars, the counting score and
// its bar, the run's currency, and the replay and menu buttons.
void BuildResultPanel(WidgetKit& ui, GameObject* canvas, Game& game, Score& score) {
  GameObject* result = ui.Stretched("ResultPanel", canvas);
  ui.Backdrop("Dim", result, kRunDim);
  GameObject* card = ui.Node("Card", result, kCentre, {0, 40}, {920, 1240});
  looks::Tint(ui.Picture("Back", card, kCentre, {}, {920, 1240}, "rounded", kRunPanel),
              looks::BallTone(kRunPanel, 0.12f, kRunPanel.a));
  score.VictoryAnim = ui.Animate(card, PopIn("OpenResult", 0.4f));

  // Levels say "Victory!" or "Defeat" here; the endless run keeps this title.
  const bool endless = Score::LevelPurpose == Score::kEndless;
  score.DefeatVictoryText =
      ui.Label("Verdict", card, kTop, {0, -130}, {820, 150}, endless ? "Score" : "", 116);
  score.Crown = ui.Picture("Crown", card, kTop, {0, -290}, {200, 150}, "crown", kRunGold);
  score.Crown->SetEnabled(false);
  score.CrownAnim =
      ui.Animate(score.Crown->gameObject(), Landing(PopIn("CrownIn", 0.5f), "PlayParticle"));

  for (size_t i = 0; i < 3; ++i) {
    const float x = -230 + 230 * static_cast<float>(i);
    const float y = i == 1 ? -470 : -500;
    if (!endless)
      ui.Picture("StarSlot", card, kTop, {x, y}, {190, 190}, "star", Color{1, 1, 1, 0.12f});
    Image* star = ui.Picture("ResultStar", card, kTop, {x, y}, {190, 190}, "star", kRunGold);
    score.VictoryStar[i] = star->gameObject();
    score.VictoryStarAnim[i] = ui.Animate(star->gameObject(), Landing(PopIn("StarIn"), "Play"));
    star->gameObject()->SetActive(false);
  }
  if (endless) {
    Text* best = ui.Label("Best", card, kTop, {0, -440}, {820, 110}, "", 84, kRunGold);
    best->gameObject()->AddComponent<HighScoreLabel>()->label = best;
  }
  score.DefeatIcon = ui.Picture("DefeatIcon", card, kTop, {0, -480}, {170, 170}, "cross", kNeonRed);
  score.DefeatIcon->SetEnabled(false);

  score.FinalScore = ui.Label("FinalScore", card, kCentre, {0, -80}, {820, 130}, "0", 100);
  ui.Picture("FillBack", card, kCentre, {0, -190}, {700, 44}, "rounded", Color{0, 0, 0, 0.5f});
  score.VictoryFill = ui.Picture("Fill", card, kCentre, {0, -190}, {700, 44}, "rounded", kInk);
  score.VictoryFill->fillMethod = engine::FillMethod::Horizontal;
  score.VictoryFill->SetFillAmount(0);

  ui.Picture("CoinIcon", card, kCentre, {-70, -300}, {70, 70}, "coin", kRunGold);
  score.FinalCurrency = ui.Label("FinalCurrency", card, kCentre, {60, -300}, {200, 80}, "0", 64,
                                 kRunGold, true, TextAnchor::MiddleLeft);

  const engine::Ref<Game> controller = &game;
  const int replayScene = CurrentSceneIndex(ui.scene());
  Button* replay = ui.Captioned("Replay", card, kBottom, {-210, 130}, {360, 150}, "Replay",
                                kNeonRed, [controller, replayScene] {
                                  if (Game* g = controller.get()) g->Replay(replayScene);
                                });
  Button* menu =
      ui.Captioned("Menu", card, kBottom, {210, 130}, {360, 150}, "Menu", kNeonBlue, [controller] {
        if (Game* g = controller.get()) g->BackToMenu();
      });
  score.VictoryPanelButton = {ui.Animate(replay->gameObject(), Pulse("ReplayAttention", 0.1f)),
                              ui.Animate(menu->gameObject(), Pulse("MenuAttention", 0.1f))};

  score.LevelCompletedWindow = result;
  result->SetActive(false);
}

}  // namespace

RunInterface BuildRunInterface(engine::Scene& scene, const RunInterfaceParts& parts) {
  WidgetKit ui(scene, kRunStyle);
  Game* game = parts.game;

  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();

  // Popups draw under the display and the panels.
  GameObject* popupLayer = ui.Stretched("PopupLayer", canvas);

  auto* score = scene.CreateObject("Score")->AddComponent<Score>();
  GameObject* stats = ui.Stretched("GameStats", canvas);
  score->GameStats = stats;
  Image* scoreLine = BuildGoalDisplay(ui, stats, *score, parts);
  RunInterface built{canvas, BuildBonusPanel(ui, stats, scoreLine)};
  BuildPopups(ui, popupLayer, parts);

  GameObject* pause = nullptr;
  if (game) {
    game->score = score;
    game->TimerText =
        ui.Label("Countdown", canvas, {0.5f, 0.6f}, {}, {400, 300}, "3", 240, kInk, true);
    game->TimerText->SetEnabled(false);
    Text* pausedNote =
        ui.Label("PausedNote", canvas, kCentre, {0, 120}, {800, 200}, "Paused", 140, kInk, true);
    pausedNote->gameObject()->SetActive(false);
    const engine::Ref<Game> controller = game;
    const engine::Ref<GameObject> note = pausedNote->gameObject();
    Button* pauseButton = ui.Tappable("PauseButton", canvas, kTopLeft, {110, -110}, {120, 120},
                                      "pause", Color{1, 1, 1, 0.5f}, nullptr);
    const engine::Ref<Image> icon = pauseButton->GetComponent<Image>();
    pauseButton->AddListener([controller, note, icon] {
      Game* g = controller.get();
      if (!g) return;
      const bool pausing = !Game::isPaused;
      if (pausing)
        g->PauseButton();
      else
        g->PlayButton();
      if (GameObject* n = note.get()) n->SetActive(pausing);
      if (Image* i = icon.get()) i->sprite = pausing ? "play" : "pause";
    });
    pause = pauseButton->gameObject();
    BuildDeathPanel(ui, canvas, *game, *score, pause);
    const LivesOffers offers = BuildLivesPanel(ui, canvas, *game);
    BuildResultPanel(ui, canvas, *game, *score);
    AddResultBursts(ui, parts.camera, *score);
    // The run's advert gateway: the revive, and a life from the lives panel. Its notice covers
    // every panel.
    AdvertFields adverts;
    adverts.buyLives = offers.forCurrency.front();
    adverts.AdsLives = offers.forAdvert;
    adverts.notice = BuildAdvertNotice(ui, canvas);
    AddAdsMain(scene, adverts);
  }
  return built;
}
