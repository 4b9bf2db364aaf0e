/*
 * Keeps one flag for whether the player is away, so repeated losses or gains do nothing, and
 * releases held input before the pause hooks run.
 */
#include "backends/sdl/AppFocus.h"

#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"

namespace prismroll::sdl {

bool AppFocus::Lost(TouchTracker& touches) {
  if (away_) return false;
  away_ = true;
  touches.CancelAll();
  for (int b = 0; b < 3; ++b) engine::Input::SetMouseButton(b, false);
  // Key code 0 is skipped.
  for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k)
    engine::Input::SetKey(static_cast<engine::KeyCode>(k), false);
  engine::FrameLoop::ApplicationPause(true);
  return true;
}

bool AppFocus::Gained() {
  if (!away_) return false;
  away_ = false;
  engine::FrameLoop::ApplicationPause(false);
  return true;
}

}  // namespace prismroll::sdl
