#include "content/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/SlideControl.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/SwitchColor.h"
#include "game/gameplay/Swithc.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/Tutorial.h"
#include "game/track/LevelManager.h"
#include "game/track/MovingCoins.h"
#include "game/track/Segment.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTouch = 0.36f;        // ball centres closer than this touch
constexpr float kSafe = 0.40f;         // keep this far from a wrong ball
constexpr float kSwitchTouch = 0.45f;  // ball centre to switcher centre
constexpr int kSteps = 25;             // candidate positions across the road
constexpr float kBeside = 0.45f;       // a ball this close along the track is being passed

struct Seen {
  float x, z;
  int colour;  // -1 for a switcher's "no ball"
  bool switcher;
};

// Where a ball will be when the ride reaches it: a sliding group follows the game clock.
float PredictX(const engine::Transform& t, float seconds) {
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) {
    const auto* mc = p->gameObject()->GetComponent<MovingCoins>();
    if (!mc) continue;
    if (!mc->CanMove || mc->arriveTime <= 0) break;
    const float offset = t.position().x - p->position().x;
    const float f = engine::Mathf::PingPong((engine::Time::time() + seconds) / mc->arriveTime, 1);
    return mc->start.x + (mc->end.x - mc->start.x) * f + offset;
  }
  return t.position().x;
}

void Collect(std::vector<Seen>& out, float ballZ, float horizon) {
  LevelManager* generator = LevelManager::Instance.get();
  if (!generator) return;
  const float speed = std::max(Moving::ridespeed, 1.0f);
  std::vector<Coin*> coins;
  std::vector<Swithc*> switches;
  for (int i = 0; i < generator->activeSegmentCount && i < (int)generator->segments.size(); ++i) {
    Segment* s = generator->segments[static_cast<size_t>(i)].get();
    if (!s) continue;
    coins.clear();
    s->gameObject()->GetComponentsInChildren(coins);
    for (Coin* c : coins) {
      const engine::Collider* col = c->mycollider.get();
      if (c->isBonus || (col && !col->enabled())) continue;
      const float z = c->transform()->position().z;
      if (z < ballZ - kBeside || z > ballZ + horizon) continue;
      out.push_back({PredictX(*c->transform(), (z - ballZ) / speed), z, c->collor, false});
    }
    switches.clear();
    s->gameObject()->GetComponentsInChildren(switches);
    for (Swithc* w : switches) {
      const float z = w->transform()->position().z;
      if (z < ballZ + 0.1f || z > ballZ + horizon) continue;
      bool used = false;
      if (auto* sc = w->transform()->parent()->gameObject()->GetComponent<SwitchColor>())
        used = sc->switched;
      if (auto* dc = w->transform()->parent()->gameObject()->GetComponent<DoubleSwitchColor>())
        used = dc->switched;
      if (!used) out.push_back({w->transform()->position().x, z, w->rumpcolor, true});
    }
  }
  std::sort(out.begin(), out.end(), [](const Seen& a, const Seen& b) { return a.z < b.z; });
}

bool Matches(int ballColour, int player) {
  return player == colors::kWhite || ballColour == player;
}

}  // namespace

Autopilot::Autopilot(double skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)),
      delay_(0.02 + 0.3 * (1.0 - skill_)),
      errorRate_(0.3 * (1.0 - skill_)),
      state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}

uint32_t Autopilot::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<uint32_t>(state_ >> 16);
}

bool Autopilot::Bind() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene != scene_ || !slide_ || !ball_) {
    scene_ = scene;
    slide_.reset();
    ball_.reset();
    pressed_ = false;
    plans_.clear();
    lastRowZ_ = -1e9f;
    if (!scene) return false;
    if (engine::GameObject* ball = scene->FindWithTag("Player")) ball_ = ball->transform();
    std::vector<SlideControl*> found;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      root->GetComponentsInChildren(found, true);
      if (!found.empty()) break;
    }
    if (!found.empty()) slide_ = found.front();
    tutorial_.reset();
    bonusStop_.reset();
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      if (auto* t = root->GetComponent<Tutorial>()) tutorial_ = t;
      if (auto* c = root->GetComponent<CallPurposeTutorial>(); c && c->DimmingPanel) bonusStop_ = c;
    }
  }
  return slide_ && ball_;
}

bool Autopilot::TapWaitingPanel() {
  Vector2 at{static_cast<float>(engine::Screen::width) * 0.5f,
             static_cast<float>(engine::Screen::height) * 0.5f};
  const Tutorial* t = tutorial_.get();
  bool waiting = t && t->isActiveAndEnabled() &&
                 (t->CurrentTutorial == 0 || t->CurrentTutorial == 2 || t->CurrentTutorial == 4);
  if (const CallPurposeTutorial* stop = bonusStop_.get(); !waiting && stop && stop->active) {
    const engine::GameObject* dimming = stop->DimmingPanel.get();
    const auto* button = dimming && dimming->activeInHierarchy()
                             ? dimming->GetComponentInChildren<engine::Button>()
                             : nullptr;
    engine::UiNode node;
    if (button && engine::PlaceWidget(*button->gameObject(), node)) {
      at = engine::CanvasViewport::Current().ToScreen(node.rect.center());
      waiting = true;
    }
  }
  if (!waiting) return false;
  if (pressed_) {
    Release();  // a tap clicks on release
    return true;
  }
  Input::SetPointerPosition(at);
  Input::SetMouseButton(0, true);
  pressed_ = true;
  return true;
}

void Autopilot::Release() {
  if (pressed_) Input::SetMouseButton(0, false);
  pressed_ = false;
}

float Autopilot::Decide(float ballX, float ballZ) {
  const int player = Player::Pcollor;
  std::vector<Seen> seen;
  Collect(seen, ballZ, 3.0f + 0.6f * Moving::ridespeed);
  if (seen.empty()) return ballX;

  // Balls being passed now must not be crossed; the next row is everything within half a unit
  // of the nearest thing beyond them.
  std::vector<Seen> beside, row, later;
  float rowZ = 1e9f;
  for (const Seen& s : seen) {
    if (s.z <= ballZ + kBeside)
      beside.push_back(s);
    else
      rowZ = std::min(rowZ, s.z);
  }
  for (const Seen& s : seen)
    if (s.z > ballZ + kBeside) (s.z < rowZ + 0.5f ? row : later).push_back(s);
  auto crossesBeside = [&](float x) {
    const float lo = std::min(x, ballX), hi = std::max(x, ballX);
    for (const Seen& s : beside)
      if (!s.switcher && !Matches(s.colour, player) && s.x > lo - kSafe && s.x < hi + kSafe)
        return true;
    return false;
  };
  if (row.empty()) return crossesBeside(chosenForRow_) ? ballX : chosenForRow_;

  // A switcher helps when the rows after it hold more balls of its colour than of ours.
  auto worth = [&](int colour) {
    int n = 0;
    for (const Seen& s : later)
      if (!s.switcher) n += (s.colour == colour) - (s.colour != colour && colour != colors::kWhite);
    return n;
  };

  float best = ballX;
  double bestScore = -1e9;
  std::vector<float> good;
  for (int i = 0; i < kSteps; ++i) {
    const float x = -0.6f + 1.2f * static_cast<float>(i) / (kSteps - 1);
    double score = -std::fabs(x - ballX) * 0.5 - std::fabs(x) * 0.1;
    bool safe = true;
    for (const Seen& s : row) {
      const float d = std::fabs(s.x - x);
      if (s.switcher) {
        if (d < kSwitchTouch) score += worth(s.colour) > worth(player) ? 3 : -3;
      } else if (Matches(s.colour, player)) {
        if (d < kTouch) score += 2;
      } else if (d < kSafe) {
        safe = false;
      }
    }
    if (!safe) score -= 100;
    if (crossesBeside(x)) score -= 200;
    if (score > -50) good.push_back(x);
    if (score > bestScore) {
      bestScore = score;
      best = x;
    }
  }
  // One choice per row; a lesser player sometimes picks a lane at random.
  if (std::fabs(rowZ - lastRowZ_) > 0.25f) {
    lastRowZ_ = rowZ;
    chosenForRow_ = best;
    if (Uniform() < errorRate_) chosenForRow_ = -0.6f + 0.6f * static_cast<float>(Next() % 3);
  } else if (std::fabs(chosenForRow_ - best) > 0.05f &&
             std::find(good.begin(), good.end(), chosenForRow_) == good.end() &&
             Uniform() >= errorRate_) {
    chosenForRow_ = best;  // the row moved (a sliding group): follow it
  }
  return crossesBeside(chosenForRow_) ? ballX : chosenForRow_;
}

void Autopilot::Feed() {
  if (Bind() && TapWaitingPanel()) return;
  if (!Bind() || Game::isPaused || Coin::isDeath || !ball_->gameObject()->activeInHierarchy()) {
    Release();
    return;
  }
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const Vector3 ball = ball_->position();
  const double now = engine::Time::timeAsDouble();
  plans_.push_back({now, Decide(ball.x, ball.z)});
  while (plans_.size() > 1 && plans_[1].at <= now - delay_) plans_.pop_front();
  if (plans_.front().at <= now - delay_ || delay_ <= 0) target_ = plans_.front().x;

  const float w = static_cast<float>(engine::Screen::width);
  const float h = static_cast<float>(engine::Screen::height);
  const Vector2 home{w * 0.5f, h * 0.3f};
  if (!pressed_) {
    Input::SetPointerPosition(home);
    Input::SetMouseButton(0, true);
    pressed_ = true;
    return;
  }
  // Pixels per world unit at the ball's depth, divided by the slide factor.
  const float px =
      cam->WorldToScreenPoint(ball + Vector3{1, 0, 0}).x - cam->WorldToScreenPoint(ball).x;
  const float sensitivity = slide_->Sensitivity > 0 ? slide_->Sensitivity : 1.0f;
  if (std::fabs(px) < 1e-3f) return;
  float dx = (target_ - ball.x) * px / sensitivity;
  const float maxStep = w * 0.08f;  // a finger's pace per frame
  dx = std::clamp(dx, -maxStep, maxStep);
  Vector2 p = Input::mousePosition();
  p.x += dx;
  if (p.x < 0 || p.x > w) {
    Release();  // lift the finger and put it down again near the middle
    return;
  }
  Input::SetPointerPosition(p);
}
