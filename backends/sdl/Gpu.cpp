/*
 * Turns shader text into linked programs and manages textures and framebuffers. A build puts the
 * dialect header and the variant's defines before both stages, tries the program cache, and
 * compiles only when that yields nothing. ProgramVariants adds building on demand and remembers
 * failures, so a rejected variant isn't compiled again by Get. The dialect is shared by the whole
 * file and must be set before the first build.
 */
#include "backends/sdl/Gpu.h"

#include <cstdio>
#include <string>

#include "backends/sdl/ProgramCache.h"
#include "engine/platform/AppIdentity.h"

namespace prismroll::sdl {
namespace {

// Read at each build; changing it leaves programs already linked as they are.
bool gles = false;

// GLSL wants #version before anything else, so this precedes the defines. ES fragment shaders have
// no default float precision, hence the extra lines there.
std::string Header() {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
              : "#version 330 core\n";
}

// Returns 0 on failure with the shader already deleted, so the caller only cleans up what it made
// earlier.
GLuint Compile(GLenum stage, const std::string& text, std::string* error) {
  const char* src = text.c_str();
  const GLuint shader = gl::CreateShader(stage);
  gl::ShaderSource(shader, 1, &src, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = log;
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Compiles and links; 0 with the driver's log in error on failure.
GLuint CompileAndLink(std::string_view name, const std::string& vertex, const std::string& fragment,
                      bool keepBinary, std::string* error) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, &log);
  if (!vs) {
    if (error) *error = std::string(name) + " (vertex): " + log;
    return 0;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, &log);
  if (!fs) {
    gl::DeleteShader(vs);
    if (error) *error = std::string(name) + " (fragment): " + log;
    return 0;
  }
  const GLuint program = gl::CreateProgram();
  // The hint only takes effect at the next link, so it has to come before LinkProgram.
  if (keepBinary && gl::ProgramParameteri)
    gl::ProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  gl::LinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buf[2048] = {};
    gl::GetProgramInfoLog(program, sizeof buf, nullptr, buf);
    if (error) *error = std::string(name) + " (link): " + buf;
    gl::DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace

void SetShaderDialect(bool isGles) {
  gles = isGles;
}
bool shaderDialectIsGles() {
  return gles;
}

Program::~Program() {
  if (id_) gl::DeleteProgram(id_);
}

bool Program::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                    std::string* error, std::string_view defines) {
  const std::string head = Header() + std::string(defines);
  const std::string vertexText = head + std::string(vertex);
  const std::string fragmentText = head + std::string(fragment);
  ProgramCache* cache = programCache();
  const bool cached = cache && cache->on();
  // The zero byte marks where the vertex text ends, so moving text from one stage to the other
  // gives a different key.
  const std::string sources = cached ? vertexText + '\0' + fragmentText : std::string();
  // A result of 0 means nothing usable was cached, and the build falls through to compiling.
  GLuint program = cached ? cache->Load(name, head, sources) : 0;
  if (!program) {
    program = CompileAndLink(name, vertexText, fragmentText, cached, error);
    if (!program) return false;
    if (cached) cache->Store(name, head, sources, program);
  }
  // The old program is dropped only once its replacement exists, so a failed rebuild leaves the
  // previous one working.
  if (id_) gl::DeleteProgram(id_);
  id_ = program;
  return true;
}

// Unlike Get, this tries again even if the variant failed before.
bool ProgramVariants::Prepare(size_t i, std::string* error) {
  if (built(i)) return true;
  if (programs_[i].Build(name_, vertex_, fragment_, error, defines_[i])) return true;
  failed_[i] = true;
  return false;
}

// Returns true even when the variant it tried was rejected; Get has marked that one failed, so the
// next call moves on and repeated calls come to an end.
bool ProgramVariants::PrepareNext() {
  for (size_t i = 0; i < programs_.size(); ++i) {
    if (built(i) || failed_[i]) continue;
    Get(i);
    return true;
  }
  return false;
}

const Program* ProgramVariants::Get(size_t i) {
  if (built(i)) return &programs_[i];
  if (failed_[i]) return nullptr;
  std::string error;
  if (Prepare(i, &error)) return &programs_[i];
  std::fprintf(stderr, "%s: %s\n", engine::Identity().name.c_str(), error.c_str());
  return nullptr;
}

Texture::~Texture() {
  if (id_) gl::DeleteTextures(1, &id_);
}

void Texture::Allocate(int width, int height, GLenum internalFormat, GLenum format, GLenum type,
                       const void* pixels) {
  // The texture name is kept across calls, so reallocating at a new size leaves framebuffers and
  // callers holding the same id.
  if (!id_) gl::GenTextures(1, &id_);
  width_ = width;
  height_ = height;
  gl::BindTexture(GL_TEXTURE_2D, id_);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are read as tightly packed. With GL's default of 4, a row of three RGB byte pixels would
  // be taken as 12 bytes instead of 9.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 type, pixels);
}

void Texture::Bind(int unit) const {
  gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  gl::BindTexture(GL_TEXTURE_2D, id_);
}

RenderTarget::~RenderTarget() {
  Release();
}

// Leaves the colour texture alone; Create reuses it and its own destructor frees it. Zeroing the
// ids makes a second call harmless.
void RenderTarget::Release() {
  if (depth_) gl::DeleteRenderbuffers(1, &depth_);
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  depth_ = fbo_ = 0;
}

bool RenderTarget::Create(int width, int height, GLenum internalFormat, GLenum format, GLenum type,
                          bool withDepth) {
  Release();
  // Sizes of zero or less become 1, since an attachment without area would make the framebuffer
  // incomplete.
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  color_.Allocate(width, height, internalFormat, format, type);
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
  if (withDepth) {
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves framebuffer 0 bound, so callers must Bind a target again before drawing into it.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

void RenderTarget::Bind() const {
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The viewport isn't tied to the framebuffer in GL, so it is set to the target's size on each
  // bind.
  gl::Viewport(0, 0, width(), height());
}

}  // namespace prismroll::sdl
