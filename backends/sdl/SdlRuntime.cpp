/*
 * Runs the engine in an SDL window with an OpenGL context: it opens both, turns window, key, mouse
 * and touch events into engine input, paces the frames and saves screenshots. Open builds the
 * parts in order of need and gives FrameLoop two callbacks, PumpEvents for input and Draw for the
 * picture. Run then calls Step until quit_ is set, and Step runs one engine frame and swaps the
 * buffers. The window and drawable sizes kept by UpdateSize are shared by drawing, pointer mapping
 * and Capture. Close takes everything down again, and the destructor calls it.
 */
#include "backends/sdl/SdlRuntime.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "backends/sdl/GlApi.h"
#include "backends/sdl/Png.h"
#include "backends/sdl/ProgramCache.h"
#include "engine/input/Input.h"
#include "engine/media/Media.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace prismroll::sdl {
namespace {

using engine::KeyCode;

// Scancodes name places on the keyboard, not letters, so W, A, S and D keep their shape on other
// layouts: on a French keyboard W is the key marked Z.
KeyCode KeyFor(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_P:
      return KeyCode::P;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    default:
      return KeyCode::None;
  }
}

// The engine counts left, right, middle as 0, 1, 2, while SDL puts the middle button before the
// right; -1 means a button the engine does not take.
int ButtonFor(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Seconds from an arbitrary start, so only the difference between two calls means anything.
double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps in whole milliseconds until just before the deadline, then yields until it passes:
// frame times stay even without burning a core.
void SleepUntil(double deadline) {
  for (;;) {
    const double left = deadline - Now();
    if (left <= 0) return;
    // SDL_Delay may oversleep, hence the 1.5 ms held back: with 10 ms left it sleeps (10 - 1.5) =
    // 8.5, cut to 8 ms, and the last 2 ms or so are spent yielding.
    if (left > 0.002) {
      SDL_Delay(static_cast<Uint32>((left - 0.0015) * 1000.0));
    } else {
      SDL_Delay(0);
    }
  }
}

}  // namespace

SdlRuntime::SdlRuntime() = default;
SdlRuntime::~SdlRuntime() {
  Close();
}

// Each step relies on the one before it. A failure returns at once and leaves what was already
// made for Close, which checks each handle before releasing it.
bool SdlRuntime::Open(const WindowOptions& options, std::string* error) {
  options_ = options;
  if (!StartVideo(error) || !OpenWindow(options, error) || !MakeContext(options, error))
    return false;
  PaceFrames(options);
  // Linked programs are kept between runs where the driver can hand them out.
  programCache_ = std::make_unique<ProgramCache>(ProgramCache::DefaultDirectory());
  SetProgramCache(programCache_.get());
  renderer_ = std::make_unique<Renderer>();
  std::string fontMessage;
  if (!renderer_->Init(error, &fontMessage)) return false;
  if (!fontMessage.empty())
    std::fprintf(stderr, "%s: %s\n", engine::Identity().name.c_str(), fontMessage.c_str());

  if (options.audio) {
    std::string message;
    // Sound is optional: a device that will not open is reported and the game carries on.
    if (!audio_.Open(nullptr, &message))
      std::fprintf(stderr, "%s: %s\n", engine::Identity().name.c_str(), message.c_str());
  }

  // Names the file for Step's timings; if it cannot be opened frameLog_ stays null and nothing is
  // logged.
  if (const char* log = std::getenv("PRISMROLL_FRAME_LOG"); log && *log)
    frameLog_ = std::fopen(log, "w");
  UpdateSize();
  // Both callbacks hold this, so Close has to clear them before the object goes.
  engine::FrameLoop::feedInput = [this] { PumpEvents(); };
  engine::FrameLoop::draw = [this] { Draw(); };
  engine::FrameLoop::AddService(&engine::MediaClock::instance());
  return true;
}

bool SdlRuntime::StartVideo(std::string* error) {
  // Touches drive the pointer here, once; SDL must not add mouse events of its own for them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error)
      *error = std::string("could not start the window system (") + SDL_GetError() +
               "). A display is needed; on a machine without one, run under xvfb-run.";
    return false;
  }
  // Tells Close that SDL_Quit is owed.
  sdlStarted_ = true;
  return true;
}

bool SdlRuntime::OpenWindow(const WindowOptions& options, std::string* error) {
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the world is drawn off screen with its own depth
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  int w = std::max(options.width, 16), h = std::max(options.height, 16);
  if (!options.exactSize) {
    // Portrait 9:16 that fits the display with room for the title bar.
    SDL_Rect usable;
    // The height is held to nine tenths of the usable display and the width follows from it: 1600
    // asked for on 1000 usable gives 900, and 900 * 9 / 16 = 506. The requested width is then
    // dropped.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
      h = usable.h * 9 / 10;
      w = h * 9 / 16;
    }
  }
  // With high DPI allowed the drawable can have more pixels than the window has units, which is
  // why UpdateSize keeps both sizes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const std::string& title = options.title.empty() ? engine::Identity().title : options.title;
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    if (error) *error = std::string("could not open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  return true;
}

bool SdlRuntime::MakeContext(const WindowOptions& options, std::string* error) {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error)
      *error = std::string("could not create an OpenGL ") + (options.gles ? "ES 3.0" : "3.3") +
               " context: " + SDL_GetError();
    return false;
  }
  const char* missing = "";
  // Entry points can only be looked up with a context current, and no gl:: call may come before
  // this one.
  if (!gl::Load(&missing)) {
    if (error) *error = std::string("the OpenGL driver lacks ") + missing;
    return false;
  }
  // Must match the context just made, and be set before the renderer builds its shaders.
  SetShaderDialect(options.gles);
  return true;
}

// Lets the display pace us when it runs at the target rate; otherwise we pace ourselves.
void SdlRuntime::PaceFrames(const WindowOptions& options) {
  SDL_DisplayMode mode;
  const int fps = engine::Time::targetFrameRate;
  // One hertz of slack lets a display that reports 59 count as 60; at 144 against a target of 60
  // the swap interval is 0 and the sleep in Run does the pacing.
  const bool matching = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 &&
                        std::abs(mode.refresh_rate - fps) <= 1;
  SDL_GL_SetSwapInterval(options.vsync && matching ? 1 : 0);
}

void SdlRuntime::ShowError(const std::string& message) {
  // The message box waits for a click, which no one could give a hidden window.
  if (!window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, SDL_GetWindowTitle(window_), message.c_str(),
                           window_);
}

// Handles are cleared as they are released, so a second call, such as the destructor's after an
// explicit Close, does not release them twice.
void SdlRuntime::Close() {
  if (engine::FrameLoop::draw) {
    engine::FrameLoop::feedInput = nullptr;
    engine::FrameLoop::draw = nullptr;
  }
  engine::FrameLoop::RemoveService(&engine::MediaClock::instance());
  audio_.Close();
  if (frameLog_) std::fclose(frameLog_);
  frameLog_ = nullptr;
  // These own GL objects, so they go while the context still exists; the program cache is unset
  // before it is freed.
  offscreen_.reset();
  renderer_.reset();
  SetProgramCache(nullptr);
  programCache_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

const char* SdlRuntime::rendererName() const {
  const GLubyte* s = context_ ? gl::GetString(GL_RENDERER) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "none";
}

void SdlRuntime::UpdateSize() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  // The engine's screen is measured in drawable pixels, the same units the pointer and touches are
  // converted to.
  engine::Screen::width = drawableW_;
  engine::Screen::height = drawableH_;
}

void SdlRuntime::Focus(bool focused) {
  if (options_.hidden) return;  // an off-screen window never has the player's attention
  if (!options_.followFocus) return;
  if (!focused && focus_.Lost(touches_)) {
    // The finger's lift may never be reported while the window is away, and a stale id here would
    // keep later fingers from becoming the pointer.
    primaryFinger_ = -1;
    audio_.Suspend(true);
  } else if (focused && focus_.Gained()) {
    audio_.Suspend(false);
  }
}

void SdlRuntime::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Focus(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Focus(true);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      HandleMouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      break;
    default:
      break;
  }
}

void SdlRuntime::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      Focus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      Focus(true);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateSize();
      break;
    default:
      break;
  }
}

void SdlRuntime::HandleKey(const SDL_Event& e) {
  // Held keys send repeats, which would look like fresh presses.
  if (e.key.repeat) return;
  const KeyCode k = KeyFor(e.key.keysym.scancode);
  if (k != KeyCode::None) engine::Input::SetKey(k, e.type == SDL_KEYDOWN);
  if (k == KeyCode::Escape && e.type == SDL_KEYDOWN) quit_ = true;
}

// The mouse is the pointer; the mouse events SDL makes up from touches are left to the fingers.
void SdlRuntime::HandleMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    engine::Input::SetPointerPosition(WindowToScreen(static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y), windowW_,
                                                     windowH_, drawableW_, drawableH_));
  } else if (e.type == SDL_MOUSEWHEEL) {
    // SDL marks a reversed scroll direction instead of undoing it; the sign change gives the
    // engine one direction in both cases.
    const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    engine::Input::AddScroll(
        {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
  } else {
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    // The position goes in before the button, so a press counts where it happened and not at the
    // last motion event.
    engine::Input::SetPointerPosition(WindowToScreen(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y), windowW_,
                                                     windowH_, drawableW_, drawableH_));
    const int b = ButtonFor(e.button.button);
    if (b >= 0) engine::Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
  }
}

void SdlRuntime::HandleFinger(const SDL_Event& e) {
  // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
  // size, unlike the mouse's window units.
  const engine::Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y, drawableW_, drawableH_);
  const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
  if (e.type == SDL_FINGERDOWN) touches_.Down(id, p);
  if (e.type == SDL_FINGERMOTION) touches_.Move(id, p);
  if (e.type == SDL_FINGERUP) touches_.Up(id, p);
  // The first finger down is also the pointer, so taps and drags work the same as a mouse.
  if (e.type == SDL_FINGERDOWN && primaryFinger_ < 0) {
    primaryFinger_ = id;
    engine::Input::SetPointerPosition(p);
    engine::Input::SetMouseButton(0, true);
  } else if (id == primaryFinger_) {
    engine::Input::SetPointerPosition(p);
    // Another finger still down does not take over. With fingers 1 and 2 down, lifting 1 releases
    // the pointer, and only a new touch claims it again.
    if (e.type == SDL_FINGERUP) {
      engine::Input::SetMouseButton(0, false);
      primaryFinger_ = -1;
    }
  }
}

void SdlRuntime::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  engine::Touch frame[engine::Input::kMaxTouches];
  // Flushed once the queue is empty, so the engine gets all the touch changes of this pump as one
  // set.
  const int n = touches_.Flush(frame, engine::Input::kMaxTouches);
  engine::Input::SetTouches(frame, n);
}

void SdlRuntime::Draw() {
  // Asked again at each draw, so the picture fits the window even if no size event has arrived.
  UpdateSize();
  renderer_->Render(0, drawableW_, drawableH_);
  audio_.Sync();
}

void SdlRuntime::Step(double seconds) {
  // The swap is inside the measured span, so the first logged number includes any wait for the
  // display; the other two are the audio sync's times.
  const double start = frameLog_ ? Now() : 0;
  engine::FrameLoop::Frame(seconds);
  SDL_GL_SwapWindow(window_);
  if (frameLog_)
    std::fprintf(frameLog_, "%.3f %.3f %.3f\n", (Now() - start) * 1000.0, audio_.lastSyncMs(),
                 audio_.lastSyncCpuMs());
}

// Shows a plain dark picture without running an engine frame, while still taking events so that
// the window keeps responding.
void SdlRuntime::ClearAndSwap() {
  PumpEvents();
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, drawableW_, drawableH_);
  gl::ClearColor(0.02f, 0.02f, 0.06f, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
}

void SdlRuntime::Quit() {
  quit_ = true;
  if (quitSent_) return;
  // Set before the call, so ApplicationQuit goes out once even if it leads back here or Run ends
  // after an earlier Quit.
  quitSent_ = true;
  engine::FrameLoop::ApplicationQuit();
}

void SdlRuntime::Run(int maxFrames) {
  const int fps = std::max(engine::Time::targetFrameRate, 0);
  double last = Now();
  double deadline = last;
  // No frame has been timed yet, so the first step is the target's own length, or a sixtieth of a
  // second when there is no target.
  double step = fps > 0 ? 1.0 / fps : 1.0 / 60.0;
  int frames = 0;
  while (!quit_) {
    if (focus_.away()) {
      // Frozen while away: wait for events, then start timing afresh.
      SDL_WaitEventTimeout(nullptr, 100);
      // The wait was given no event to fill, so what woke it is still in the queue and is handled
      // here; this is also how the return of focus is noticed.
      PumpEvents();
      last = deadline = Now();
      continue;
    }
    // A long hitch (a dragged window, a debugger) must not throw the ball down the road.
    Step(std::clamp(step, 0.0, 0.1));
    // A maxFrames of 0 or less means no limit.
    if (maxFrames > 0 && ++frames >= maxFrames) break;
    // Read afresh each frame, so the game can change its rate while running.
    const int target = engine::Time::targetFrameRate;
    if (target > 0) {
      // The deadline moves by whole periods and not from the present moment, so a frame that wakes
      // a little late does not push back all those after it.
      deadline += 1.0 / target;
      // More than a tenth of a second behind, the debt is dropped; otherwise a half-second stall
      // at 60 would be followed by some 30 frames run without a pause.
      if (deadline < Now() - 0.1) deadline = Now();
      SleepUntil(deadline);
    }
    const double now = Now();
    step = now - last;
    last = now;
  }
  Quit();
}

bool SdlRuntime::Capture(const std::string& path, std::string* error) {
  const int w = drawableW_, h = drawableH_;
  // The image is kept for the next capture and made anew only when the drawable size has changed.
  if (!offscreen_ || offscreen_->width() != w || offscreen_->height() != h) {
    offscreen_ = std::make_unique<RenderTarget>();
    if (!offscreen_->Create(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false)) {
      if (error) *error = "could not make an image to draw the screenshot into";
      return false;
    }
  }
  // Draws the scene as it stands, without an engine frame, so taking a screenshot does not step
  // the game.
  renderer_->Render(offscreen_->framebuffer(), w, h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  gl::BindFramebuffer(GL_FRAMEBUFFER, offscreen_->framebuffer());
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // OpenGL reads bottom row first; PNG wants the top row first. Turned over in place, so a
  // large screenshot does not hold the picture twice.
  const size_t row = static_cast<size_t>(w) * 4;
  // Swapping stops at the middle: with 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays where
  // it is.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(&pixels[static_cast<size_t>(y) * row],
                     &pixels[static_cast<size_t>(y) * row] + row,
                     &pixels[static_cast<size_t>(h - 1 - y) * row]);
  // Whatever alpha the drawing left behind would make parts of the saved picture see-through, so
  // every fourth byte is set to opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return WritePng(path, w, h, pixels, error);
}

}  // namespace prismroll::sdl
