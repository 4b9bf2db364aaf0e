#pragma once
// Where the window app can be run in a test: under xvfb-run when it is there, else on the
// display of the session; neither is a reason to skip.

#include <cstdlib>
#include <string>

inline bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The text to put before the app's command line; false (with a reason) when no display can be
// had. Mesa's software renderer draws, with no sound device.
inline bool WindowCommandPrefix(std::string& prefix, std::string& why) {
  prefix.clear();
  if (HaveTool("xvfb-run")) {
    prefix = "xvfb-run -a -s '-screen 0 1280x2048x24' ";
  } else if (!std::getenv("DISPLAY")) {
    why = "neither xvfb-run nor a display";
    return false;
  }
  prefix +=
      "env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy ";
  return true;
}
