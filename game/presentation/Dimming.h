#pragma once
// A scene's cover: a full-screen black image the scene starts behind, which fades away after a
// short hold (longer during the first-run tutorial). In a run it refreshes the score texts while
// it still hides them.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class Dimming : public engine::Component {
 public:
  engine::Ref<engine::Image> panel;  // scene-set
  float alfa = 1;                    // the cover's next alpha

  void Awake() override;
  void Start() override;
  engine::Routine StartDimming();
};
