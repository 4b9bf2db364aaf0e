#pragma once
// The road-side bonus spawner: on its first activation, drops a bonus when the bonus counter
// has passed the frequency.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

class InstantiateBonus : public engine::Component {
 public:
  // Scene-set pickup templates.
  engine::PrefabPtr WhiteBonus, BonusX2, SDBonus, CBonus;

  int BonusRandom = 0;
  int rebonus = 0;
  engine::Ref<engine::GameObject> bonus;

  void Start() override;

 private:
  void Drop();
};
