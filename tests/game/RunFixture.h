#pragma once
// Small scenes for the run's rules: a generator with hand-made templates, gates and balls built
// in code, and the real run scene booted headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/Game.h"
#include "game/core/MaterialList.h"
#include "game/core/Player.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "tests/engine/EngineFixture.h"

class RunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Each case normally runs in its own process; reset the shared run state anyway so a run of
    // the whole program in one process behaves the same.
    Game::UsedColors = {0, 1, 2};
    Game::isPaused = false;
    Game::ReviveCost = 0;
    Score::CurrentLevel = 3;
    Score::LevelPurpose = Score::kScore;
    Score::Victory = false;
    Player::Pcollor = 0;
    Coin::isDeath = false;
    Coin::combo = 0;
    Coin::ScoreForCollect = 1;
    Check::BonusChance = 0;
  }

  // An empty scene with a camera and the material list, to add objects to.
  engine::Scene& Empty() {
    return Boot([](engine::Scene& s) {
      engine::GameObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->AddComponent<engine::Camera>();
      auto* list = s.CreateObject("MaterialList")->AddComponent<MaterialList>();
      for (int i = 0; i < 14; ++i)
        list->Materials.push_back(engine::MakeMaterial("m" + std::to_string(i)));
    });
  }

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return runtime.scene()->CreateObject(name, parent ? parent->transform() : nullptr);
  }

  // A gate with one ball (trigger collider and a two-slot renderer on its visual).
  Check* Gate(int kind, int color = 0, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Make("Gate", parent);
    auto* gate = go->AddComponent<Check>();
    gate->TypeOfCoin = kind;
    gate->color = color;
    engine::GameObject* ball = Make("Ball", go);
    auto* coin = ball->AddComponent<Coin>();
    ball->AddComponent<engine::BoxCollider>()->isTrigger = true;
    engine::GameObject* visual = Make("Visual", ball);
    visual->AddComponent<engine::MeshRenderer>()->sharedMaterials.resize(2);
    coin->visual = visual;
    coin->mycollider = ball->GetComponent<engine::Collider>();
    return gate;
  }

  static Coin* BallOf(Check* gate) { return gate->GetComponentInChildren<Coin>(true); }

  // A collider with a tag, to touch balls with.
  engine::Collider* Toucher(const char* tag) {
    engine::GameObject* go = Make(tag);
    go->tag = tag;
    return go->AddComponent<engine::SphereCollider>();
  }
};

inline engine::PrefabPtr Recipe(std::string name, std::function<void(engine::GameObject&)> build) {
  return std::make_shared<const engine::Prefab>(engine::Prefab{std::move(name), std::move(build)});
}
