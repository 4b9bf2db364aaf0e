#pragma once
// Lays the road surface in 200-unit tiles ahead of the player.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

class Road : public engine::Component {
 public:
  static constexpr float kTileLength = 200.0f;
  static constexpr float kLayAhead = 90.0f;

  // Scene-set.
  engine::PrefabPtr road;
  engine::Ref<engine::GameObject> player;

  engine::Vector3 lastpos{0, 0, -kTileLength};
  engine::Ref<engine::GameObject> platform;

  void Awake() override;
  void Update() override;

 private:
  void LayTile();
};
