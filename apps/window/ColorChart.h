#pragma once
// The run scene with one ball of each of the six colours hanging in front of the camera, side
// by side in the middle of the view, in the looks a run gives them. The colour screenshot test
// draws it to check that every colour reads as its name on the road.

#include <array>

#include "engine/math/Math.h"

namespace engine {
class Scene;
}

namespace color_chart {

// Colour indices in the order the balls stand, left to right.
inline constexpr std::array<int, 6> kColors = {0, 1, 4, 2, 5, 3};
// Where ball i hangs in the camera's space.
engine::Vector3 BallPlace(int i);
inline constexpr float kBallSize = 0.32f;

void BuildColorChart(engine::Scene& scene);
void RegisterColorChart(int buildIndex);

}  // namespace color_chart
