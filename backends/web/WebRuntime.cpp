#include "backends/web/WebRuntime.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "backends/sdl/GlApi.h"
#include "backends/sdl/Gpu.h"
#include "engine/input/Input.h"
#include "engine/media/Media.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/Screen.h"
#include "engine/time/FrameLoop.h"

namespace prismroll::web {
namespace {

using engine::KeyCode;

// The page's key codes (KeyboardEvent.code) the game answers to.
KeyCode KeyFor(const char* code) {
  // These codes name physical keys, so the A, D, W and S positions stay put on other keyboard
  // layouts.
  static constexpr struct {
    const char* code;
    KeyCode key;
  } kKeys[] = {{"ArrowLeft", KeyCode::LeftArrow},
               {"ArrowRight", KeyCode::RightArrow},
               {"ArrowUp", KeyCode::UpArrow},
               {"ArrowDown", KeyCode::DownArrow},
               {"KeyA", KeyCode::A},
               {"KeyD", KeyCode::D},
               {"KeyW", KeyCode::W},
               {"KeyS", KeyCode::S},
               {"KeyP", KeyCode::P},
               {"Space", KeyCode::Space},
               {"Escape", KeyCode::Escape},
               {"Enter", KeyCode::Return},
               {"NumpadEnter", KeyCode::Return}};
  for (const auto& k : kKeys)
    if (std::strcmp(code, k.code) == 0) return k.key;
  // None makes OnKey leave the key to the page.
  return KeyCode::None;
}

// The pointer is the one Open and Run registered, so the runtime must stay alive at the same
// address while callbacks can arrive.
WebRuntime& Of(void* user) {
  return *static_cast<WebRuntime*>(user);
}

EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
  return Of(user).OnMouse(type, *e);
}
EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
  return Of(user).OnTouch(type, *e);
}
EM_BOOL Key(int type, const EmscriptenKeyboardEvent* e, void* user) {
  return Of(user).OnKey(type, *e);
}
EM_BOOL Wheel(int, const EmscriptenWheelEvent* e, void* user) {
  return Of(user).OnWheel(*e);
}
EM_BOOL FocusChange(int type, const EmscriptenFocusEvent*, void* user) {
  Of(user).Focus(type == EMSCRIPTEN_EVENT_FOCUS);
  return false;
}
EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  Of(user).Focus(!e->hidden);
  return false;
}
EM_BOOL ContextChange(int type, const void*, void* user) {
  if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST)
    Of(user).ContextLost();
  else
    Of(user).ContextRestored();
  return true;  // a lost context may only come back when the page says it wants it back
}
const char* Leaving(int, const void*, void* user) {
  Of(user).Quit();
  return nullptr;  // no "leave this page?" question
}
EM_BOOL AnimationFrame(double now, void* user) {
  return Of(user).Frame(now);
}

}  // namespace

// The hooks capture this, so they go first; a set draw hook is the sign that Open reached its end.
// The renderer goes before the context, because its GL objects can only be deleted while the
// context exists.
WebRuntime::~WebRuntime() {
  if (engine::FrameLoop::draw) {
    engine::FrameLoop::feedInput = nullptr;
    engine::FrameLoop::draw = nullptr;
  }
  engine::FrameLoop::RemoveService(&engine::MediaClock::instance());
  audio_.Close();
  renderer_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebRuntime::Open(const char* canvas, bool audio, std::string* error) {
  canvas_ = canvas;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // index.html made this context already, with these settings, to tell a browser without
  // WebGL 2 so: change both together.
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = false;  // the world is drawn off screen with its own depth
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.premultipliedAlpha = false;
  // Only the extensions the renderer asks for (OpenRenderer): turning on every one the browser
  // offers costs a start a fifth of its time.
  attributes.enableExtensionsByDefault = false;
  context_ = emscripten_webgl_create_context(canvas, &attributes);
  if (context_ <= 0) {
    if (error) *error = "this browser offers no WebGL 2, which the game needs to draw";
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  const char* missing = "";
  if (!gl::Load(&missing)) {
    if (error) *error = std::string("WebGL 2 lacks ") + missing;
    return false;
  }
  sdl::SetShaderDialect(true);
  if (!OpenRenderer(error)) return false;
  // The audio opens with the player's first touch, click or key: the browser keeps the page
  // silent until then anyway, and making the sounds takes a moment the first frames are
  // better without.
  audioWanted_ = audio;

  const char* c = canvas_.c_str();
  emscripten_set_mousedown_callback(c, this, true, Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Mouse);
  emscripten_set_mousemove_callback(c, this, true, Mouse);
  emscripten_set_touchstart_callback(c, this, true, Touch);
  emscripten_set_touchmove_callback(c, this, true, Touch);
  emscripten_set_touchend_callback(c, this, true, Touch);
  emscripten_set_touchcancel_callback(c, this, true, Touch);
  emscripten_set_wheel_callback(c, this, true, Wheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, Key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, FocusChange);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, FocusChange);
  emscripten_set_visibilitychange_callback(this, true, Visibility);
  emscripten_set_beforeunload_callback(this, Leaving);
  emscripten_set_webglcontextlost_callback(c, this, true, ContextChange);
  emscripten_set_webglcontextrestored_callback(c, this, true, ContextChange);

  UpdateSize();
  engine::FrameLoop::feedInput = [this] { PumpTouches(); };
  engine::FrameLoop::draw = [this] {
    UpdateSize();
    renderer_->Render(0, drawableW_, drawableH_);
    audio_.Sync();
  };
  engine::FrameLoop::AddService(&engine::MediaClock::instance());
  return true;
}

// The renderer on the current context, with everything it keeps on the GPU made afresh.
bool WebRuntime::OpenRenderer(std::string* error) {
  // The world's high-range image needs float colour targets; without them it falls back.
  emscripten_webgl_enable_extension(context_, "EXT_color_buffer_float");
  renderer_ = std::make_unique<sdl::Renderer>();
  std::string fontMessage;
  if (!renderer_->Init(error, &fontMessage)) return false;
  if (!fontMessage.empty())
    std::fprintf(stderr, "%s: %s\n", engine::Identity().name.c_str(), fontMessage.c_str());
  return true;
}

void WebRuntime::ContextLost() {
  contextLost_ = true;
  last_ = -1;
  // Its names belong to the lost context, where every call does nothing: dropping it now
  // leaves nothing behind for the restored one.
  renderer_.reset();
}

void WebRuntime::ContextRestored() {
  emscripten_webgl_make_context_current(context_);
  std::string error;
  if (!OpenRenderer(&error)) {
    ShowError(error);  // and no frames without a renderer: the context stays lost to the game
    renderer_.reset();
    return;
  }
  contextLost_ = false;
  ++figures_.contexts;
}

void WebRuntime::UpdateSize() {
  // The canvas's drawing buffer follows its size on the page at the screen's pixel density.
  emscripten_get_element_css_size(canvas_.c_str(), &cssW_, &cssH_);
  const double dpr = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  const int w = std::max(16, static_cast<int>(std::lround(cssW_ * dpr)));
  const int h = std::max(16, static_cast<int>(std::lround(cssH_ * dpr)));
  if (w != drawableW_ || h != drawableH_) {
    emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    drawableW_ = w;
    drawableH_ = h;
  }
  engine::Screen::width = drawableW_;
  engine::Screen::height = drawableH_;
}

bool WebRuntime::OnMouse(int type, const EmscriptenMouseEvent& e) {
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) OpenAudioOnFirstGesture();
  const int cssW = static_cast<int>(std::lround(cssW_)),
            cssH = static_cast<int>(std::lround(cssH_));
  engine::Input::SetPointerPosition(sdl::WindowToScreen(static_cast<float>(e.targetX),
                                                        static_cast<float>(e.targetY), cssW, cssH,
                                                        drawableW_, drawableH_));
  // The page numbers the buttons left, middle, right; the engine left, right, middle.
  const int button = e.button == 0 ? 0 : e.button == 2 ? 1 : e.button == 1 ? 2 : -1;
  if (button >= 0 && type == EMSCRIPTEN_EVENT_MOUSEDOWN)
    engine::Input::SetMouseButton(button, true);
  if (button >= 0 && type == EMSCRIPTEN_EVENT_MOUSEUP) engine::Input::SetMouseButton(button, false);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

bool WebRuntime::OnTouch(int type, const EmscriptenTouchEvent& e) {
  OpenAudioOnFirstGesture();
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    if (!t.isChanged) continue;
    const float x = cssW_ > 0 ? static_cast<float>(t.targetX / cssW_) : 0;
    const float y = cssH_ > 0 ? static_cast<float>(t.targetY / cssH_) : 0;
    const engine::Vector2 p = sdl::TouchToScreen(x, y, drawableW_, drawableH_);
    const long id = t.identifier;
    const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) touches_.Down(id, p);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) touches_.Move(id, p);
    if (up) touches_.Up(id, p);
    // The first finger down is also the pointer, so taps and drags work the same as a mouse.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && primaryFinger_ < 0) {
      primaryFinger_ = id;
      engine::Input::SetPointerPosition(p);
      engine::Input::SetMouseButton(0, true);
    } else if (id == primaryFinger_) {
      engine::Input::SetPointerPosition(p);
      if (up) {
        engine::Input::SetMouseButton(0, false);
        primaryFinger_ = -1;
      }
    }
  }
  // The page must neither scroll, zoom nor make mouse events of its own out of the fingers.
  return true;
}

bool WebRuntime::OnKey(int type, const EmscriptenKeyboardEvent& e) {
  const KeyCode k = KeyFor(e.code);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) OpenAudioOnFirstGesture();
  if (k == KeyCode::None) return false;
  if (!e.repeat) engine::Input::SetKey(k, type == EMSCRIPTEN_EVENT_KEYDOWN);
  return true;  // arrows and Space would scroll the page
}

bool WebRuntime::OnWheel(const EmscriptenWheelEvent& e) {
  // Notches as the window counts them, up positive: the page reports pixels (100 a notch),
  // lines (3 a notch) or pages, down positive.
  const double perNotch = e.deltaMode == DOM_DELTA_PIXEL  ? 100.0
                          : e.deltaMode == DOM_DELTA_LINE ? 3.0
                                                          : 1.0;
  // A pixel deltaY of 100 becomes -1, and 6 lines become -2.
  engine::Input::AddScroll(
      {static_cast<float>(-e.deltaX / perNotch), static_cast<float>(-e.deltaY / perNotch)});
  return true;
}

void WebRuntime::Focus(bool focused) {
  if (!focused && focus_.Lost(touches_)) {
    // The finger may lift unseen while away; a leftover id would stop the next touch from becoming
    // the pointer.
    primaryFinger_ = -1;
    audio_.Suspend(true);
  } else if (focused && focus_.Gained()) {
    audio_.Suspend(false);
  }
}

void WebRuntime::Quit() {
  // Both the page's unloading and other callers may ask to quit, but the engine is told once.
  if (quitSent_) return;
  quitSent_ = true;
  engine::FrameLoop::ApplicationQuit();
}

void WebRuntime::PumpTouches() {
  engine::Touch frame[engine::Input::kMaxTouches];
  const int n = touches_.Flush(frame, engine::Input::kMaxTouches);
  engine::Input::SetTouches(frame, n);
}

bool WebRuntime::Frame(double now) {
  if (quitSent_) return false;
  // Frozen while away or without a context; the first frame back starts timing afresh, like
  // the first of all.
  if (focus_.away() || contextLost_) {
    last_ = -1;
    return true;
  }
  const double step = last_ < 0 ? 1.0 / 60.0 : (now - last_) / 1000.0;
  last_ = now;
  const double start = emscripten_get_now();
  // A long hitch (a tab in the background) must not throw the ball down the road.
  try {
    engine::FrameLoop::Frame(std::clamp(step, 0.0, 0.1));
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
  const double end = emscripten_get_now();
  figures_.workMs += end - start;
  if (figures_.frames++ == 0) {
    figures_.firstFrameMs = end;
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
  return true;
}

void WebRuntime::OpenAudioOnFirstGesture() {
  if (!audioWanted_) return;
  audioWanted_ = false;
  std::string message;
  if (!audio_.Open(nullptr, &message))
    std::fprintf(stderr, "%s: %s\n", engine::Identity().name.c_str(), message.c_str());
}

void WebRuntime::Run() {
  emscripten_request_animation_frame_loop(AnimationFrame, this);
}

void WebRuntime::ShowError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", engine::Identity().name.c_str(), message.c_str());
  EM_ASM(
      {
        if (Module.showError) Module.showError(UTF8ToString($0));
      },
      message.c_str());
}

}  // namespace prismroll::web
