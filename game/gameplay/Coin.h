#pragma once
// A gate ball: its colour and look, the touch rule (collect, miss, die) and the routines a ball
// starts (the death sequence, the slow-down to a stop, the sweeper's hiding).

#include "engine/core/ResetHooks.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"

class Check;

class Coin : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> MeshRender;
  int collor = 0;
  engine::Ref<engine::Collider> mycollider;
  engine::Ref<engine::GameObject> visual;  // scene-set
  bool CanTachIt = true;
  engine::Ref<Check> check;
  // Scene-set bonus pickup templates.
  engine::PrefabPtr WhiteBonus, BonusX2, SDBonus, CBonus, RBoxBonus;
  bool isBonus = false;
  int CoinNumber = 0;  // scene-set: the colour set entry StartColor uses

  static inline int combo = 0;
  static inline bool isDeath = false;
  static inline float RideSpeedSave = 0;
  static inline int ScoreForCollect = 1;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void UpdateCollor();
  void StartColor();
  void Bonus();

  engine::Routine Death(float Wait);
  engine::Routine SlowDown();
  engine::Routine BackControl();

 private:
  void CacheLook();
  void ApplyLook();
  void Hide();
  void MissPenalty();
  void Collect();
  void Die(engine::GameObject* toucher);
};
