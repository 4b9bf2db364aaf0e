#pragma once
// One frame of the game, in one fixed order (see FrameLoop.cpp). The window and the headless
// driver both call Frame(); nothing else advances the game.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ResetHooks.h"

namespace engine {

// Something outside the scenes that runs once a frame (a service delivering its reports,
// audio and video clocks). Runs after input, before physics.
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void Tick(double realSeconds) = 0;
};

// Sees what goes into each frame from outside: its real time, the input fed to it, and the
// application's pause and quit hooks (what a session recording keeps).
class FrameWatcher {
 public:
  virtual ~FrameWatcher() = default;
  // At the start of a frame; returns the real time the frame runs with.
  virtual double FrameStarting(double realSeconds) = 0;
  // After the frame's input was fed, before it is latched.
  virtual void InputFed() = 0;
  // Before the hooks are sent.
  virtual void ApplicationPausing(bool paused) = 0;
  virtual void ApplicationQuitting() = 0;
};

class FrameLoop {
 public:
  // Runs one frame that took realSeconds of real time.
  static void Frame(double realSeconds);

  // Called before input is latched: the window pumps events, the autopilot feeds the pointer.
  static inline std::function<void()> feedInput;
  // Called last, with the scenes as the frame left them.
  static inline std::function<void()> draw;
  static inline FrameWatcher* watcher = nullptr;

  static void AddService(FrameService* service);
  static void RemoveService(FrameService* service);

  // Application hooks, sent to every component of the active and persistent scenes.
  static void ApplicationPause(bool paused);
  static void ApplicationQuit();

  static void Reset();

 private:
  static void RoutePointer();
  static inline std::vector<FrameService*> services_;
};

}  // namespace engine
