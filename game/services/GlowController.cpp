#include "game/services/GlowController.h"

#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"
#include "game/services/Settings.h"

using engine::GlowEffect;

void GlowController::Awake() {
  LowQualityGlow = engine::Prefs::GetInt(keys::LowQualityGlow, LowQualityGlow);
  glowEffect = GetComponent<GlowEffect>();
  if (Settings::GlowToggle != 1 || isMenu)
    DisableGlow();
  else
    EnableGlow();
}

void GlowController::EnableGlow() {
  if (LowQualityGlow == 1)
    LowQualityGlowEffect();
  else
    HighQualityGlowEffect();
}

void GlowController::DisableGlow() {
  if (GlowEffect* g = glowEffect.get()) g->SetEnabled(false);
}

// The cheaper look keeps the high quality level and drops the lens flare; the render priority
// tells the window to take the cheaper bloom path.
void GlowController::LowQualityGlowEffect() {
  GlowEffect* g = glowEffect.get();
  if (g == nullptr) return;
  g->lensFlare = false;
  g->quality = GlowEffect::Quality::High;
  g->renderPriority = GlowEffect::RenderPriority::Performance;
  g->SetEnabled(true);
}

void GlowController::HighQualityGlowEffect() {
  GlowEffect* g = glowEffect.get();
  if (g == nullptr) return;
  g->lensFlare = true;
  g->quality = GlowEffect::Quality::High;
  g->renderPriority = GlowEffect::RenderPriority::Balanced;
  g->SetEnabled(true);
}

void GlowController::ResetStatics() {
  LowQualityGlow = 0;
}
