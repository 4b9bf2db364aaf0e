#include "backends/sdl/Glow.h"

#include <algorithm>

#include "backends/sdl/Shaders.h"

namespace prismroll::sdl {

using engine::GlowEffect;

GlowPlan PlanGlow(const GlowEffect* effect) {
  GlowPlan plan;
  if (!effect || !effect->isActiveAndEnabled()) return plan;
  plan.enabled = true;
  plan.lensFlare = effect->lensFlare;
  plan.intensity = std::max(effect->intensity, 0.0f);
  plan.threshold = std::max(effect->threshold, 0.05f);
  const bool lowQuality = effect->quality == GlowEffect::Quality::Low;
  switch (effect->renderPriority) {
    case GlowEffect::RenderPriority::Performance:
      // Quarter-size bright pass, three small blurs with four taps each.
      plan.firstLevel = 1;
      plan.levels = lowQuality ? 2 : 3;
      plan.wideTaps = false;
      break;
    case GlowEffect::RenderPriority::Balanced:
    case GlowEffect::RenderPriority::Quality:
      plan.firstLevel = lowQuality ? 1 : 0;
      plan.levels = lowQuality ? 3 : 5;
      plan.wideTaps = !lowQuality;
      if (effect->renderPriority == GlowEffect::RenderPriority::Quality) plan.levels += 1;
      break;
  }
  plan.levels = std::min(plan.levels, GlowPass::kChain - plan.firstLevel);
  return plan;
}

bool GlowPass::Init(std::string* error) {
  using namespace shaders;
  return bright_.Build("glow bright", kFullscreenVertex, kBrightFragment, error) &&
         down_.Build("glow down", kFullscreenVertex, kDownFragment, error) &&
         up_.Build("glow up", kFullscreenVertex, kUpFragment, error) &&
         flare_.Build("lens flare", kFullscreenVertex, kFlareFragment, error) &&
         composite_.Build("composite", kFullscreenVertex, kCompositeFragment, error);
}

void GlowPass::Resize(int width, int height, GLenum format, GLenum type) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  const GLenum internal = type == GL_HALF_FLOAT ? GL_RGBA16F : GL_RGBA8;
  for (int i = 0; i < kChain; ++i) {
    const int w = std::max(width >> (i + 1), 1), h = std::max(height >> (i + 1), 1);
    chain_[static_cast<size_t>(i)].Create(w, h, internal, format, type, false);
  }
  flareTarget_.Create(std::max(width >> 3, 1), std::max(height >> 3, 1), internal, format, type,
                      false);
}

void GlowPass::Render(const GlowPlan& plan, const Texture& scene, GLuint vao) {
  if (!plan.enabled || plan.levels <= 0) return;
  gl::BindVertexArray(vao);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  const int first = plan.firstLevel;
  const int last = first + plan.levels - 1;

  RenderTarget& top = chain_[static_cast<size_t>(first)];
  top.Bind();
  bright_.Use();
  scene.Bind(0);
  gl::Uniform1i(bright_.Uniform("uSource"), 0);
  // Each bright-pass tap sits between source texels so four taps read a 4 x 4 block at level 1.
  const float stride = first == 0 ? 0.5f : 1.5f;
  gl::Uniform2f(bright_.Uniform("uTexel"), stride / scene.width(), stride / scene.height());
  gl::Uniform1f(bright_.Uniform("uThreshold"), plan.threshold);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);

  down_.Use();
  gl::Uniform1i(down_.Uniform("uSource"), 0);
  gl::Uniform1i(down_.Uniform("uWide"), plan.wideTaps ? 1 : 0);
  for (int k = first; k < last; ++k) {
    const RenderTarget& src = chain_[static_cast<size_t>(k)];
    chain_[static_cast<size_t>(k + 1)].Bind();
    src.color().Bind(0);
    gl::Uniform2f(down_.Uniform("uTexel"), 1.0f / src.width(), 1.0f / src.height());
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }

  up_.Use();
  gl::Uniform1i(up_.Uniform("uSource"), 0);
  gl::Uniform1i(up_.Uniform("uWide"), plan.wideTaps ? 1 : 0);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE);
  for (int k = last - 1; k >= first; --k) {
    const RenderTarget& src = chain_[static_cast<size_t>(k + 1)];
    chain_[static_cast<size_t>(k)].Bind();
    src.color().Bind(0);
    gl::Uniform2f(up_.Uniform("uTexel"), 1.0f / src.width(), 1.0f / src.height());
    gl::Uniform1f(up_.Uniform("uWeight"), 0.9f);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }
  gl::Disable(GL_BLEND);

  if (plan.lensFlare) {
    flareTarget_.Bind();
    flare_.Use();
    chain_[static_cast<size_t>(std::min(first + 2, last))].color().Bind(0);
    gl::Uniform1i(flare_.Uniform("uSource"), 0);
    gl::Uniform1f(flare_.Uniform("uAspect"),
                  height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }
}

void GlowPass::Composite(const GlowPlan& plan, const Texture& scene, GLuint vao) {
  gl::BindVertexArray(vao);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  composite_.Use();
  scene.Bind(0);
  const bool glow = plan.enabled && plan.levels > 0;
  chain_[static_cast<size_t>(glow ? plan.firstLevel : 0)].color().Bind(1);
  flareTarget_.color().Bind(2);
  gl::Uniform1i(composite_.Uniform("uScene"), 0);
  gl::Uniform1i(composite_.Uniform("uBloom"), 1);
  gl::Uniform1i(composite_.Uniform("uFlare"), 2);
  gl::Uniform2f(composite_.Uniform("uTexel"), 1.0f / scene.width(), 1.0f / scene.height());
  // Each blurred level was added back once on the way up; spread the strength over them.
  gl::Uniform1f(
      composite_.Uniform("uBloomStrength"),
      glow ? plan.intensity * 0.9f / static_cast<float>(std::max(plan.levels, 1)) * 1.6f : 0.0f);
  gl::Uniform1f(composite_.Uniform("uFlareStrength"), glow && plan.lensFlare ? 0.14f : 0.0f);
  // Edge smoothing goes with the full glow; the cheaper levels keep every pass they can.
  gl::Uniform1i(composite_.Uniform("uSmooth"), glow && plan.wideTaps ? 1 : 0);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace prismroll::sdl
