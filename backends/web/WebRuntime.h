#pragma once
// The game on a web page: a WebGL 2 context on the page's canvas for the window's renderer, the
// canvas's touches (every finger), mouse and wheel and the page's keys fed to the engine, OpenAL
// audio following the scenes, and the frame loop on the browser's animation frames. The page
// going out of sight or losing focus pauses the game as the window's focus does; coming back
// resumes it. Leaving the page sends the quit hooks. When the browser takes the WebGL context
// away (a phone reclaiming its GPU, a tab long in the background) the game stands still until
// the context is back; then the renderer is built again (programs, buffers, images) and the game
// goes on from the same moment.

#include <memory>
#include <string>

#include "backends/sdl/AppFocus.h"
#include "backends/sdl/AudioDevice.h"
#include "backends/sdl/Renderer.h"
#include "backends/sdl/TouchTracker.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenWheelEvent;

namespace prismroll::web {

// How the frames of a visit have gone, for the page (and its test) to read.
struct FrameFigures {
  int frames = 0;
  double firstFrameMs = 0;  // from the start of the page to the first frame drawn
  double workMs = 0;        // time spent inside the frames (game and drawing), all frames
  int contexts = 1;         // WebGL contexts drawn with: 1, and one more for each restored
};

// The drawing buffer follows the canvas at the screen's pixel density up to this ratio: phones
// go up to 3 (a 390-point-wide screen of 1170 pixels), the most an eye tells apart at a hand's
// length; the few denser screens would cost the fill rate of a larger picture nobody sees.
inline constexpr double kMaxPixelRatio = 3.0;

class WebRuntime {
 public:
  WebRuntime() = default;
  ~WebRuntime();
  WebRuntime(const WebRuntime&) = delete;
  WebRuntime& operator=(const WebRuntime&) = delete;

  // Opens the context on the canvas (a CSS selector) and the renderer, and the audio with the
  // player's first touch, click or key; hooks into the page's events and the frame loop. A failure
  // fills error.
  bool Open(const char* canvas, bool audio, std::string* error);
  // Hands the frames to the browser's animation frames; returns at once.
  void Run();

  const FrameFigures& figures() const { return figures_; }

  // Shows a problem that stops the game over the page.
  static void ShowError(const std::string& message);

  // The page's events, as Emscripten reports them; true when the page must not act on them.
  bool OnMouse(int type, const EmscriptenMouseEvent& e);
  bool OnTouch(int type, const EmscriptenTouchEvent& e);
  bool OnKey(int type, const EmscriptenKeyboardEvent& e);
  bool OnWheel(const EmscriptenWheelEvent& e);
  void Focus(bool focused);
  void ContextLost();
  void ContextRestored();
  void Quit();
  bool Frame(double now);

 private:
  bool OpenRenderer(std::string* error);
  void UpdateSize();
  void PumpTouches();
  void OpenAudioOnFirstGesture();

  std::string canvas_;
  int context_ = 0;
  std::unique_ptr<sdl::Renderer> renderer_;
  sdl::AudioDevice audio_;
  sdl::TouchTracker touches_;
  sdl::AppFocus focus_;
  long primaryFinger_ = -1;
  double cssW_ = 0, cssH_ = 0;
  int drawableW_ = 0, drawableH_ = 0;
  double last_ = -1;
  bool quitSent_ = false;
  bool contextLost_ = false;
  bool audioWanted_ = false;
  FrameFigures figures_;
};

}  // namespace prismroll::web
