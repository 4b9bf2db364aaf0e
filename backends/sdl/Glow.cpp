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

namespace {
constexpr float kFlareStrength = 0.14f;

// Each blurred level was added back once on the way up; the strength is spread over them.
float BloomStrength(const GlowPlan& plan) {
  return plan.intensity * 1.44f / static_cast<float>(std::max(plan.levels, 1));
}

// A glow of no strength cannot carry the flare; the composite then reads the flare itself.
bool FoldsFlare(const GlowPlan& plan) {
  return plan.lensFlare && BloomStrength(plan) > 0;
}

constexpr std::array<std::string_view, 1> kPlain = {""};
constexpr std::array<std::string_view, 2> kTaps = {"", "#define WIDE 1\n"};
// By variant: 1 edge smoothing, 2 bloom, 4 lens flare.
constexpr std::array<std::string_view, 9> kCompositeDefines = {
    "",
    "#define SMOOTH 1\n",
    "#define BLOOM 1\n",
    "#define SMOOTH 1\n#define BLOOM 1\n",
    "#define FLARE 1\n",
    "#define SMOOTH 1\n#define FLARE 1\n",
    "#define BLOOM 1\n#define FLARE 1\n",
    "#define SMOOTH 1\n#define BLOOM 1\n#define FLARE 1\n",
    "#define ONE_PASS 1\n",
};
}  // namespace

GlowPass::GlowPass()
    : bright_("glow bright", shaders::kFullscreenVertex, shaders::kBrightFragment, kPlain),
      flare_("lens flare", shaders::kFullscreenVertex, shaders::kFlareFragment, kPlain),
      down_("glow down", shaders::kFullscreenVertex, shaders::kDownFragment, kTaps),
      up_("glow up", shaders::kFullscreenVertex, shaders::kUpFragment, kTaps),
      composite_("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment,
                 kCompositeDefines) {}

bool GlowPass::Init(std::string* error) {
  // Every frame composites; the glow's own shaders wait until a glow is asked for.
  return composite_.Prepare(0, error);
}

void GlowPass::Resize(int width, int height, GLenum format, GLenum type) {
  if (width == width_ && height == height_ && format == format_ && type == type_) return;
  width_ = width;
  height_ = height;
  format_ = format;
  type_ = type;
  made_ = 0;
}

// The chain images a plan draws into, made for the current size the first time it needs them.
void GlowPass::Provide(const GlowPlan& plan) {
  const GLenum internal = type_ == GL_HALF_FLOAT ? GL_RGBA16F : GL_RGBA8;
  for (int i = plan.firstLevel; i < plan.firstLevel + plan.levels; ++i) {
    if (made_ & (1u << i)) continue;
    const int w = std::max(width_ >> (i + 1), 1), h = std::max(height_ >> (i + 1), 1);
    chain_[static_cast<size_t>(i)].Create(w, h, internal, format_, type_, false);
    made_ |= 1u << i;
  }
  if (plan.lensFlare && !(made_ & kFlareMade)) {
    flareTarget_.Create(std::max(width_ >> 3, 1), std::max(height_ >> 3, 1), internal, format_,
                        type_, false);
    made_ |= kFlareMade;
  }
}

void GlowPass::Render(const GlowPlan& plan, const Texture& scene, const Texture& background,
                      GLuint vao) {
  drawn_ = false;
  if (!plan.enabled || plan.levels <= 0) return;
  const Program* bright = bright_.Get(0);
  const Program* down = down_.Get(plan.wideTaps ? 1 : 0);
  const Program* up = up_.Get(plan.wideTaps ? 1 : 0);
  const Program* flare = plan.lensFlare ? flare_.Get(0) : nullptr;
  if (!bright || !down || !up || (plan.lensFlare && !flare)) return;
  drawn_ = true;
  Provide(plan);
  gl::BindVertexArray(vao);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  BrightPass(plan, *bright, scene, background);
  DownChain(plan, *down);
  UpChain(plan, *up);
  if (plan.lensFlare) {
    DrawFlare(plan, *flare);
    if (FoldsFlare(plan)) FoldFlare(plan, *up);
  }
}

// The bright parts of the scene over its background, into the chain's top image.
void GlowPass::BrightPass(const GlowPlan& plan, const Program& bright, const Texture& scene,
                          const Texture& background) {
  const int first = plan.firstLevel;
  chain_[static_cast<size_t>(first)].Bind();
  bright.Use();
  scene.Bind(0);
  background.Bind(1);
  gl::Uniform1i(bright.Uniform("uSource"), 0);
  gl::Uniform1i(bright.Uniform("uBackground"), 1);
  // Each bright-pass tap sits between source texels so four taps read a 4 x 4 block at level 1.
  const float stride = first == 0 ? 0.5f : 1.5f;
  gl::Uniform2f(bright.Uniform("uTexel"), stride / scene.width(), stride / scene.height());
  gl::Uniform1f(bright.Uniform("uThreshold"), plan.threshold);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// Each level blurred into the next smaller one.
void GlowPass::DownChain(const GlowPlan& plan, const Program& down) {
  const int first = plan.firstLevel, last = first + plan.levels - 1;
  down.Use();
  gl::Uniform1i(down.Uniform("uSource"), 0);
  for (int k = first; k < last; ++k) {
    const RenderTarget& src = chain_[static_cast<size_t>(k)];
    chain_[static_cast<size_t>(k + 1)].Bind();
    src.color().Bind(0);
    gl::Uniform2f(down.Uniform("uTexel"), 1.0f / src.width(), 1.0f / src.height());
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }
}

// Back up the chain, each smaller level added into the next larger one.
void GlowPass::UpChain(const GlowPlan& plan, const Program& up) {
  const int first = plan.firstLevel, last = first + plan.levels - 1;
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
}

// The lens flare, made from a small level of the chain into its own image.
void GlowPass::DrawFlare(const GlowPlan& plan, const Program& flare) {
  const int first = plan.firstLevel, last = first + plan.levels - 1;
  flareTarget_.Bind();
  flare.Use();
  chain_[static_cast<size_t>(std::min(first + 2, last))].color().Bind(0);
  gl::Uniform1i(flare.Uniform("uSource"), 0);
  gl::Uniform1f(flare.Uniform("uAspect"),
                height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// The flare joins the glow's top image, at its strength relative to the glow's, so the
// full-size composite reads one image for both.
void GlowPass::FoldFlare(const GlowPlan& plan, const Program& up) {
  chain_[static_cast<size_t>(plan.firstLevel)].Bind();
  up.Use();
  flareTarget_.color().Bind(0);
  gl::Uniform1i(up.Uniform("uSource"), 0);
  gl::Uniform2f(up.Uniform("uTexel"), 1.0f / flareTarget_.width(), 1.0f / flareTarget_.height());
  gl::Uniform1f(up.Uniform("uWeight"), kFlareStrength / BloomStrength(plan));
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  gl::Disable(GL_BLEND);
}

void GlowPass::Composite(const GlowPlan& plan, const Texture& scene, const Texture& background,
                         GLuint vao) {
  gl::BindVertexArray(vao);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_BLEND);
  bool glow = drawn_ && plan.enabled && plan.levels > 0;
  // Edge smoothing goes with the full glow; the cheaper levels keep every pass they can.
  const int variant = plan.onePass ? kOnePass
                      : !glow      ? 0
                                   : kBloom | (plan.wideTaps ? kSmooth : 0) |
                                    (plan.lensFlare && !FoldsFlare(plan) ? kFlare : 0);
  const Program* chosen = composite_.Get(static_cast<size_t>(variant));
  if (!chosen) {
    chosen = composite_.Get(0);
    glow = false;
  }
  if (!chosen) return;
  const Program& p = *chosen;
  p.Use();
  scene.Bind(0);
  chain_[static_cast<size_t>(glow ? plan.firstLevel : 0)].color().Bind(1);
  flareTarget_.color().Bind(2);
  background.Bind(3);
  gl::Uniform1i(p.Uniform("uScene"), 0);
  gl::Uniform1i(p.Uniform("uBloom"), 1);
  gl::Uniform1i(p.Uniform("uFlare"), 2);
  gl::Uniform1i(p.Uniform("uBackground"), 3);
  gl::Uniform2f(p.Uniform("uTexel"), 1.0f / scene.width(), 1.0f / scene.height());
  // Each blurred level was added back once on the way up; spread the strength over them.
  gl::Uniform1f(p.Uniform("uBloomStrength"), BloomStrength(plan));
  gl::Uniform1f(p.Uniform("uFlareStrength"), kFlareStrength);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace prismroll::sdl
