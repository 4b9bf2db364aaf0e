#pragma once
// The game's side of the window losing and regaining the player: the first loss sends the
// pause hooks and lets go of every held button, key and finger (nothing stays pressed while the
// player is away); the return sends the resume hooks. A window that gains focus without having
// lost it (at start-up) sends nothing.

#include "backends/sdl/TouchTracker.h"

namespace prismroll::sdl {

class AppFocus {
 public:
  // True when this changed the state (the caller then suspends or resumes the audio).
  bool Lost(TouchTracker& touches);
  bool Gained();
  bool away() const { return away_; }

 private:
  bool away_ = false;
};

}  // namespace prismroll::sdl
