#pragma once
// The run's bonus panel: the three bonus counts as buttons, their activation (one bonus at a
// time), the timed effects of the white ball, the slow-down and double score, and the bonus
// timer bar while one runs.

#include <array>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class BonusPanel : public engine::Component {
 public:
  enum Kind { kWhiteBall = 0, kSlowDown = 1, kDoubleScore = 2 };

  bool BonusActive = false;
  engine::Ref<engine::GameObject> BonusTimer;  // scene-set: shown while a bonus runs
  engine::Ref<engine::Slider> TimerSlider;     // scene-set
  float TimerValue = 0;
  float TimerMaxValue = 0;
  float gameTime = 0;
  // Scene-set, by bonus kind: count labels, button images, attention animations.
  std::array<engine::Ref<engine::Text>, 3> BonusValue{};
  std::array<engine::Ref<engine::Image>, 3> BonusImage{};
  std::array<engine::Ref<engine::Animation>, 3> BonusCountAnim{};

  static inline float WhiteBonusDuration = 15;
  static inline float SDBonusDuration = 15;  // real seconds
  static inline float X2BonusDuration = 20;
  static inline int CBonusCurrencyQuantity = 40;
  static inline std::array<int, 3> InGameBonusCount{};
  static inline bool isSlowDown = false;
  static inline int OldColor = 0;
  static inline std::array<engine::Ref<engine::Text>, 3> StaticBonusValue{};
  static inline std::array<engine::Ref<engine::Image>, 3> StaticBonusImage{};
  static inline std::array<engine::Ref<engine::Animation>, 3> StaticBonusCountAnim{};

  void Awake() override;
  void Start() override;
  void Update() override;

  static void UpdateBonusValue(int index);
  void ActivateWB();
  void ActivateSD();
  void ActivateX2();

  engine::Routine WhiteBonus();
  engine::Routine SlowDownBonus();
  engine::Routine DoubleBonus();

  // How often each bonus was started in this process, for tools.
  static inline std::array<int, 3> activations{};
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

 private:
  void Activate(int index, engine::Routine (BonusPanel::*routine)());
  void StartTimer(float seconds);
  void EndBonus();
};
