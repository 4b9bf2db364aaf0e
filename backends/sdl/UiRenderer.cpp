/*
 * Uploads the quads the builder made from the widget trees as per-instance data and draws each
 * batch as instanced four-vertex strips. Init comes first, then Build and Draw for each frame,
 * both with the same screen size. Build also finds the last quad that hides the whole screen and
 * records it in cover_; Draw starts there, so hidden quads cost no filling. One vertex array
 * serves all batches, with its attribute pointers moved before each draw.
 */
#include "backends/sdl/UiRenderer.h"

#include <algorithm>

#include "backends/sdl/Shaders.h"

namespace prismroll::sdl {
namespace {

constexpr GLsizei kStride = sizeof(UiQuad);

// Points the five attributes at one quad onwards, since the instanced draw call has no
// first-instance argument: a quad is 20 floats, 80 bytes, so quad 3 starts at byte 240. Location 0
// reads origin and size together as one vec4. The vertex array and vbo_ must both be bound.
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

// Every pixel centre lies at least half a pixel inside the rectangle, where the shape's coverage
// is whole.
bool CoversScreen(const UiQuad& q, int width, int height) {
  constexpr float kEdge = 1e-3f;
  // The shape numbers travel as floats, so they are rounded or compared with a half. The axes are
  // compared exactly, as even a slightly turned rectangle could leave a corner open.
  return static_cast<int>(q.shape[0] + 0.5f) == kShapeRect && q.shape[1] < 0.5f &&
         q.color[3] >= 1.0f && q.axes[0] == 1 && q.axes[1] == 0 && q.axes[2] == 0 &&
         q.axes[3] == 1 && q.origin[0] <= kEdge && q.origin[1] <= kEdge &&
         q.origin[0] + q.size[0] >= static_cast<float>(width) - kEdge &&
         q.origin[1] + q.size[1] >= static_cast<float>(height) - kEdge;
}

// The pictures are registered before the window opens, and so before its renderer is made; the
// programs (and the cache's key) are made from the whole text, their definition included.
UiRenderer::UiRenderer()
    : fragment_(shaders::UiFragment()),
      programs_("interface", shaders::kUiVertex, fragment_,
                std::array<std::string_view, kUiProgramCount>{"", "#define ICONS 1\n",
                                                              "#define GLYPH 1\n"}) {}

UiRenderer::~UiRenderer() {
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::string* error, std::string* fontMessage) {
  // Shapes are on every screen: a driver that rejects them is reported at start-up.
  if (!programs_.Prepare(static_cast<size_t>(UiProgram::Shapes), error)) return false;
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

// Later covers overwrite earlier ones: with covers at quads 2 and 7, cover_ ends as 8 and Draw
// starts at quad 7. Clipped batches are passed over, as their scissor box may cut the rectangle.
void UiRenderer::Build(int width, int height) {
  builder_.Build(width, height, &font_);
  cover_ = 0;
  const auto& quads = builder_.quads();
  for (const UiBatch& b : builder_.batches()) {
    if (b.clip.on || b.program != UiProgram::Shapes) continue;
    for (size_t i = b.first; i < b.first + b.count; ++i)
      if (CoversScreen(quads[i], width, height)) cover_ = i + 1;
  }
}

void UiRenderer::Draw(int width, int height) {
  const auto& quads = builder_.quads();
  if (quads.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = quads.size() * sizeof(UiQuad);
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // A new store each time lets the driver keep the old one for draws still in flight.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads.data());

  gl::Viewport(0, 0, width, height);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (font_.ready()) font_.texture().Bind(0);
  const Program* current = nullptr;
  std::array<bool, kUiProgramCount> viewportSet{};  // a program keeps its uniforms once set
  const size_t from = cover_ > 0 ? cover_ - 1 : 0;
  for (const UiBatch& b : builder_.batches()) {
    if (b.first + b.count <= from) continue;
    // A batch that straddles the cover is trimmed: with from at 7, a batch of quads 5 to 8 draws
    // only 7 and 8.
    const size_t first = std::max(b.first, from), count = b.first + b.count - first;
    if (count == 0) continue;
    const auto index = static_cast<size_t>(b.program);
    const Program* p = programs_.Get(index);
    if (!p) continue;
    if (p != current) {
      current = p;
      p->Use();
      if (!viewportSet[index]) {
        viewportSet[index] = true;
        gl::Uniform2f(p->Uniform("uViewport"), static_cast<float>(width),
                      static_cast<float>(height));
        gl::Uniform1i(p->Uniform("uAtlas"), 0);
      }
    }
    if (b.clip.on) {
      // An empty clip box hides the batch, and a negative size would be an error to glScissor.
      if (b.clip.width <= 0 || b.clip.height <= 0) continue;
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(b.clip.x, b.clip.y, b.clip.width, b.clip.height);
    } else {
      gl::Disable(GL_SCISSOR_TEST);
    }
    PointAttributes(first);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
}

}  // namespace prismroll::sdl
