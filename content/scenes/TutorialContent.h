#pragma once
// What the run scene adds for the tutorial: in level 1 the instruction panels with their
// demonstration balls, the frame-rate probe, the stage trigger and the goal explanation; in the
// first level with bonus drops, a stop on the road that points at the bonus buttons.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class CallPurposeTutorial;
class Game;
class GlowController;
class PlayerRotation;
class Tutorial;

// The parts of a run scene the tutorial works with.
struct TutorialSceneParts {
  engine::GameObject* carrier = nullptr;     // carries the ball forward
  Game* game = nullptr;                      // the run controller, with its background video
  PlayerRotation* rot = nullptr;             // the ball's rolling spin
  GlowController* glow = nullptr;            // the camera's glow
  engine::GameObject* particles = nullptr;   // speed particles, shown once the ball rolls
  engine::GameObject* bonusPanel = nullptr;  // the run's bonus buttons
};

// Where things stand on the road of the tutorial level, in scene units from the start. The
// second stop comes 10.5 s of rolling at speed 5 after the first tap, about 54 units in, or
// later, once a colour switcher is ahead; the goal is explained past kGoalExplanationZ and a
// little after the second stop.
inline constexpr float kTutorialStageZ = 48;
inline constexpr float kGoalExplanationZ = 78;
// The first level whose road drops bonuses stops once, this far in, to show the bonus buttons.
inline constexpr int kBonusTutorialLevel = 3;
inline constexpr float kBonusTutorialZ = 30;

Tutorial* BuildTutorial(engine::Scene& scene, const TutorialSceneParts& parts);
CallPurposeTutorial* BuildBonusTutorial(engine::Scene& scene, const TutorialSceneParts& parts);

// Adds what the level being launched (Score::CurrentLevel) needs, if anything.
void AddTutorialContent(engine::Scene& scene, const TutorialSceneParts& parts);
