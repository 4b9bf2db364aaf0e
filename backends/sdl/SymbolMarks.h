#pragma once
// The colour symbols drawn over marked balls (a first material with "_Symbol" set): one
// camera-facing quad per ball just in front of its surface, all drawn in one instanced call.

#include <string>
#include <vector>

#include "backends/sdl/Gpu.h"
#include "backends/sdl/RenderMath.h"
#include "engine/math/Math.h"

namespace prismroll::sdl {

class SymbolMarks {
 public:
  SymbolMarks() = default;
  ~SymbolMarks();
  SymbolMarks(const SymbolMarks&) = delete;
  SymbolMarks& operator=(const SymbolMarks&) = delete;

  bool Init(std::string* error);
  void Clear() { data_.clear(); }
  // A ball of the given world radius at centre, seen from the camera at eye.
  void Add(engine::Vector3 centre, float radius, int symbol, engine::Vector3 eye);
  // Blends the marks over the frame, tested against its depth.
  void Draw(const Mat4& viewProj, engine::Vector3 right, engine::Vector3 up, engine::Vector3 eye);
  int count() const { return static_cast<int>(data_.size() / 8); }

 private:
  Program program_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  std::vector<float> data_;
};

}  // namespace prismroll::sdl
