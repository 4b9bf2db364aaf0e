#include "backends/sdl/Glow.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

using namespace prismroll::sdl;
using engine::GlowEffect;

// The three levels the settings switch between: off, low quality (no lens flare, performance
// priority) and high quality (lens flare, balanced priority).
TEST(GlowPlan, TheThreeLevelsDrawNothingLessOrEverything) {
  engine::ResetEngine(1);
  GlowEffect* glow = nullptr;
  engine::SceneManager::Register(0, "Glow", [&](engine::Scene& s) {
    glow = s.CreateObject("cam")->AddComponent<GlowEffect>();
  });
  engine::SceneManager::LoadNow(0);

  EXPECT_FALSE(PlanGlow(nullptr).enabled);
  glow->SetEnabled(false);
  EXPECT_FALSE(PlanGlow(glow).enabled) << "off";

  glow->SetEnabled(true);
  glow->quality = GlowEffect::Quality::High;
  glow->lensFlare = false;
  glow->renderPriority = GlowEffect::RenderPriority::Performance;
  const GlowPlan low = PlanGlow(glow);
  glow->lensFlare = true;
  glow->renderPriority = GlowEffect::RenderPriority::Balanced;
  const GlowPlan high = PlanGlow(glow);

  EXPECT_TRUE(low.enabled);
  EXPECT_FALSE(low.lensFlare);
  EXPECT_TRUE(high.enabled);
  EXPECT_TRUE(high.lensFlare);
  // Low quality starts on no larger an image, blurs fewer levels and samples fewer taps.
  EXPECT_GE(low.firstLevel, high.firstLevel);
  EXPECT_LT(low.levels, high.levels);
  EXPECT_FALSE(low.wideTaps);
  EXPECT_TRUE(high.wideTaps);
  for (const GlowPlan& p : {low, high}) EXPECT_LE(p.firstLevel + p.levels, GlowPass::kChain);

  // An inactive camera object draws no glow either.
  glow->gameObject()->SetActive(false);
  EXPECT_FALSE(PlanGlow(glow).enabled);
  engine::ResetEngine(1);
}
