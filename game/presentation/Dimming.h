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

  static constexpr float kHoldSeconds = 1;
  static constexpr float kTutorialHoldSeconds = 0.5f;  // added while the first run is on
  static constexpr float kStepSeconds = 0.03f;
  static constexpr float kAlphaStep = 0.15f;

  void Awake() override;
  void Start() override;
  engine::Routine StartDimming();

  // Game seconds from a scene's first frame until its cover is gone, as StartDimming waits them.
  static float FadeSeconds();
};
