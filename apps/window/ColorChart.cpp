#include "apps/window/ColorChart.h"

#include <string>

#include "content/scenes/RunScene.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/gameplay/Score.h"
#include "game/track/BallsZ.h"

namespace color_chart {
namespace {

// Paints its ball once the scene's material list is published.
class ChartBall final : public engine::Component {
 public:
  int color = 0;
  void Start() override {
    if (auto* r = GetComponent<engine::MeshRenderer>()) ApplyColorLook(*r, color);
  }
};

}  // namespace

engine::Vector3 BallPlace(int i) {
  return {-0.8f + 0.3f * static_cast<float>(i), -0.05f, 3.2f};
}

void BuildColorChart(engine::Scene& scene) {
  // A plain score level of three colours, far from its goal.
  Score::CurrentLevel = 7;
  Score::LevelPurpose = Score::kScore;
  Score::RequiredScore = 100000;
  Moving::StartSpeed = 6;
  // A white player's ball: the scene's light, which takes the ball's colour, stays white, so the
  // chart shows each colour as its own material makes it.
  Game::UsedColors = {3, 3, 3};
  BallsZ::Distance = 1;
  BuildRunScene(scene);
  engine::GameObject* camera = scene.Find("Main Camera");
  if (!camera) return;
  for (int i = 0; i < static_cast<int>(kColors.size()); ++i) {
    engine::GameObject* ball =
        scene.CreateObject("ChartBall" + std::to_string(i), camera->transform());
    ball->transform()->localPosition = BallPlace(i);
    ball->transform()->localScale = engine::Vector3::one() * kBallSize;
    auto* mesh = ball->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::MeshKind::Sphere;
    mesh->sharedMaterials.resize(2);
    ball->AddComponent<ChartBall>()->color = kColors[static_cast<size_t>(i)];
  }
}

void RegisterColorChart(int buildIndex) {
  engine::SceneManager::Register(buildIndex, "ColourChart", BuildColorChart);
}

}  // namespace color_chart
