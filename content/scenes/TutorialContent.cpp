#include "content/scenes/TutorialContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/Palette.h"
#include "content/scenes/WidgetKit.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/core/PlayerRotation.h"
#include "game/core/Tags.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/Swithc.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/FirstSlides.h"
#include "game/services/GlowController.h"
#include "game/services/Tutorial.h"
#include "game/track/MovingCoins.h"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vector3;
using namespace palette;

namespace {

// Explains the goal once the ball has passed its place on the road, and never before the
// second panel has been read and the ball has rolled on a little (that panel waits for a colour
// switcher, so it may come late).
constexpr float kGoalAfterSecondPanel = 12;

class GoalExplanation final : public engine::Component {
 public:
  engine::Ref<Tutorial> tutorial;
  void Start() override {
    if (GameObject* b = gameObject()->scene()->FindWithTag(tags::kPlayer)) ball = b->transform();
  }
  void Update() override {
    Tutorial* t = tutorial.get();
    const Transform* b = ball.get();
    if (done || !t || !b || t->CurrentTutorial != 3) return;
    const float z = b->position().z;
    if (after < 0) after = z + kGoalAfterSecondPanel;
    if (z < kGoalExplanationZ || z < after) return;
    done = true;
    t->GamePurpose();
  }

 private:
  engine::Ref<Transform> ball;
  float after = -1;
  bool done = false;
};

GameObject* RoadTrigger(Scene& s, const char* name, float z) {
  GameObject* go = s.CreateObject(name);
  go->transform()->localPosition = {0, 0.5f, z};
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 3, 0.5f};
  return go;
}

// Above the run's display (20) or below it (-1), over the road either way.
GameObject* TutorialCanvas(Scene& s, const char* name, int sortingOrder = 20) {
  GameObject* go = s.CreateObject(name);
  go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  go->AddComponent<engine::RectTransform>()->Stretch();
  return go;
}

// A full-screen layer that takes every tap and hands it to onTap.
GameObject* TapLayer(WidgetKit& kit, const char* name, GameObject* parent, Color tint,
                     std::function<void()> onTap) {
  GameObject* go = kit.Stretched(name, parent);
  WidgetKit::AddImage(go, "", tint, true);
  go->AddComponent<engine::Button>()->AddListener(std::move(onTap));
  return go;
}

// When a panel closes the ball must have time to react: no ball of another colour within this
// much riding at the tutorial's speed, and none in the ball's lane (or swinging across the road)
// for the rows up to this much further.
constexpr float kAllLanesClearSeconds = 1.2f;
constexpr float kOwnLaneClearSeconds = 3.0f;
constexpr float kOwnLaneHalfWidth = 0.35f;

bool Swings(const Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject()->GetComponent<MovingCoins>()) return true;
  return false;
}

// The rows ahead of the ball take its colour where they would end the run before a newcomer
// can react; the way stops at the next colour switcher, past which the ball's colour changes.
void ClearTheWayAhead(Scene& s) {
  const GameObject* ball = s.FindWithTag(tags::kPlayer);
  if (!ball) return;
  const Vector3 at = ball->transform()->position();
  const int own = Player::Pcollor;
  float end = at.z + kOwnLaneClearSeconds * Tutorial::kTutorialSpeed;
  std::vector<Swithc*> switchers;
  std::vector<Coin*> balls;
  s.ForEachRoot([&](GameObject* root) {
    root->GetComponentsInChildren(switchers);
    root->GetComponentsInChildren(balls);
  });
  for (const Swithc* sw : switchers)
    if (const float z = sw->transform()->position().z; z > at.z) end = std::min(end, z);
  for (Coin* coin : balls) {
    if (coin->isBonus || coin->collor == own || !coin->CanTachIt) continue;
    const Vector3 p = coin->transform()->position();
    if (p.z < at.z || p.z > end) continue;
    const bool soon = p.z - at.z < kAllLanesClearSeconds * Tutorial::kTutorialSpeed;
    const bool inLane = std::fabs(p.x - at.x) < kOwnLaneHalfWidth || Swings(coin->transform());
    if (!soon && !inLane) continue;
    if (Check* gate = coin->check.get()) gate->color = own;
    coin->collor = own;
    coin->UpdateCollor();
  }
}

constexpr float kCardAnchorY = 0.78f;
constexpr float kCardHeight = 520;

GameObject* Card(WidgetKit& kit, GameObject* parent, float anchorY, float height,
                 Color color = kOpaqueCard) {
  GameObject* card = kit.Node("Card", parent, {0.5f, anchorY}, {}, {960, height});
  WidgetKit::AddImage(card, "panel", color, false);
  return card;
}

void Instruction(WidgetKit& kit, GameObject* card, const char* title, const char* body) {
  const float width = card->GetComponent<engine::RectTransform>()->sizeDelta.x;
  kit.Label("Label", card, kTop, {0, -90}, {width - 80, 110}, title, 80)->bold = true;
  kit.Label("Label", card, kCentre, {0, -20}, {width - 100, 260}, body, 54);
}

// The colour set's entries for the demonstration: the player's first colour in the middle and,
// on each side, an entry of another colour where the set has one.
std::array<int, 3> DemonstrationEntries() {
  const std::vector<int>& set = Game::UsedColors;
  std::vector<int> others;
  for (int i = 1; i < static_cast<int>(set.size()); ++i)
    if (set[static_cast<size_t>(i)] != set[0]) others.push_back(i);
  if (others.empty()) return {1, 0, 2};
  return {others.front(), 0, others.back()};
}

// Three balls floating in a row below the instruction, between the camera and the road, so
// they read apart from the road's own rows.
void DemonstrationBalls(Scene& s, Transform* parent) {
  const std::array<int, 3> entries = DemonstrationEntries();
  for (int lane = 0; lane < 3; ++lane) {
    GameObject* ball = s.CreateObject("SlideBall", parent);
    ball->transform()->localPosition = {0.4f * static_cast<float>(lane - 1), 1.25f, -1.2f};
    GameObject* visual = s.CreateObject("Visual", ball->transform());
    visual->transform()->localScale = Vector3::one() * 0.22f;
    visual->AddComponent<engine::MeshRenderer>()->mesh = engine::MeshKind::Sphere;
    auto* coin = ball->AddComponent<Coin>();
    coin->visual = visual;
    coin->CoinNumber = entries[static_cast<size_t>(lane)];
    ball->AddComponent<FirstSlides>();
  }
}

std::string GoalText() {
  const std::string n = std::to_string(Score::RequiredScore);
  switch (Score::LevelPurpose) {
    case Score::kCombo:
      return "Reach a combo of " + n + " without letting a ball of your colour pass.";
    case Score::kOneColor:
      return "Collect " + n + " balls while keeping your colour.";
    case Score::kTimer:
      return "Hold out for " + n + " seconds to win.";
    default:
      return "Score " + n + " points to win. Each ball in a row scores more than the last.";
  }
}

// A tap on the tutorial's panels moves it on; when a panel closes and the ball rolls on, the
// rows just ahead are made fair.
std::function<void()> TutorialTap(Tutorial* tutorial) {
  const engine::Ref<Tutorial> ref = tutorial;
  const engine::Ref<GameObject> self = tutorial->gameObject();
  return [ref, self] {
    Tutorial* t = ref.get();
    if (!t) return;
    const int before = t->CurrentTutorial;
    t->OnMouseDown();
    if (t->CurrentTutorial != before || !t->gameObject()->activeSelf())
      if (GameObject* go = self.get()) ClearTheWayAhead(*go->scene());
  };
}

struct InstructionPanel {
  GameObject* panel = nullptr;
  GameObject* second = nullptr;  // the second stop's card
};

// The first and second stop share one panel. The second instruction's card covers the first's,
// so the panel reads as the second one at the second stop.
InstructionPanel BuildInstructionPanel(WidgetKit& kit, GameObject* canvas,
                                       const std::function<void()>& tap) {
  InstructionPanel p;
  p.panel = TapLayer(kit, "TutorialPanel", canvas, Color::clear(), tap);
  GameObject* first = Card(kit, p.panel, kCardAnchorY, kCardHeight);
  Instruction(kit, first, "Slide to steer",
              "Drag left and right to steer. Touch only balls of your colour, like the middle "
              "one of the three floating balls: any other colour ends the run.");
  p.second = Card(kit, p.panel, kCardAnchorY, kCardHeight);
  Instruction(kit, p.second, "Change colour",
              "Rolling through a colour switcher gives you its colour. Match the balls ahead "
              "and keep your combo going.");
  p.second->SetActive(false);
  kit.Label("Label", p.panel, kBottom, {0, 230}, {900, 90}, "Tap to continue", 56)->color = kAccent;
  return p;
}

struct GoalPanel {
  GameObject* dimming = nullptr;
  GameObject* purpose = nullptr;  // the card that states the goal
};

// The goal explanation dims the screen below the score and points up at it.
GoalPanel BuildGoalPanel(WidgetKit& kit, GameObject* canvas, const std::function<void()>& tap) {
  GoalPanel g;
  g.dimming = TapLayer(kit, "ScoreDimmingPanel", canvas, Color{0, 0, 0, 0.55f}, tap);
  g.purpose = Card(kit, g.dimming, 0.72f, 480);
  kit.Label("Label", g.purpose, kTop, {0, -90}, {880, 110}, "Your goal", 80)->bold = true;
  kit.Label("Label", g.purpose, kCentre, {0, -40}, {860, 240}, GoalText(), 54);
  kit.Label("Label", g.dimming, kBottom, {0, 230}, {900, 90}, "Tap to play", 56)->color = kAccent;
  g.dimming->SetActive(false);
  return g;
}

}  // namespace

Tutorial* BuildTutorial(Scene& s, const TutorialSceneParts& parts) {
  GameObject* root = s.CreateObject("Tutorial");
  auto* tutorial = root->AddComponent<Tutorial>();
  const std::function<void()> tap = TutorialTap(tutorial);
  GameObject* canvas = TutorialCanvas(s, "TutorialCanvas");
  WidgetKit kit(s, kPanelStyle);
  const InstructionPanel instructions = BuildInstructionPanel(kit, canvas, tap);
  // The demonstration stands on the road ahead of the ball until the player starts.
  GameObject* moving =
      s.CreateObject("FirstSlides", parts.carrier ? parts.carrier->transform() : nullptr);
  DemonstrationBalls(s, moving->transform());
  const GoalPanel goal = BuildGoalPanel(kit, canvas, tap);

  instructions.panel->SetActive(false);
  if (parts.particles) parts.particles->SetActive(false);

  tutorial->Panel = instructions.panel;
  tutorial->Main = instructions.second;
  tutorial->Purpose = goal.purpose;
  tutorial->ScoreDimmingPanel = goal.dimming;
  tutorial->moving = moving;
  tutorial->Particles = parts.particles;
  tutorial->Video = parts.game ? parts.game->video.get() : nullptr;
  tutorial->rot = parts.rot;
  tutorial->glowController = parts.glow;
  tutorial->game = parts.game;

  RoadTrigger(s, "TutorialStage", kTutorialStageZ)->AddComponent<CallPurposeTutorial>();
  s.CreateObject("GoalExplanation")->AddComponent<GoalExplanation>()->tutorial = tutorial;
  return tutorial;
}

CallPurposeTutorial* BuildBonusTutorial(Scene& s, const TutorialSceneParts& parts) {
  auto* stop =
      RoadTrigger(s, "BonusTutorial", kBonusTutorialZ)->AddComponent<CallPurposeTutorial>();
  const engine::Ref<CallPurposeTutorial> ref = stop;

  // Drawn under the run's display: the road dims, the bonus buttons on the right edge stay
  // bright and usable beside the card.
  GameObject* canvas = TutorialCanvas(s, "BonusTutorialCanvas", -1);
  WidgetKit kit(s, kPanelStyle);
  GameObject* dimming = kit.Stretched("BonusDimming", canvas);
  WidgetKit::AddImage(dimming, "", Color{0, 0, 0, 0.5f}, false);
  GameObject* card = kit.Node("Card", dimming, {0.44f, 0.58f}, {}, {820, 560});
  WidgetKit::AddImage(card, "panel", kOpaqueCard, false);
  Instruction(kit, card, "Bonuses",
              "Bonuses you pick up wait in the round buttons on the right: tap one to use it. "
              "White matches every colour, the clock slows the ride, x2 doubles your points.");
  GameObject* go = kit.Node("Continue", card, kBottom, {0, 80}, {420, 120});
  WidgetKit::AddImage(go, "button", kAccent, true);
  kit.Label("Label", go, kCentre, {}, {420, 120}, "Continue", 60)->color = kCard;
  go->AddComponent<engine::Button>()->AddListener([ref] {
    if (CallPurposeTutorial* c = ref.get()) c->Continue();
  });
  dimming->SetActive(false);

  stop->DimmingPanel = dimming;
  stop->BonusPanelObject = parts.bonusPanel;
  return stop;
}

void AddTutorialContent(Scene& s, const TutorialSceneParts& parts) {
  if (Score::CurrentLevel == 1)
    BuildTutorial(s, parts);
  else if (Score::CurrentLevel == kBonusTutorialLevel && Score::LevelPurpose != Score::kEndless)
    BuildBonusTutorial(s, parts);
}
