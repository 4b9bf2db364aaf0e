#pragma once
// The tutorial level: stops the run shortly after the start, shows instruction panels that each
// wait for a tap, rolls the ball at a fixed speed in between, and finally explains the goal.
// On the first launch it also measures the frame rate while the first panel is up and lowers
// the graphics quality in up to three steps.

#include "engine/media/Media.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

class Game;
class GlowController;
class PlayerRotation;

class Tutorial : public engine::Component {
 public:
  // Steps: -1 created, 0 first panel, 1 rolling, 2 second panel, 3 rolling, 4 goal explanation.
  int CurrentTutorial = -1;
  // The probe: sum of frame-rate samples and their count since the last reset, and the average.
  float FPS = 0;
  int tik = 0;
  int AveregeFps = 0;

  // Scene-set.
  engine::Ref<engine::GameObject> Panel;              // first and second stop
  engine::Ref<engine::GameObject> Main;               // the second instruction
  engine::Ref<engine::GameObject> Purpose;            // the goal explanation
  engine::Ref<engine::GameObject> ScoreDimmingPanel;  // dims the score while it is explained
  engine::Ref<engine::GameObject> moving;             // first-panel decoration
  engine::Ref<engine::GameObject> Particles;          // shown once the ball rolls
  engine::Ref<engine::VideoPlayer> Video;
  engine::Ref<PlayerRotation> rot;
  engine::Ref<GlowController> glowController;
  engine::Ref<Game> game;

  static constexpr float kTutorialSpeed = 5;
  // The second panel explains colour switchers, so it opens with one ahead in view: from this
  // far to this far before the ball, waiting at most this long for one to come.
  static constexpr float kSwitcherAheadMin = 4, kSwitcherAheadMax = 16;
  static constexpr float kSwitcherWaitSeconds = 60;

  void Awake() override;
  void Start() override;
  // A tap on the tutorial object's collider.
  void OnMouseDown() override;
  // Called by the scene where the goal is to be explained.
  void GamePurpose();

  engine::Routine Delay();
  engine::Routine MainTutorial();
  engine::Routine FPSCheck();
  engine::Routine FPSCheck1();
  engine::Routine FPSCheck2();
  engine::Routine FPSCheck3();

  // A colour switcher stands ahead of the ball, in view.
  bool SwitcherAhead() const;

 private:
  void SetRolling(bool rolling);
  void EndProbe();
};
