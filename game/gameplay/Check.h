#pragma once
// A gate: a slot of the road that owns one ball and decides its colour (and that of its
// partners) every time its segment is spawned; gates also drive the bonus-drop counter.

#include <array>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Coin;
class MovingCoins;

class Check : public engine::Component {
 public:
  enum Kind { kSingle = 0, kPair = 1, kFiveWide = 2, kThreeColor = 3, kFixed = 4 };

  Check() { receivesFrameHooks_ = false; }

  int color = 0;
  engine::Ref<Coin> coin;
  engine::Ref<Check> chek1, chek2, chek3, chek4, chek5;
  int TypeOfCoin = kSingle;
  int ColRand = 0;
  bool Is3VR = false;
  std::array<engine::Ref<MovingCoins>, 3> MC{};
  int random = 0;

  // The bonus-drop counter and its threshold, process-wide.
  static inline int BonusChance = 0;
  static inline int CheckBonusFrequency = 100;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // How many times a pair gate draws before it settles for a colour other than its partner's.
  static constexpr int kMaxPairDraws = 32;

  void ReCollor();

 private:
  void RecolorPair();
  void RecolorSingle();
  void RecolorFiveWide();
  void RecolorThreeColor();
  static void GrowCounter();
  void BonusTest();
  void RefreshBall();
};

// A uniform entry of the run's colour set (0 when the set is empty).
int DrawUsedColor();
// Entry i of the run's colour set, or 0 when the set is shorter.
int UsedColor(int i);
