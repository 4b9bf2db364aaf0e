#pragma once
// A small run that needs no game content: a ball rolling down a neon road between rows of
// coloured balls, with a score display. Steer with the arrow keys (or A and D) a lane at a time,
// or drag; Space or P pauses. The screenshot tests and the window benchmark draw it, so its
// picture stays the same whatever the game's content does.

#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace demo {

inline constexpr int kSegments = 8;         // road segments kept ahead of the ball
inline constexpr float kSegmentLength = 6;  // scene units
inline constexpr float kSpeed = 8;          // units per second
inline constexpr float kFirstRow = 12;      // nothing to touch before this depth
inline constexpr float kLane = 0.6f;

// The ball's colour, red; rows hold red, yellow and blue balls.
engine::Color BallColor();

void BuildDemoScene(engine::Scene& scene);
// Registers the demo under a build index.
void RegisterDemoScene(int buildIndex);

}  // namespace demo
