#pragma once
// The glow (bloom) post-process: bright parts of the frame are blurred over a chain of ever
// smaller images and added back, with an optional lens flare. The chain's images and shaders are
// made the first time a glow level draws them (per screen size for the images) and then kept,
// so switching between the glow levels costs nothing after each level's first frame.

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
  bool onePass = false;  // a benchmark's floor: the composite reads the world image only
};

// What a glow component asks for; null or switched off gives a disabled plan.
GlowPlan PlanGlow(const engine::GlowEffect* effect);

class GlowPass {
 public:
  static constexpr int kChain = 6;

  GlowPass();
  bool Init(std::string* error);
  // A scene image of this size: the chain's images are made again as they are next needed.
  void Resize(int width, int height, GLenum format, GLenum type);
  // Blurs the bright parts of scene; then Composite draws scene plus glow into the bound output
  // (the scene alone when the glow's shaders could not be made).
  // The scene is premultiplied with its coverage in alpha; background shows where it is
  // uncovered.
  void Render(const GlowPlan& plan, const Texture& scene, const Texture& background,
              GLuint fullscreenVao);
  void Composite(const GlowPlan& plan, const Texture& scene, const Texture& background,
                 GLuint fullscreenVao);

 private:
  void Provide(const GlowPlan& plan);
  // The stages of Render, in order.
  void BrightPass(const GlowPlan& plan, const Program& bright, const Texture& scene,
                  const Texture& background);
  void DownChain(const GlowPlan& plan, const Program& down);
  void UpChain(const GlowPlan& plan, const Program& up);
  void DrawFlare(const GlowPlan& plan, const Program& flare);
  void FoldFlare(const GlowPlan& plan, const Program& up);

  // Composite variants by what they add: 1 edge smoothing, 2 bloom, 4 lens flare; 8 is the
  // one-read floor.
  static constexpr int kSmooth = 1, kBloom = 2, kFlare = 4, kOnePass = 8;
  // The chain's shaders are compiled when a glow is first drawn; the plain composite at once.
  ProgramVariants bright_, flare_;
  ProgramVariants down_, up_;  // four taps, wide
  ProgramVariants composite_;
  std::array<RenderTarget, kChain> chain_;
  RenderTarget flareTarget_;
  static constexpr unsigned kFlareMade = 1u << kChain;
  int width_ = 0, height_ = 0;
  GLenum format_ = 0, type_ = 0;
  unsigned made_ = 0;   // chain images (bit per level) and the flare image made for this size
  bool drawn_ = false;  // the last Render filled the chain
};

}  // namespace prismroll::sdl
