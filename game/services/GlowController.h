#pragma once
// Switches the camera's glow (bloom) off, to low quality or to high quality. Sits on the camera
// object that carries the GlowEffect; the window's bloom follows that component.

#include "engine/core/ResetHooks.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class GlowController : public engine::Component {
 public:
  // 1 selects the cheaper glow; only the frame-rate probe sets it.
  static inline int LowQualityGlow = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  engine::Ref<engine::GlowEffect> glowEffect;  // found on the same object
  bool isMenu = false;                         // scene-set: the menu never glows

  void Awake() override;

  void EnableGlow();
  void DisableGlow();
  void LowQualityGlowEffect();
  void HighQualityGlowEffect();
};
