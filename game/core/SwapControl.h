#pragma once
// The swipe detector: raises a swipe flag every frame while the pointer or the first touch
// stays more than one pixel away from where it went down.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class SwapControl : public engine::Component {
 public:
  bool Tap() const { return tap_; }
  bool SwipeLeft() const { return swipeLeft_; }
  bool SwipeRight() const { return swipeRight_; }
  bool SwipeUp() const { return swipeUp_; }
  bool SwipeDown() const { return swipeDown_; }
  engine::Vector2 SwipeDelta() const { return swipeDelta; }

  bool dragging = false;
  bool isdrag = false;
  engine::Vector2 startTouch{};
  engine::Vector2 swipeDelta{};

  void Update() override;
  void Reset();

 private:
  bool tap_ = false, swipeLeft_ = false, swipeRight_ = false, swipeUp_ = false, swipeDown_ = false;
};
