#include "backends/sdl/SymbolMarks.h"

#include <algorithm>

#include "backends/sdl/Shaders.h"
#include "engine/render/Renderers.h"

namespace prismroll::sdl {

SymbolMarks::~SymbolMarks() {
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool SymbolMarks::Init(std::string* error) {
  if (!program_.Build("symbols", shaders::kSymbolVertex, shaders::kSymbolFragment, error))
    return false;
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (GLuint loc = 0; loc < 2; ++loc) {
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                            reinterpret_cast<const void*>(sizeof(float) * 4 * loc));
    gl::VertexAttribDivisor(loc, 1);
  }
  gl::BindVertexArray(0);
  return true;
}

void SymbolMarks::Add(engine::Vector3 centre, float radius, int symbol, engine::Vector3 eye) {
  const engine::Vector3 toEye = eye - centre;
  const float distance = toEye.magnitude();
  if (distance <= radius * 1.05f) return;  // the camera is inside or touching the ball
  // On the near surface, a little out so the ball's own depth does not hide it.
  const engine::Vector3 at = centre + toEye * (radius * 1.04f / distance);
  data_.insert(data_.end(),
               {at.x, at.y, at.z, radius * 0.62f, static_cast<float>(symbol), 0, 0, 0});
}

void SymbolMarks::Draw(const Mat4& viewProj, engine::Vector3 right, engine::Vector3 up,
                       engine::Vector3 eye) {
  if (data_.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = data_.size() * sizeof(float);
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data_.data());
  program_.Use();
  gl::UniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
  gl::Uniform3f(program_.Uniform("uCamRight"), right.x, right.y, right.z);
  gl::Uniform3f(program_.Uniform("uCamUp"), up.x, up.y, up.z);
  gl::Uniform3f(program_.Uniform("uCamPos"), eye.x, eye.y, eye.z);
  gl::Uniform4f(program_.Uniform("uFog"), engine::RenderSettings::fogStart,
                engine::RenderSettings::fogEnd, engine::RenderSettings::fog ? 1.0f : 0.0f, 0.0f);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count()));
}

}  // namespace prismroll::sdl
