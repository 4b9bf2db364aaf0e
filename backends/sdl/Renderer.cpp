#include "backends/sdl/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace prismroll::sdl {

namespace {
GlowPlan FloorPlan(bool onePass, const GlowPlan& game) {
  GlowPlan plan;
  plan.onePass = onePass;
  if (onePass) return plan;
  plan.enabled = true;
  plan.firstLevel = 1;
  plan.levels = 2;
  plan.intensity = game.enabled ? game.intensity : 1.0f;
  plan.threshold = game.enabled ? game.threshold : 1.0f;
  return plan;
}
}  // namespace

// Deleting the vertex array is a GL call, so the context must still be current when the renderer
// is destroyed.
Renderer::~Renderer() {
  if (fullscreenVao_) gl::DeleteVertexArrays(1, &fullscreenVao_);
}

bool Renderer::Init(std::string* error, std::string* fontMessage) {
  // The full-screen triangle is made from gl_VertexID and has no buffers, but a core profile still
  // needs some vertex array bound to draw.
  gl::GenVertexArrays(1, &fullscreenVao_);
  return world_.Init(error) && glow_.Init(error) && ui_.Init(error, fontMessage);
}

void Renderer::Resize(int width, int height) {
  // Render calls this every frame, so the images are made again only when the size really changes.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // High range where the driver can draw into it; plain 8-bit colour otherwise.
  sceneType_ = GL_HALF_FLOAT;
  if (!scene_.Create(width, height, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true)) {
    // Remembered so that the glow images below get the same pixel type as the scene.
    sceneType_ = GL_UNSIGNED_BYTE;
    scene_.Create(width, height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, true);
  }
  glow_.Resize(width, height, GL_RGBA, sceneType_);
}

void Renderer::Render(GLuint output, int width, int height) {
  if (width <= 0 || height <= 0) return;
  Resize(width, height);
  ui_.Build(width, height);
  // A scene starts behind a black cover: the first frame, behind it, needs the interface's
  // program only, and the world's are made in the frames after it, still hidden.
  if (!worldDrawn_ && ui_.covered()) {
    world_.FollowTrails();
    gl::BindFramebuffer(GL_FRAMEBUFFER, output);
    gl::Viewport(0, 0, width, height);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
  } else {
    DrawWorld(output, width, height);
    worldDrawn_ = true;
  }
  ui_.Draw(width, height);
  // The frames after the first make the remaining programs ahead of their use, one each.
  if (firstDrawn_ && !world_.PrepareNext()) ui_.PrepareNext();
  firstDrawn_ = true;
}

void Renderer::DrawWorld(GLuint output, int width, int height) {
  const engine::Camera* camera = engine::Camera::main();
  lastGlow_ = PlanGlow(camera ? camera->GetComponent<engine::GlowEffect>() : nullptr);
  if (floor_ != Floor::None) lastGlow_ = FloorPlan(floor_ == Floor::OnePass, lastGlow_);

  world_.Draw(camera, scene_, fullscreenVao_);
  glow_.Render(lastGlow_, scene_.color(), world_.background(), fullscreenVao_);

  gl::BindFramebuffer(GL_FRAMEBUFFER, output);
  gl::Viewport(0, 0, width, height);
  glow_.Composite(lastGlow_, scene_.color(), world_.background(), fullscreenVao_);
}

}  // namespace prismroll::sdl
