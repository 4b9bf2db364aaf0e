#pragma once
// One frame's drawing: the world into a high-range image, the glow over it, the result into the
// output (the window or a screenshot image), then the interface on top.

#include <string>

#include "backends/sdl/Glow.h"
#include "backends/sdl/Gpu.h"
#include "backends/sdl/UiRenderer.h"
#include "backends/sdl/WorldRenderer.h"

namespace prismroll::sdl {

class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current context with the entry points loaded.
  bool Init(std::string* error, std::string* fontMessage);
  void Render(GLuint outputFramebuffer, int width, int height);

  // The plan the last frame used, and how the main camera's glow can be overridden (tools).
  const GlowPlan& lastGlow() const { return lastGlow_; }
  // Yardsticks for benchmarks: the same world, then in place of the game's glow and composite
  // one full-screen pass with one texture read, or a minimal glow (a bright pass at 1/16 of the
  // pixels, one image down and up, a composite with three texture reads).
  enum class Floor { None, OnePass, MinimalGlow };
  void SetFloor(Floor floor) { floor_ = floor; }
  const WorldRenderer& world() const { return world_; }
  const UiRenderer& ui() const { return ui_; }

 private:
  void Resize(int width, int height);
  // The world, its glow and their composite into the output.
  void DrawWorld(GLuint output, int width, int height);

  WorldRenderer world_;
  GlowPass glow_;
  UiRenderer ui_;
  RenderTarget scene_;
  GLuint fullscreenVao_ = 0;
  GLenum sceneType_ = GL_HALF_FLOAT;
  int width_ = 0, height_ = 0;
  GlowPlan lastGlow_;
  Floor floor_ = Floor::None;
  bool firstDrawn_ = false;  // after it, each frame compiles one program ahead of its use
  bool worldDrawn_ = false;
};

}  // namespace prismroll::sdl
