// In the browser the entry points are WebGL 2's, linked in by Emscripten: nothing to look up.

#include "backends/sdl/GlApi.h"

namespace gl {

#define PRISMROLL_GL_DEFINE(type, name) type name = nullptr;
PRISMROLL_GL_FUNCTIONS(PRISMROLL_GL_DEFINE)
PRISMROLL_GL_OPTIONAL_FUNCTIONS(PRISMROLL_GL_DEFINE)  // WebGL keeps no program binaries: null
#undef PRISMROLL_GL_DEFINE

bool Load(const char**) {
#define PRISMROLL_GL_LOAD(type, name) name = ::gl##name;
  PRISMROLL_GL_FUNCTIONS(PRISMROLL_GL_LOAD)
#undef PRISMROLL_GL_LOAD
  return true;
}

}  // namespace gl
