/*
 * Checks how window and touch positions become screen pixels counted from the bottom left, and how
 * finger events become touches frame by frame. Events go into the tracker through Down, Move, Up
 * and CancelAll; a Flush then writes the frame's touches to the caller's array and returns how
 * many there are. Phases depend on what arrived since the previous Flush, so the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include "backends/sdl/TouchTracker.h"

using namespace prismroll::sdl;
using engine::Touch;
using engine::TouchPhase;

TEST(WindowCoordinates, FlipToBottomLeftInDrawablePixels) {
  struct Case {
    float x, y;
    int ww, wh, dw, dh;
    float sx, sy;
  };
  const Case cases[] = {
      {0, 0, 540, 960, 540, 960, 0, 960},           // top-left corner
      {540, 960, 540, 960, 540, 960, 540, 0},       // bottom-right
      {100, 200, 540, 960, 1080, 1920, 200, 1520},  // a dense screen doubles the pixels
  };
  for (const Case& c : cases) {
    const engine::Vector2 p = WindowToScreen(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
    EXPECT_FLOAT_EQ(p.x, c.sx);
    EXPECT_FLOAT_EQ(p.y, c.sy);
  }
  // Touch positions are fractions of the window measured from its top: 0.25 * 1080 = 270, and 1920
  // - 0.25 * 1920 = 1440.
  const engine::Vector2 t = TouchToScreen(0.25f, 0.25f, 1080, 1920);
  EXPECT_FLOAT_EQ(t.x, 270);
  EXPECT_FLOAT_EQ(t.y, 1440);
}

TEST(TouchTracker, FingersBeginMoveAndEndOncePerFrame) {
  TouchTracker tracker;
  Touch out[10];
  tracker.Down(77, {10, 10});
  tracker.Down(91, {500, 500});
  ASSERT_EQ(tracker.Flush(out, 10), 2);
  EXPECT_EQ(out[0].fingerId, 0);
  EXPECT_EQ(out[1].fingerId, 1);
  EXPECT_EQ(out[0].phase, TouchPhase::Began);

  tracker.Move(77, {30, 50});
  ASSERT_EQ(tracker.Flush(out, 10), 2);
  EXPECT_EQ(out[0].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(out[0].deltaPosition.x, 20);
  EXPECT_FLOAT_EQ(out[0].deltaPosition.y, 40);
  EXPECT_EQ(out[1].phase, TouchPhase::Stationary);

  // The first finger lifts; its id is free again for the next finger down.
  tracker.Up(77, {30, 50});
  ASSERT_EQ(tracker.Flush(out, 10), 2);
  EXPECT_EQ(out[0].phase, TouchPhase::Ended);
  EXPECT_EQ(tracker.Flush(out, 10), 1);
  tracker.Down(5, {1, 1});
  ASSERT_EQ(tracker.Flush(out, 10), 2);
  // The new finger reuses id 0 but comes after the held finger with id 1, so the array isn't
  // sorted by id.
  EXPECT_EQ(out[1].fingerId, 0);
}

TEST(TouchTracker, ATapBetweenTwoFramesIsStillSeenBeginningAndEnding) {
  TouchTracker tracker;
  Touch out[10];
  tracker.Down(1, {5, 5});
  tracker.Up(1, {6, 6});
  ASSERT_EQ(tracker.Flush(out, 10), 1);
  // Both events came before the first Flush, so they are spread over two frames.
  EXPECT_EQ(out[0].phase, TouchPhase::Began);
  ASSERT_EQ(tracker.Flush(out, 10), 1);
  EXPECT_EQ(out[0].phase, TouchPhase::Ended);
  EXPECT_EQ(tracker.Flush(out, 10), 0);

  // Losing focus cancels every finger held.
  tracker.Down(2, {5, 5});
  // Uses up the Began phase, so the next Flush has only the cancellation to report.
  tracker.Flush(out, 10);
  tracker.CancelAll();
  ASSERT_EQ(tracker.Flush(out, 10), 1);
  EXPECT_EQ(out[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(tracker.fingers(), 0);
}
