/*
 * Defines one function pointer per table row, all null until Load fills them, so Load has to
 * succeed before other code calls through them.
 */
#include "backends/sdl/GlApi.h"

#include <SDL.h>

namespace gl {

#define PRISMROLL_GL_DEFINE(type, name) type name = nullptr;
PRISMROLL_GL_FUNCTIONS(PRISMROLL_GL_DEFINE)
PRISMROLL_GL_OPTIONAL_FUNCTIONS(PRISMROLL_GL_DEFINE)
#undef PRISMROLL_GL_DEFINE

bool Load(const char** missing) {
// Stops at the first required name SDL can't resolve, leaving later rows and the optional ones as
// they were.
#define PRISMROLL_GL_LOAD(type, name)                               \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                      \
    if (missing) *missing = "gl" #name;                             \
    return false;                                                   \
  }
  PRISMROLL_GL_FUNCTIONS(PRISMROLL_GL_LOAD)
#undef PRISMROLL_GL_LOAD
#define PRISMROLL_GL_LOAD_OPTIONAL(type, name) \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));
  PRISMROLL_GL_OPTIONAL_FUNCTIONS(PRISMROLL_GL_LOAD_OPTIONAL)
#undef PRISMROLL_GL_LOAD_OPTIONAL
  return true;
}

}  // namespace gl
