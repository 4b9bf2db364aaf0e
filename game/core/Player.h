#pragma once
// The player's ball: its colour index, the look of that colour, and the goal-colour icon.

#include "engine/core/ResetHooks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class Player : public engine::Component {
 public:
  static inline int Pcollor = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);
  static inline engine::Ref<engine::Transform> tf;
  static inline engine::Ref<engine::Rigidbody> rb;
  static inline engine::Ref<engine::ParticleSystem> ps1, ps2;  // collect
  static inline engine::Ref<engine::ParticleSystem> ps3, ps4;  // death
  static inline engine::Ref<engine::ParticleSystem> ps5;       // switch burst
  static inline engine::Ref<engine::MeshRenderer> MeshRenderStatic;
  static inline engine::Ref<engine::MeshRenderer> ScoreBallStatic;

  engine::Ref<engine::MeshRenderer> MeshRender;
  // Scene-set.
  engine::Ref<engine::MeshRenderer> ScoreBall;
  engine::Ref<engine::ParticleSystem> ps1SF, ps2SF, ps3SF, ps4SF, ps5SF;

  void Awake() override;
  void Start() override;

  static void SwitchPlayerColor();
  static void SwitchPurpose3Ball();
};

// Puts a colour's ball material into slot 0 and its skin material into slot 1; an index without
// a look leaves the renderer as it is.
void ApplyColorLook(engine::MeshRenderer& renderer, int color);
