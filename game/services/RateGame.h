#pragma once
// The rating prompt: once the player has started enough runs and reached the twelfth level, the
// menu asks (at most once per visit, and not in the first half minute after launch) whether they
// want to rate the game in the app store: rate now, later (ten more runs) or never.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class RateGame : public engine::Component {
 public:
  static inline int SessionCount = 0;   // runs started, stored under "SessionCount"
  static inline int AsqAfterValue = 0;  // extra runs to wait beyond kRunsBeforeAsking
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  static constexpr int kRunsBeforeAsking = 12;
  static constexpr int kFrontierLevel = 12;
  static constexpr float kSecondsAfterLaunch = 30;
  static constexpr int kRunsAfterLater = 10;

  int AllreadyRated = 0;  // 1 once the player rated or declined
  // Scene-set: the prompt with its three buttons, hidden until due.
  engine::Ref<engine::GameObject> RateOverlay;

  void Start() override;

  void Rate();
  void DontRate();
  void RemindeLater();

 private:
  void Answered();
};
