#pragma once
// The run scene: the carrier with Moving, the ball, the "Miss" collider behind it, the "Back"
// sweeper, the road and its trailing remover, the camera, the generator at the origin, and the
// run's heads-up display. Works with or without a window.

namespace engine {
class Scene;
}

enum class RunLook { kNeon, kDusk, kDeep };

void BuildRunScene(engine::Scene& scene, RunLook look = RunLook::kNeon);
