#pragma once
// Turns finger down / move / up events into the engine's per-frame touches: each finger gets the
// lowest free id while it is down, a finger that went down and up between two frames is still
// seen beginning and then ending, and moves report how far the finger went since the last frame.

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace prismroll::sdl {

// A point of the window (origin top-left, in window units) as drawable pixels with the origin
// at the bottom-left and y up; the window and drawable sizes differ on high-density screens.
engine::Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight,
                               int drawableWidth, int drawableHeight);
// A touch position normalised to 0..1 over the window (origin top-left) as drawable pixels.
engine::Vector2 TouchToScreen(float x, float y, int drawableWidth, int drawableHeight);

class TouchTracker {
 public:
  void Down(int64_t finger, engine::Vector2 position);
  void Move(int64_t finger, engine::Vector2 position);
  void Up(int64_t finger, engine::Vector2 position);
  // Every finger ends (the window lost focus).
  void CancelAll();

  // Writes this frame's touches (at most max) and moves the fingers on to the next frame.
  int Flush(engine::Touch* out, int max);
  int fingers() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    int64_t device;
    int id;
    engine::Vector2 position, flushed;
    bool began, moved, up, canceled;
  };
  Finger* Find(int64_t device);
  std::vector<Finger> fingers_;
};

}  // namespace prismroll::sdl
