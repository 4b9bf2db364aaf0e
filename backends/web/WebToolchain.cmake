# The browser build's settings, included by the top-level CMakeLists.txt under emcmake. The
# Emscripten that Debian ships has no downloadable ports: the game links against Emscripten's
# built-in WebGL 2, HTML5 event and OpenAL libraries, and takes header-only libraries (JSON,
# stb_truetype) from the host's /usr/include through a folder that holds only them, so the
# host's C library headers never mix with Emscripten's.
set(PRISMROLL_WINDOW OFF CACHE BOOL "" FORCE)
set(PRISMROLL_BENCH OFF CACHE BOOL "" FORCE)

set(web_host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_host_include})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "the browser build needs /usr/include/${dir} (scripts/setup installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_host_include}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_host_include})
add_library(stb_headers INTERFACE)
target_include_directories(stb_headers SYSTEM INTERFACE ${web_host_include}/stb)

# Content loaders report bad files by exceptions, which Emscripten leaves uncaught by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Headers its libc++ lacks or keeps elsewhere (compat/).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/backends/web/compat)

# Emscripten's JavaScript optimiser needs Debian's node modules (acorn), which a Node.js from
# elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# EM_ASM and EM_JS bodies are JavaScript, where $0 is an argument's name; the coroutines come
# from std::experimental (compat/coroutine).
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
