#pragma once
// The UI event system: routes the pointer to widgets before the world sees it.
//
// A press goes to the topmost raycast-target graphic under the pointer (canvases in drawing
// order, the last drawn first; see engine/ui/CanvasLayout.h). The nearest Button, Slider or
// ScrollView at or above that graphic handles it:
//   - a Button shows pressed and clicks on release when the release is over the same button;
//   - a Slider follows the pointer along its width from the press on;
//   - a ScrollView moves its content with the drag and flings on release.
// A press on a button inside a scroll view that then moves further than kDragThreshold turns
// into a scroll, and the button does not click. A raycast target without a handler (a dimming
// layer, a panel's backing) swallows the press, so nothing behind it is touched. When no
// raycast target is under the pointer the press falls through to the world's colliders.

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Widgets.h"

namespace engine {

class UiEventSystem final : public PointerRouter, public FrameService {
 public:
  // Canvas units a press may move before it becomes a scroll.
  static constexpr float kDragThreshold = 20.0f;
  // Canvas units one wheel notch scrolls.
  static constexpr float kWheelStep = 120.0f;

  static UiEventSystem& instance();
  // Becomes Input::router and ticks flings on the frame loop. Call again after ResetEngine.
  static void Install();
  // Forgets the press in progress and any fling; ResetEngine runs it.
  static void Reset();

  // The topmost active raycast-target graphic under a canvas point, or null.
  static Graphic* Raycast(Vector2 canvasPoint);

  bool PointerDown(Vector2 screen) override;
  void PointerDrag(Vector2 screen) override;
  void PointerUp(Vector2 screen) override;
  // The wheel scrolls the scroll view under the pointer by kWheelStep per notch.
  void PointerScroll(Vector2 screen, Vector2 notches) override;
  void Tick(double realSeconds) override;

 private:
  void Clear();
  void ScrollBy(ScrollView& view, Vector2 delta);
  void SlideTo(Slider& slider, Vector2 canvasPoint);

  Ref<Graphic> target_;
  Ref<Button> button_;
  Ref<Slider> slider_;
  Ref<ScrollView> scroll_;  // the view this press drags, or could start dragging
  Ref<ScrollView> flinging_;
  Vector2 pressAt_{};
  Vector2 last_{};
  double lastMove_ = 0;  // real time of the drag's last movement
  bool scrolling_ = false;
};

}  // namespace engine
