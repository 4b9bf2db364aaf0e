/*
 * Events update a list of fingers between frames, and Flush turns that list into one touch per
 * finger and resets the per-frame state. An ended finger stays listed until Flush has reported its
 * end, which keeps its id taken until then.
 */
#include "backends/sdl/TouchTracker.h"

#include <algorithm>

namespace prismroll::sdl {

using engine::TouchPhase;
using engine::Vector2;

// Scales to pixels and flips y: in a 400 by 300 window with an 800 by 600 drawable, (100, 50)
// becomes (200, 500).
Vector2 WindowToScreen(float x, float y, int ww, int wh, int dw, int dh) {
  const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  return {x * sx, static_cast<float>(dh) - y * sy};
}

Vector2 TouchToScreen(float x, float y, int dw, int dh) {
  return {x * static_cast<float>(dw), (1.0f - y) * static_cast<float>(dh)};
}

// Skips lifted fingers, so a device id pressed again before the flush starts a new entry beside
// the ending one.
TouchTracker::Finger* TouchTracker::Find(int64_t device) {
  for (Finger& f : fingers_)
    if (f.device == device && !f.up) return &f;
  return nullptr;
}

void TouchTracker::Down(int64_t device, Vector2 p) {
  if (Finger* f = Find(device)) {
    f->position = p;
    return;
  }
  int id = 0;
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
    ++id;
  fingers_.push_back({device, id, p, p, true, false, false, false});
}

void TouchTracker::Move(int64_t device, Vector2 p) {
  if (Finger* f = Find(device)) {
    f->position = p;
    f->moved = true;
  }
}

void TouchTracker::Up(int64_t device, Vector2 p) {
  if (Finger* f = Find(device)) {
    f->position = p;
    f->up = true;
  }
}

void TouchTracker::CancelAll() {
  for (Finger& f : fingers_) f.up = f.canceled = true;
}

int TouchTracker::Flush(engine::Touch* out, int max) {
  int n = 0;
  for (Finger& f : fingers_) {
    TouchPhase phase = TouchPhase::Stationary;
    if (f.began) {
      phase = TouchPhase::Began;  // an up in the same frame waits for the next one
    } else if (f.up) {
      phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else if (f.moved) {
      phase = TouchPhase::Moved;
    }
    // Fingers beyond max are not written, yet their state still advances below.
    if (n < max) out[n++] = {f.id, f.position, f.position - f.flushed, phase};
    f.flushed = f.position;
    f.moved = false;
    // Must run before began is cleared; otherwise a tap within one frame would lose its ending.
    if (!f.began && f.up) f.id = -1;  // reported its end: gone
    f.began = false;
  }
  std::erase_if(fingers_, [](const Finger& f) { return f.id < 0; });
  return n;
}

}  // namespace prismroll::sdl
