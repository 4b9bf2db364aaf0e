#pragma once
// The run scene's interface, laid out for a phone in portrait: the heads-up display of the goal
// kind (score, combo, colour count next to the target ball, or the timer; the progress bar; the
// three in-run stars; the currency counter), the pause button, the bonus buttons and the bonus
// timer, the popups over the ball, the death panel, a lives panel, the result panel and the
// revive countdown. It creates the score keeper, the bonus panel, the popup spawner and the
// death panel switches and wires the run controller's labels and controls.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class Game;
class Player;

struct RunInterfaceParts {
  Game* game = nullptr;                   // its labels, lives panel and score are set here
  Player* player = nullptr;               // gets the target-colour ball of the colour goal
  engine::GameObject* carrier = nullptr;  // the popups ride on it, over the ball
  engine::GameObject* camera = nullptr;   // the target-colour ball sits in front of it
};

// What other parts of the run scene put their own widgets on or point at.
struct RunInterface {
  engine::GameObject* canvas = nullptr;      // the display's canvas
  engine::GameObject* bonusPanel = nullptr;  // the bonus buttons
};

RunInterface BuildRunInterface(engine::Scene& scene, const RunInterfaceParts& parts);
