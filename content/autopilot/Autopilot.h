#pragma once
// Plays a run like a decent player, through the real input path: it presses on the slide
// control's pad and drags the pointer. It looks at the next row ahead, steers to a ball of the
// ball's colour (or a free gap), and takes a switcher when the rows after it favour that colour.
// Skill 1 reacts at once and never errs; lower skills react later and sometimes pick a wrong
// lane, so they can lose.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"

class CallPurposeTutorial;
class Coin;
class DoubleSwitchColor;
class MovingCoins;
class Segment;
class SlideControl;
class SwitchColor;
class Swithc;
class Tutorial;
namespace engine {
class Transform;
class Scene;
}  // namespace engine

class Autopilot {
 public:
  explicit Autopilot(double skill = 0.8, uint64_t seed = 1);

  // Feeds the pointer for the coming frame; call it from the frame loop's input hook.
  void Feed();

  double skill() const { return skill_; }
  double reactionDelay() const { return delay_; }
  double errorRate() const { return errorRate_; }
  // The lane position it currently aims for.
  float target() const { return target_; }

 private:
  struct Seen {
    float x, z;
    int color;
    bool switcher;
  };
  struct SwitcherParts {
    engine::Ref<Swithc> trigger;
    engine::Ref<SwitchColor> single;
    engine::Ref<DoubleSwitchColor> pair;
  };
  // A ball and the sliding group it rides in, found once: the walk up its parents for the
  // group cost more than the rest of the look-ahead.
  struct SegmentCoin {
    engine::Ref<Coin> coin;
    engine::Ref<MovingCoins> group;
    bool inGroup;
  };
  // Where a segment's balls and switchers sit in coins_ and switches_.
  struct SegmentContents {
    const Segment* segment;
    size_t firstCoin, coinCount, firstSwitch, switchCount;
  };
  const SegmentContents& ContentsOf(Segment& s);
  void Collect(std::vector<Seen>& out, float ballZ, float horizon);

  struct Plan {
    double at;  // game time the decision was made
    float x;
  };
  bool Bind();
  // Taps a panel that waits for one (the tutorial's stops, the bonus stop's Continue).
  bool TapWaitingPanel();
  // The lane position to aim for now.
  float Decide(float ballX, float ballZ);
  // Sorts what is seen into what is being passed now (beside_), the next row (everything within
  // half a unit of the nearest thing beyond them, row_) and the rows after it (later_); returns
  // the next row's distance.
  float SplitRows(float ballZ);
  // Whether going from ballX to x would cross a wrong ball being passed.
  bool CrossesBeside(float x, float ballX, int player) const;
  // How much a switcher to this colour helps: the later rows' balls of it less the others.
  int SwitcherWorth(int color) const;
  // The best place across the road for the next row, wherever the ball is now.
  float BestPlace(float ballX, int player) const;
  // The place the pilot takes for the row: the best one, or a lane at random for a whole row
  // when it errs; a ball of the ball's colour being passed is taken first.
  float AimForRow(float rowZ, float best, float ballZ, int player);
  void Release();
  uint32_t Next();
  double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }

  double skill_;
  double delay_;
  double errorRate_;
  uint64_t state_;
  engine::Scene* scene_ = nullptr;
  engine::Ref<SlideControl> slide_;
  engine::Ref<engine::Transform> ball_;
  engine::Ref<Tutorial> tutorial_;
  engine::Ref<CallPurposeTutorial> bonusStop_;
  bool pressed_ = false;
  bool pressPending_ = false;
  float target_ = 0;
  float lastRowZ_ = -1e9f;
  float chosenForRow_ = 0;
  bool rowErred_ = false;
  // Decisions waiting out the reaction delay, oldest first (a fixed ring: no allocation).
  std::array<Plan, 64> plans_{};
  size_t planHead_ = 0, planCount_ = 0;
  std::vector<Seen> seen_, beside_, row_, later_;
  // What each segment copy holds, found the first time the pilot sees it. The generator keeps a
  // few dozen copies, so these are reserved at construction and a run's looks take nothing
  // from the heap.
  std::vector<SegmentContents> contents_;
  std::vector<SegmentCoin> coins_;
  std::vector<SwitcherParts> switches_;
  std::vector<Coin*> foundCoins_;
  std::vector<Swithc*> foundSwitches_;
};
