#pragma once
// Draws the interface quads over the finished world image, with straight colours blended
// over it and scroll views clipped by scissor boxes.

#include <array>
#include <string>

#include "backends/sdl/FontAtlas.h"
#include "backends/sdl/Gpu.h"
#include "backends/sdl/UiBuilder.h"

namespace prismroll::sdl {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // A missing font is not an error: fontMessage then says why text is not shown.
  bool Init(std::string* error, std::string* fontMessage);
  // Builds and draws the widgets of the drawn scenes into the bound target.
  void Draw(int width, int height);
  const UiBuilder& builder() const { return builder_; }

 private:
  std::string fragment_;             // the interface shader with the game's pictures
  std::array<Program, 3> programs_;  // by UiProgram
  FontAtlas font_;
  UiBuilder builder_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
};

}  // namespace prismroll::sdl
