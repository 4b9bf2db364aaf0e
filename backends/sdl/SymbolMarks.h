#pragma once
// The colour symbols drawn over marked meshes (a first material with "_Symbol" set): on a ball,
// a quad facing the camera just in front of its surface; on a box (a switcher's pad), a quad
// lying on its top face. All are drawn in one instanced call.

#include <string>
#include <vector>

#include "backends/sdl/Gpu.h"
#include "backends/sdl/RenderMath.h"
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace prismroll::sdl {

class SymbolMarks {
 public:
  SymbolMarks();
  ~SymbolMarks();
  SymbolMarks(const SymbolMarks&) = delete;
  SymbolMarks& operator=(const SymbolMarks&) = delete;

  bool Init(std::string* error);
  void Clear() { data_.clear(); }
  // A unit-diameter sphere with this pose, seen from the camera.
  void AddOnBall(const engine::Transform::Pose& pose, int symbol, engine::Vector3 eye,
                 engine::Vector3 right, engine::Vector3 up);
  // A unit box with this pose: the mark lies on its top face.
  void AddOnBox(const engine::Transform::Pose& pose, int symbol);
  // Blends the marks over the frame, tested against its depth.
  void Draw(const Mat4& viewProj, engine::Vector3 eye);
  int count() const { return static_cast<int>(data_.size() / kFloats); }

 private:
  static constexpr size_t kFloats = 12;
  void Push(engine::Vector3 centre, int symbol, engine::Vector3 across, engine::Vector3 up);

  ProgramVariants program_;  // made when a mark is first drawn (colour-blind play only)
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  std::vector<float> data_;
};

}  // namespace prismroll::sdl
