#pragma once
// Small owners of OpenGL objects: shader programs, textures and render targets. Each frees its
// object when destroyed; all need a current context.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/GlApi.h"

namespace prismroll::sdl {

// Which shading language the context speaks; the renderer's shaders are written in the part
// that GLSL 3.30 and GLSL ES 3.00 share, and get the matching first line.
void SetShaderDialect(bool gles);
bool shaderDialectIsGles();

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; on failure returns false and fills error with the driver's log.
  // defines ("#define X 1\n" lines) pick a variant: software renderers run both sides of
  // every branch, so choices that hold for a whole draw are made when compiling instead.
  bool Build(std::string_view name, std::string_view vertex, std::string_view fragment,
             std::string* error, std::string_view defines = {});
  void Use() const { gl::UseProgram(id_); }
  GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

// The variants of one shader (by small index, each with its own defines), compiled the first
// time a frame asks for them: the first frame waits only for the programs it draws with, a
// software renderer keeps megabytes per linked program, and most variants (other glow levels,
// other backdrop clips) are never drawn in a session.
class ProgramVariants {
 public:
  // One program with no defines.
  ProgramVariants(std::string_view name, std::string_view vertex, std::string_view fragment)
      : ProgramVariants(name, vertex, fragment, std::array<std::string_view, 1>{""}) {}
  template <size_t N>
  ProgramVariants(std::string_view name, std::string_view vertex, std::string_view fragment,
                  const std::array<std::string_view, N>& defines)
      : name_(name),
        vertex_(vertex),
        fragment_(fragment),
        defines_(defines.begin(), defines.end()),
        programs_(N),
        failed_(N, false) {}

  // Compiles variant i now, so a start-up can report a shader the driver rejects.
  bool Prepare(size_t i, std::string* error);
  // Variant i, compiled on first use; null (after one message on stderr) when the driver
  // rejects it.
  const Program* Get(size_t i);
  bool built(size_t i) const { return programs_[i].id() != 0; }
  // Compiles the first variant not made or tried yet, for the frames after the first to make
  // ahead what later ones will draw with; false when none was left.
  bool PrepareNext();

 private:
  std::string_view name_, vertex_, fragment_;
  std::vector<std::string_view> defines_;
  std::vector<Program> programs_;
  std::vector<bool> failed_;
};

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Allocates width x height of the given internal format with linear filtering and clamped
  // edges; pixels may be null.
  void Allocate(int width, int height, GLenum internalFormat, GLenum format, GLenum type,
                const void* pixels = nullptr);
  void Bind(int unit) const;
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

// A colour texture with an optional depth buffer to draw into.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // False when the driver cannot draw into this format.
  bool Create(int width, int height, GLenum internalFormat, GLenum format, GLenum type,
              bool withDepth);
  void Release();
  void Bind() const;
  const Texture& color() const { return color_; }
  GLuint framebuffer() const { return fbo_; }
  int width() const { return color_.width(); }
  int height() const { return color_.height(); }

 private:
  GLuint fbo_ = 0;
  GLuint depth_ = 0;
  Texture color_;
};

}  // namespace prismroll::sdl
