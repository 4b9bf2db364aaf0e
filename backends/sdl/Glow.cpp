#include "backends/sdl/Glow.h"

#include <algorithm>
#include <string>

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
      // A quarter-size bright pass even at full quality: the halo is soft anyway, and the
      // half-size images cost most of the chain on a software renderer (each pass has a fixed
      // price, and the half-size ones also have four times the pixels).
      plan.firstLevel = 1;
      plan.levels = lowQuality ? 3 : 4;
      plan.wideTaps = !lowQuality;
      if (effect->renderPriority == GlowEffect::RenderPriority::Quality) plan.levels += 1;
      break;
  }
  plan.levels = std::min(plan.levels, GlowPass::kChain - plan.firstLevel);
  return plan;
}

bool GlowPass::Init(std::string* error) {
  using namespace shaders;
  if (!bright_.Build("glow bright", kFullscreenVertex, kBrightFragment, error) ||
      !down_[0].Build("glow down", kFullscreenVertex, kDownFragment, error) ||
      !down_[1].Build("glow down", kFullscreenVertex, kDownFragment, error, "#define WIDE 1\n") ||
      !up_[0].Build("glow up", kFullscreenVertex, kUpFragment, error) ||
      !up_[1].Build("glow up", kFullscreenVertex, kUpFragment, error, "#define WIDE 1\n") ||
      !flare_.Build("lens flare", kFullscreenVertex, kFlareFragment, error))
    return false;
  // Every combination a plan can ask for, made now so that switching costs nothing later.
  for (int v : {0, kBloom, kBloom | kFlare, kSmooth | kBloom, kSmooth | kBloom | kFlare}) {
    std::string defines;
    if (v & kSmooth) defines += "#define SMOOTH 1\n";
    if (v & kBloom) defines += "#define BLOOM 1\n";
    if (v & kFlare) defines += "#define FLARE 1\n";
    if (!composite_[static_cast<size_t>(v)].Build("composite", kFullscreenVertex,
                                                  kCompositeFragment, error, defines))
      return false;
  }
  return true;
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

  const Program& down = down_[plan.wideTaps ? 1 : 0];
  down.Use();
  gl::Uniform1i(down.Uniform("uSource"), 0);
  for (int k = first; k < last; ++k) {
    const RenderTarget& src = chain_[static_cast<size_t>(k)];
    chain_[static_cast<size_t>(k + 1)].Bind();
    src.color().Bind(0);
    gl::Uniform2f(down.Uniform("uTexel"), 1.0f / src.width(), 1.0f / src.height());
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }

  const Program& up = up_[plan.wideTaps ? 1 : 0];
  up.Use();
  gl::Uniform1i(up.Uniform("uSource"), 0);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE);
  for (int k = last - 1; k >= first; --k) {
    const RenderTarget& src = chain_[static_cast<size_t>(k + 1)];
    chain_[static_cast<size_t>(k)].Bind();
    src.color().Bind(0);
    gl::Uniform2f(up.Uniform("uTexel"), 1.0f / src.width(), 1.0f / src.height());
    gl::Uniform1f(up.Uniform("uWeight"), 0.9f);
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
  const bool glow = plan.enabled && plan.levels > 0;
  // Edge smoothing goes with the full glow; the cheaper levels keep every pass they can.
  const int variant =
      !glow ? 0 : kBloom | (plan.wideTaps ? kSmooth : 0) | (plan.lensFlare ? kFlare : 0);
  const Program& p = composite_[static_cast<size_t>(variant)];
  p.Use();
  scene.Bind(0);
  chain_[static_cast<size_t>(glow ? plan.firstLevel : 0)].color().Bind(1);
  flareTarget_.color().Bind(2);
  gl::Uniform1i(p.Uniform("uScene"), 0);
  gl::Uniform1i(p.Uniform("uBloom"), 1);
  gl::Uniform1i(p.Uniform("uFlare"), 2);
  gl::Uniform2f(p.Uniform("uTexel"), 1.0f / scene.width(), 1.0f / scene.height());
  // Each blurred level was added back once on the way up; spread the strength over them.
  gl::Uniform1f(p.Uniform("uBloomStrength"),
                plan.intensity * 1.44f / static_cast<float>(std::max(plan.levels, 1)));
  gl::Uniform1f(p.Uniform("uFlareStrength"), 0.14f);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace prismroll::sdl
