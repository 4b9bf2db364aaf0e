#pragma once
// The game in a window: an SDL2 window with an OpenGL context, the frame loop paced to the
// target frame rate, mouse, touch and keyboard fed to the engine, OpenAL audio following the
// scenes, and PNG screenshots of the drawn frame. Pause and resume hooks follow the window's
// focus; closing the window or Esc sends the quit hooks and ends the loop.

#include <cstdio>
#include <memory>
#include <string>

#include "backends/sdl/AppFocus.h"
#include "backends/sdl/AudioDevice.h"
#include "backends/sdl/Gpu.h"
#include "backends/sdl/ProgramCache.h"
#include "backends/sdl/Renderer.h"
#include "backends/sdl/TouchTracker.h"

struct SDL_Window;
union SDL_Event;

namespace prismroll::sdl {

struct WindowOptions {
  int width = 540;  // window size in window units; the drawable may be larger on dense screens
  int height = 960;
  bool exactSize = false;  // keep the size even when the display is smaller (screenshots)
  bool hidden = false;     // draw off screen only
  bool gles = false;       // ask for OpenGL ES 3.0 instead of OpenGL 3.3 core
  bool vsync = true;
  bool audio = true;
  bool followFocus = true;  // false: losing the window sends no pause hooks (a replay plays on)
  std::string title;        // empty: the game's title (engine/platform/AppIdentity.h)
};

class SdlRuntime {
 public:
  SdlRuntime();
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  // Opens the window, the renderer and the audio device; hooks into the frame loop. Notices
  // (no font, no audio) go to stderr once; a failure fills error.
  bool Open(const WindowOptions& options, std::string* error);
  void Close();

  // Plays until the window closes or Esc is pressed; stops after maxFrames when positive.
  void Run(int maxFrames = 0);
  // One frame of the given length, drawn and shown.
  void Step(double seconds);
  // Clears and shows an empty frame (the benchmark's floor).
  void ClearAndSwap();
  // The last drawn frame, as a PNG file.
  bool Capture(const std::string& path, std::string* error);

  bool quitRequested() const { return quit_; }
  // A problem that ends the game, shown over the window while one is on screen.
  void ShowError(const std::string& message);
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  Renderer& renderer() { return *renderer_; }
  AudioDevice& audio() { return audio_; }
  const char* rendererName() const;

 private:
  // The steps of Open, in order.
  bool StartVideo(std::string* error);
  bool OpenWindow(const WindowOptions& options, std::string* error);
  bool MakeContext(const WindowOptions& options, std::string* error);
  void PaceFrames(const WindowOptions& options);

  void PumpEvents();
  void Handle(const SDL_Event& e);
  // Handle's cases: the window's own events, keys, the mouse, touches.
  void HandleWindow(const SDL_Event& e);
  void HandleKey(const SDL_Event& e);
  void HandleMouse(const SDL_Event& e);
  void HandleFinger(const SDL_Event& e);
  void Focus(bool focused);
  void UpdateSize();
  void Draw();
  void Quit();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<ProgramCache> programCache_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<RenderTarget> offscreen_;
  AudioDevice audio_;
  TouchTracker touches_;
  AppFocus focus_;
  int64_t primaryFinger_ = -1;
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
  bool quit_ = false, quitSent_ = false, sdlStarted_ = false;
  // $PRISMROLL_FRAME_LOG names a file that gets a line a frame: the frame's milliseconds and
  // those of its audio work, wall and processor time (bench/sound_frames reads it).
  std::FILE* frameLog_ = nullptr;
};

}  // namespace prismroll::sdl
