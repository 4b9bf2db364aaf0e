#pragma once
// A trigger on the road. When the ball passes it in the tutorial level it marks the first stage
// as done; in other levels it stops the run once to show the bonus panel.

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class CallPurposeTutorial : public engine::Component {
 public:
  // While set, the first double-score pickup is the bonus tutorial's and grants nothing.
  static inline bool BonusTutor = false;

  bool active = false;  // the run has been stopped for the bonus panel

  // Scene-set.
  engine::Ref<engine::GameObject> DimmingPanel;
  engine::Ref<engine::GameObject> BonusPanelObject;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Bound to a control of the bonus panel.
  void Continue();
};
