#pragma once
// A trigger on the road. When the ball passes it in the tutorial level it marks the first stage
// as done; in other levels it stops the run once to show the bonus panel.

#include "engine/core/ResetHooks.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class CallPurposeTutorial : public engine::Component {
 public:
  // While set, the first double-score pickup is the bonus tutorial's and grants nothing.
  static inline bool BonusTutor = false;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  bool active = false;  // the run has been stopped for the bonus panel

  // Scene-set.
  engine::Ref<engine::GameObject> DimmingPanel;
  engine::Ref<engine::GameObject> BonusPanelObject;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Bound to a control of the bonus panel.
  void Continue();
};
