#pragma once
// The glow (bloom) post-process: bright parts of the frame are blurred over a chain of ever
// smaller images and added back, with an optional lens flare. Every image of the chain is made
// once per screen size, so switching the glow off, to low or to high quality takes effect on
// the next frame without reloading anything.

#include <array>

#include "backends/sdl/Gpu.h"
#include "engine/render/Renderers.h"

namespace prismroll::sdl {

struct GlowPlan {
  bool enabled = false;
  bool lensFlare = false;
  int firstLevel = 0;  // chain image the bright pass writes: level k is 1 / 2^(k+1) of the screen
  int levels = 0;      // chain images blurred, from firstLevel down
  bool wideTaps = false;
  float intensity = 0;
  float threshold = 1;
};

// What a glow component asks for; null or switched off gives a disabled plan.
GlowPlan PlanGlow(const engine::GlowEffect* effect);

class GlowPass {
 public:
  static constexpr int kChain = 6;

  bool Init(std::string* error);
  // (Re)allocates the chain for a scene image of this size.
  void Resize(int width, int height, GLenum format, GLenum type);
  // Blurs the bright parts of scene; then Composite draws scene plus glow into the bound output.
  void Render(const GlowPlan& plan, const Texture& scene, GLuint fullscreenVao);
  void Composite(const GlowPlan& plan, const Texture& scene, GLuint fullscreenVao);

 private:
  // Composite variants by what they add: 1 edge smoothing, 2 bloom, 4 lens flare.
  static constexpr int kSmooth = 1, kBloom = 2, kFlare = 4;
  Program bright_, flare_;
  std::array<Program, 2> down_, up_;  // four taps, wide
  std::array<Program, 8> composite_;
  std::array<RenderTarget, kChain> chain_;
  RenderTarget flareTarget_;
  int width_ = 0, height_ = 0;
};

}  // namespace prismroll::sdl
