#include "backends/sdl/UiRenderer.h"

#include <algorithm>

#include "backends/sdl/Shaders.h"

namespace prismroll::sdl {
namespace {

constexpr GLsizei kStride = sizeof(UiQuad);

void PointAttributes(size_t firstQuad) {
  const size_t base = firstQuad * sizeof(UiQuad);
  gl::VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(base));
  gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + offsetof(UiQuad, axes)));
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + offsetof(UiQuad, color)));
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + offsetof(UiQuad, uv)));
  gl::VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + offsetof(UiQuad, shape)));
}

}  // namespace

// The pictures are registered before the window opens, and so before its renderer is made.
UiRenderer::UiRenderer() : fragment_(shaders::UiFragment()) {}

UiRenderer::~UiRenderer() {
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string* error, std::string* fontMessage) {
  const char* variants[] = {"", "#define ICONS 1\n", "#define GLYPH 1\n"};
  for (size_t i = 0; i < programs_.size(); ++i)
    if (!programs_[i].Build("interface", shaders::kUiVertex, fragment_, error, variants[i]))
      return false;
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (GLuint loc = 0; loc < 5; ++loc) {
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribDivisor(loc, 1);
  }
  PointAttributes(0);
  gl::BindVertexArray(0);
  std::string message;
  if (!font_.Open(&message) && fontMessage) *fontMessage = message;
  return true;
}

void UiRenderer::Draw(int width, int height) {
  builder_.Build(width, height, &font_);
  const auto& quads = builder_.quads();
  if (quads.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = quads.size() * sizeof(UiQuad);
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data());

  gl::Viewport(0, 0, width, height);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Program& p : programs_) {
    p.Use();
    gl::Uniform2f(p.Uniform("uViewport"), static_cast<float>(width), static_cast<float>(height));
    gl::Uniform1i(p.Uniform("uAtlas"), 0);
  }
  if (font_.ready()) font_.texture().Bind(0);
  for (const UiBatch& b : builder_.batches()) {
    if (b.count == 0) continue;
    programs_[static_cast<size_t>(b.program)].Use();
    if (b.clip.on) {
      if (b.clip.width <= 0 || b.clip.height <= 0) continue;
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(b.clip.x, b.clip.y, b.clip.width, b.clip.height);
    } else {
      gl::Disable(GL_SCISSOR_TEST);
    }
    PointAttributes(b.first);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
}

}  // namespace prismroll::sdl
