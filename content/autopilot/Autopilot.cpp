/*
 * Plays the game through its pointer input: it looks at the balls and switchers ahead, picks a
 * place across the road and drags there. Feed is the entry point for a frame; Bind finds the
 * scene's objects, and TapWaitingPanel takes the frame over when a panel wants a tap. Otherwise
 * Decide gathers what is near, splits it into beside, next row and later, and scores places for
 * that row. Its answers pass through a ring of timed plans, so that steering acts on a decision
 * made a reaction time ago. The cached segment contents, the plans and the pressed state all
 * belong to the bound scene.
 */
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
#include "game/core/Tags.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/Score.h"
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

constexpr float kTouch = 0.33f;        // ball centres closer than this surely touch
// Wider than kTouch, so between the two distances a place earns nothing for a matching ball yet is
// still ruled out by a wrong one.
constexpr float kSafe = 0.40f;         // keep this far from a wrong ball
constexpr float kSwitchTouch = 0.45f;  // ball centre to switcher centre
constexpr int kSteps = 25;             // candidate positions across the road
constexpr float kBeside = 0.45f;       // a ball this close along the track is being passed
constexpr float kReach = 0.35f;        // a ball this far behind the ball's centre is out of reach
// Less than kTouch, so a ball held within this distance does touch.
constexpr float kHold = 0.25f;         // stay this close to a ball of the colour being passed

// The sliding group a ball rides in: the nearest parent with MovingCoins, or null.
MovingCoins* GroupOf(const engine::Transform& t) {
  // The search starts at the parent, so a component on the ball itself is not considered.
  for (const engine::Transform* p = t.parent(); p; p = p->parent())
    if (auto* mc = p->gameObject()->GetComponent<MovingCoins>()) return mc;
  return nullptr;
}

// Where a ball now at `position` will be when the ride reaches it: a sliding group follows the
// game clock.
float PredictX(engine::Vector3 position, const MovingCoins* group, float seconds) {
  // A group that stands still leaves the ball where it is; the arriveTime test also keeps the
  // division below from a zero.
  if (!group || !group->CanMove || group->arriveTime <= 0) return position.x;
  const float offset = position.x - group->transform()->position().x;
  // PingPong runs 0 to 1 and back. With arriveTime 2 and a predicted time of 3 the phase is 1.5,
  // which folds to 0.5: the group is halfway between start and end, and the ball keeps its offset
  // from it.
  const float f = engine::Mathf::PingPong((engine::Time::time() + seconds) / group->arriveTime, 1);
  return group->start.x + (group->end.x - group->start.x) * f + offset;
}

}  // namespace

// Each entry marks a run in the shared coins_ and switches_ arrays by first index and count. The
// returned reference points into contents_, so it holds only until the next call, which may grow
// that vector.
const Autopilot::SegmentContents& Autopilot::ContentsOf(Segment& s) {
  for (const SegmentContents& c : contents_)
    if (c.segment == &s) return c;
  // A segment's balls and switchers never change: look them up once per instance.
  SegmentContents c{&s, coins_.size(), 0, switches_.size(), 0};
  foundCoins_.clear();
  s.gameObject()->GetComponentsInChildren(foundCoins_, true);
  for (Coin* coin : foundCoins_) {
    MovingCoins* group = GroupOf(*coin->transform());
    // The flag remembers that there was a group, so Collect can tell a ball whose group has gone
    // from one that had none.
    coins_.push_back({coin, group, group != nullptr});
  }
  c.coinCount = coins_.size() - c.firstCoin;
  foundSwitches_.clear();
  s.gameObject()->GetComponentsInChildren(foundSwitches_, true);
  for (Swithc* w : foundSwitches_) {
    // The switcher components sit on the trigger's parent, so a trigger must have one. Either
    // component may be absent.
    engine::GameObject* parent = w->transform()->parent()->gameObject();
    switches_.push_back(
        {w, parent->GetComponent<SwitchColor>(), parent->GetComponent<DoubleSwitchColor>()});
  }
  c.switchCount = switches_.size() - c.firstSwitch;
  contents_.push_back(c);
  return contents_.back();
}

void Autopilot::Collect(std::vector<Seen>& out, float ballZ, float horizon) {
  LevelManager* generator = LevelManager::Instance.get();
  if (!generator) return;
  // Kept at 1 or more, so the travel time below stays finite when the ride is stopped.
  const float speed = std::max(Moving::ridespeed, 1.0f);
  for (int i = 0; i < generator->activeSegmentCount && i < (int)generator->segments.size(); ++i) {
    Segment* s = generator->segments[static_cast<size_t>(i)].get();
    if (!s) continue;
    const SegmentContents& c = ContentsOf(*s);
    for (size_t k = 0; k < c.coinCount; ++k) {
      SegmentCoin& seen = coins_[c.firstCoin + k];
      Coin* coin = seen.coin.get();
      // Cached balls can disappear during play, so each is checked before use.
      if (!coin) continue;
      const engine::Collider* col = coin->mycollider.get();
      if (coin->isBonus || (col && !col->enabled())) continue;
      const Vector3 at = coin->transform()->position();
      if (at.z < ballZ - kBeside || at.z > ballZ + horizon) continue;
      const MovingCoins* group = seen.group.get();
      if (seen.inGroup && !group) group = GroupOf(*coin->transform());  // its group went
      // A ball 6 units ahead at speed 12 is placed where its group will be in 0.5 seconds.
      out.push_back({PredictX(at, group, (at.z - ballZ) / speed), at.z, coin->collor, false});
    }
    for (size_t k = 0; k < c.switchCount; ++k) {
      SwitcherParts& sw = switches_[c.firstSwitch + k];
      Swithc* w = sw.trigger.get();
      if (!w) continue;
      const float z = w->transform()->position().z;
      // Switchers drop out sooner than balls: one less than 0.1 ahead can no longer be chosen or
      // avoided.
      if (z < ballZ + 0.1f || z > ballZ + horizon) continue;
      const bool used = (sw.single && sw.single->switched) || (sw.pair && sw.pair->switched);
      if (!used) out.push_back({w->transform()->position().x, z, w->rumpcolor, true});
    }
  }
  // Nearest first, an order that SplitRows carries into its three lists.
  std::sort(out.begin(), out.end(), [](const Seen& a, const Seen& b) { return a.z < b.z; });
}

namespace {

// A white player matches a ball of any colour.
bool Matches(int ballColor, int player) {
  return player == colors::kWhite || ballColor == player;
}

}  // namespace

// Skill 1 gives a delay of 0.02 seconds and no errors; skill 0 gives 0.32 seconds and errors in
// 30% of rows. Members are initialised in the order they are declared, so skill_ must be declared
// before the two computed from it.
Autopilot::Autopilot(double skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)),
      delay_(0.02 + 0.3 * (1.0 - skill_)),
      errorRate_(0.3 * (1.0 - skill_)),
      state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {
  contents_.reserve(256);
  coins_.reserve(8192);
  switches_.reserve(1024);
  foundCoins_.reserve(256);
  foundSwitches_.reserve(64);
  for (auto* list : {&seen_, &beside_, &row_, &later_}) list->reserve(256);
}

// A xorshift step, so the same seed replays the same choices. The result is taken from bits 16 to
// 47 of the state.
uint32_t Autopilot::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<uint32_t>(state_ >> 16);
}

// Looks everything up again when the scene changes or a bound object goes away, and otherwise
// costs a few comparisons. Returns false until both the slide control and the ball are found, and
// searches again on each call until then.
bool Autopilot::Bind() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene != scene_ || !slide_ || !ball_) {
    scene_ = scene;
    // The three lists are cleared together, because the entries in contents_ index into the other
    // two.
    contents_.clear();
    coins_.clear();
    switches_.clear();
    slide_.reset();
    ball_.reset();
    pressed_ = false;
    planHead_ = planCount_ = 0;
    // Far from any row, so the first row seen counts as new.
    lastRowZ_ = -1e9f;
    if (!scene) return false;
    if (engine::GameObject* ball = scene->FindWithTag(tags::kPlayer)) ball_ = ball->transform();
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
      // A stop without a dimming panel is not kept, as there would be no button to look for.
      if (auto* c = root->GetComponent<CallPurposeTutorial>(); c && c->DimmingPanel) bonusStop_ = c;
    }
  }
  return slide_ && ball_;
}

// Returns true when the frame has gone to a panel, and steering must then be skipped. A tap takes
// two frames, press then release; if a finger is already down from steering, the first frame lifts
// it.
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
    // The tutorial steps take a tap at mid-screen, but this panel needs its button hit, so the
    // centre of the button's rectangle is converted from canvas to screen units.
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

// With the ball at z 10, anything up to 10.45 is beside it. Of items at 12.0, 12.3 and 14.0, the
// nearest sets the row at 12.0, the first two fall in it (below 12.5) and the last is later. The
// second pass is needed because the row's start is known only after the first. With nothing ahead
// it returns 1e9 and an empty row.
float Autopilot::SplitRows(float ballZ) {
  beside_.clear();
  row_.clear();
  later_.clear();
  float rowZ = 1e9f;
  for (const Seen& s : seen_) {
    if (s.z <= ballZ + kBeside)
      beside_.push_back(s);
    else
      rowZ = std::min(rowZ, s.z);
  }
  for (const Seen& s : seen_)
    if (s.z > ballZ + kBeside) (s.z < rowZ + 0.5f ? row_ : later_).push_back(s);
  return rowZ;
}

bool Autopilot::CrossesBeside(float x, float ballX, int player) const {
  // The path is widened by kSafe at both ends: moving from 0 to 0.6 is blocked by a wrong ball at
  // 0.9, which lies within 1.0.
  const float lo = std::min(x, ballX), hi = std::max(x, ballX);
  for (const Seen& s : beside_)
    if (!s.switcher && !Matches(s.color, player) && s.x > lo - kSafe && s.x < hi + kSafe)
      return true;
  return false;
}

// Counts later balls of the colour, less those of other colours; with three red and two blue
// ahead, red is worth 1 and blue -1. For white nothing is subtracted.
int Autopilot::SwitcherWorth(int color) const {
  int n = 0;
  for (const Seen& s : later_)
    if (!s.switcher) n += (s.color == color) - (s.color != color && color != colors::kWhite);
  return n;
}

float Autopilot::BestPlace(float ballX, int player) const {
  float best = ballX;
  double bestScore = -1e9;
  for (int i = 0; i < kSteps; ++i) {
    // 25 places from -0.6 to 0.6, 0.05 apart.
    const float x = -0.6f + 1.2f * static_cast<float>(i) / (kSteps - 1);
    // Small costs for moving and for leaving the middle, which mainly settle ties between places
    // that score alike on balls.
    double score = -std::fabs(x - ballX) * 0.5 - std::fabs(x) * 0.1;
    for (const Seen& s : row_) {
      const float d = std::fabs(s.x - x);
      if (s.switcher) {
        // The switcher's colour must be strictly better than the present one; on a tie it is
        // avoided.
        if (d < kSwitchTouch) score += SwitcherWorth(s.color) > SwitcherWorth(player) ? 3 : -3;
      } else if (Matches(s.color, player)) {
        // In the combo goal a ball of the ball's colour let by ends the run.
        if (d < kTouch) score += Score::LevelPurpose == Score::kCombo ? 20 : 2;
      } else if (d < kSafe) {
        // Outweighs the combo goal's 20, so a matching ball does not tempt the player into a wrong
        // one beside it.
        score -= 100;
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = x;
    }
  }
  return best;
}

float Autopilot::AimForRow(float rowZ, float best, float ballZ, int player) {
  // A lesser player sometimes takes a lane at random for a whole row.
  if (std::fabs(rowZ - lastRowZ_) > 0.25f) {
    // The draws are made once per row, so a mistaken lane is held until the next row instead of
    // changing each frame.
    lastRowZ_ = rowZ;
    rowErred_ = Uniform() < errorRate_;
    // One of three lanes: -0.6, 0 or 0.6.
    chosenForRow_ = -0.6f + 0.6f * static_cast<float>(Next() % 3);
  }
  // A mistaken row also skips the hold below. Otherwise an aim of 0.6 with a matching ball beside
  // at 0 is pulled back to 0.25.
  float aim = rowErred_ ? chosenForRow_ : best;
  // A ball of the ball's colour being passed is taken before heading for the next row.
  if (!rowErred_)
    for (const Seen& s : beside_)
      if (!s.switcher && Matches(s.color, player) && s.z > ballZ - kReach)
        aim = std::clamp(aim, s.x - kHold, s.x + kHold);
  return aim;
}

float Autopilot::Decide(float ballX, float ballZ) {
  const int player = Player::Pcollor;
  seen_.clear();
  // Looks further ahead at higher speed: at speed 10 the horizon is 9 units.
  Collect(seen_, ballZ, 3.0f + 0.6f * Moving::ridespeed);
  if (seen_.empty()) return ballX;
  const float rowZ = SplitRows(ballZ);
  if (row_.empty()) return ballX;
  // The best place for the row, wherever the ball is now; getting there waits while it would
  // cross a wrong ball being passed.
  const float aim = AimForRow(rowZ, BestPlace(ballX, player), ballZ, player);
  return CrossesBeside(aim, ballX, player) ? ballX : aim;
}

// Meant to run once a frame. Panels come first, since a tap and a steering drag share the same
// pointer.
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
  auto plan = [this](size_t i) -> Plan& { return plans_[(planHead_ + i) % plans_.size()]; };
  if (planCount_ == plans_.size()) {  // a delay longer than the ring: drop the oldest
    planHead_ = (planHead_ + 1) % plans_.size();
    --planCount_;
  }
  plan(planCount_++) = {now, Decide(ball.x, ball.z)};
  // Drops plans while the next one is old enough too, leaving at the head the newest plan at least
  // delay_ old. At skill 0.5 the delay is 0.17 seconds, about 11 frames at 60 a second.
  while (planCount_ > 1 && plan(1).at <= now - delay_) {
    planHead_ = (planHead_ + 1) % plans_.size();
    --planCount_;
  }
  // Until the first plan has aged enough, the previous target stays in force.
  if (plan(0).at <= now - delay_ || delay_ <= 0) target_ = plan(0).x;

  const float w = static_cast<float>(engine::Screen::width);
  const float h = static_cast<float>(engine::Screen::height);
  const Vector2 home{w * 0.5f, h * 0.3f};
  // The press takes a frame of its own at the home point; dragging starts on the next one.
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
  // The gap is measured from the ball's present place each frame, so the drag corrects itself. A
  // gap of 0.3 at 200 pixels a unit and sensitivity 2 asks for 30 pixels, under the 43.2 allowed
  // on a screen 540 wide.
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
