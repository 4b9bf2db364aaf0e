/*
 * Collects symbol quads as twelve floats each and draws them with one instanced call. AddOnBall
 * and AddOnBox work out a centre and two half-axes in world space, and Push appends them to data_.
 * Draw uploads the whole list but does not empty it, so Clear has to come before the next set of
 * marks. Init must have made the vertex array and buffer before the first Draw that has marks.
 */
#include "backends/sdl/SymbolMarks.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/Shaders.h"
#include "engine/render/Renderers.h"

namespace prismroll::sdl {

using engine::Vector3;

SymbolMarks::~SymbolMarks() {
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

SymbolMarks::SymbolMarks()
    : program_("symbols", shaders::kSymbolVertex, shaders::kSymbolFragment) {}

bool SymbolMarks::Init(std::string*) {
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vbo_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Each mark is three groups of four floats, at byte offsets 0, 16 and 32 of a 48-byte stride.
  // The divisor of 1 moves on once per mark, not once per vertex.
  for (GLuint loc = 0; loc < 3; ++loc) {
    gl::EnableVertexAttribArray(loc);
    gl::VertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                            reinterpret_cast<const void*>(sizeof(float) * 4 * loc));
    gl::VertexAttribDivisor(loc, 1);
  }
  gl::BindVertexArray(0);
  return true;
}

void SymbolMarks::Push(Vector3 centre, int symbol, Vector3 across, Vector3 up) {
  data_.insert(data_.end(), {centre.x, centre.y, centre.z, static_cast<float>(symbol), across.x,
                             across.y, across.z, 0, up.x, up.y, up.z, 0});
}

void SymbolMarks::AddOnBall(const engine::Transform::Pose& pose, int symbol, Vector3 eye,
                            Vector3 right, Vector3 up) {
  const float radius =
      0.5f * std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
  const Vector3 toEye = eye - pose.position;
  const float distance = toEye.magnitude();
  // This also keeps the division below from meeting a zero distance. For a radius of 0.5 the eye
  // is more than 0.525 from the centre, so the mark at 0.52 stays in front of it.
  if (distance <= radius * 1.05f) return;  // the camera is inside or touching the ball
  // On the near surface, a little out so the ball's own depth does not hide it.
  const Vector3 at = pose.position + toEye * (radius * 1.04f / distance);
  const float half = radius * 0.62f;
  Push(at, symbol, right * half, up * half);
}

void SymbolMarks::AddOnBox(const engine::Transform::Pose& pose, int symbol) {
  const Vector3 across = pose.rotation * Vector3::right();
  const Vector3 along = pose.rotation * Vector3::forward();
  const Vector3 top = pose.rotation * Vector3::up();
  // The shorter side sets the size, so the mark stays square: a 2 by 1 top gets a half-width of
  // 0.4. The extra 0.005 of height below lifts it off the face.
  const float half = 0.4f * std::min(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
  Push(pose.position + top * (0.5f * std::fabs(pose.scale.y) + 0.005f), symbol, across * half,
       along * half);
}

void SymbolMarks::Draw(const Mat4& viewProj, Vector3 eye) {
  if (data_.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = data_.size() * sizeof(float);
  // The capacity at least doubles when it must grow and never shrinks: one, two and three marks
  // need 48, 96 and 144 bytes and get 48, 96 and 192. Passing null data then gives the buffer
  // fresh storage, so the upload need not wait for a draw still using the old one.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data_.data());
  const Program* program = program_.Get(0);
  if (!program) return;
  const Program& p = *program;
  p.Use();
  gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
  gl::Uniform3f(p.Uniform("uCamPos"), eye.x, eye.y, eye.z);
  gl::Uniform4f(p.Uniform("uFog"), engine::RenderSettings::fogStart, engine::RenderSettings::fogEnd,
                engine::RenderSettings::fog ? 1.0f : 0.0f, 0.0f);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count()));
}

}  // namespace prismroll::sdl
