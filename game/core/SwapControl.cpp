/*
 * Turns mouse and touch input into per-frame tap and swipe flags. A press stores the start point,
 * the delta is measured from it while the drag lasts, and the larger axis picks the direction.
 * Flags live for one Update, so readers must poll every frame.
 */
#include "game/core/SwapControl.h"

#include <cmath>

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

void SwapControl::Update() {
  tap_ = swipeLeft_ = swipeRight_ = swipeUp_ = swipeDown_ = false;

  if (Input::GetMouseButtonDown(0)) {
    dragging = true;
    tap_ = true;
    startTouch = Input::mousePosition();
  } else if (Input::GetMouseButtonUp(0)) {
    Reset();
  }

  if (Input::touchCount() > 0) {
    const engine::Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) {
      dragging = true;
      tap_ = true;
      startTouch = t.position;
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Reset();
    }
  }

  // Cleared first, so a frame without a drag, including the release frame, raises no swipe.
  swipeDelta = {};
  if (dragging) {
    if (Input::touchCount() > 0)
      swipeDelta = Input::GetTouch(0).position - startTouch;
    else if (Input::GetMouseButton(0))
      swipeDelta = Input::mousePosition() - startTouch;
  }

  if (swipeDelta.magnitude() > 1.0f) {
    isdrag = true;
    // A delta of (-5, 3) is a left swipe; when both axes are equal the vertical branch wins.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
      if (swipeDelta.x < 0)
        swipeLeft_ = true;
      else
        swipeRight_ = true;
    } else if (swipeDelta.y < 0) {
      swipeDown_ = true;
    } else {
      swipeUp_ = true;
    }
  }
}

void SwapControl::Reset() {
  startTouch = {};
  swipeDelta = {};
  dragging = false;
  isdrag = false;
}
