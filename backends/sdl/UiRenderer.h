#pragma once
// Draws the interface quads over the finished world image, with straight colours blended
// over it and scroll views clipped by scissor boxes.

#include <array>
#include <string>

#include "backends/sdl/FontAtlas.h"
#include "backends/sdl/Gpu.h"
#include "backends/sdl/UiBuilder.h"

namespace prismroll::sdl {

// True for a quad that hides everything drawn before it on a screen of this size: an opaque
// plain rectangle, upright, from the screen's corner to its far one or past it.
bool CoversScreen(const UiQuad& q, int width, int height);

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // A missing font is not an error: fontMessage then says why text is not shown.
  bool Init(std::string* error, std::string* fontMessage);
  // Builds the widgets of the drawn scenes into quads for a screen of this size.
  void Build(int width, int height);
  // True when the built quads include an opaque plain rectangle over the whole screen (a
  // scene's cover while it is black): nothing drawn before it can be seen.
  bool covered() const { return cover_ > 0; }
  // Draws the built quads into the bound target, from the last cover on.
  void Draw(int width, int height);
  // Compiles one interface program no frame has drawn with yet; false when all are made.
  bool PrepareNext() { return programs_.PrepareNext(); }
  const UiBuilder& builder() const { return builder_; }

 private:
  std::string fragment_;      // the interface shader with the game's pictures; before programs_
  ProgramVariants programs_;  // by UiProgram, made when a frame first draws with one
  FontAtlas font_;
  UiBuilder builder_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  size_t cover_ = 0;  // 0 without a cover, else the last cover's index + 1
};

}  // namespace prismroll::sdl
