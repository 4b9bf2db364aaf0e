#pragma once
// User-interface widgets, data only: the window draws them, the UI event system routes taps.
// Layout works in a 1080 x 1920 reference canvas (origin bottom-left, y up), scaled to fit the
// screen with letterboxing.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

inline constexpr Rect kCanvasRect{0, 0, kCanvasWidth, kCanvasHeight};

// Placement inside the parent's rectangle: anchors (0..1 of the parent), an offset of the pivot
// from the anchor point, and a size added to the anchors' span.
class RectTransform final : public Component {
 public:
  RectTransform() { receivesFrameHooks_ = false; }
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  // This widget's rectangle in canvas units, before any Transform offset or scale (see
  // engine/ui/CanvasLayout.h for where it is drawn and tapped).
  Rect rect() const;
  // The rectangle this placement gives inside a parent rectangle.
  Rect RectIn(const Rect& parent) const;
  // Convenience: centred at (x, y) of the parent with the given size.
  void Place(Vector2 anchor, Vector2 offset, Vector2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = offset;
    sizeDelta = size;
  }
  // Stretch over the whole parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
  }
};

// The root of a widget tree. Higher sortingOrder draws on top and takes taps first.
class Canvas final : public Component {
 public:
  Canvas() { receivesFrameHooks_ = false; }
  int sortingOrder = 0;
};

// Fades a whole subtree: the alpha of every widget under it is multiplied by `alpha` (nested
// groups multiply). Panels fade in and out with it.
class CanvasGroup final : public Component {
 public:
  CanvasGroup() { receivesFrameHooks_ = false; }
  float alpha = 1;
};

// Base of visible widgets: a tint and whether it catches taps.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = false;

 protected:
  Graphic() { receivesFrameHooks_ = false; }
};

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text final : public Graphic {
 public:
  std::string text;
  float fontSize = 48;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  // Sets the text without allocating once the string has grown to size.
  void Set(std::string_view s) { text.assign(s.data(), s.size()); }
  void SetInt(int value);
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
 public:
  std::string sprite;  // a named picture: the window's own ("circle", "star", "lock", ...) or one
                       // the game registered (engine/ui/PictureRegistry.h)
  FillMethod fillMethod = FillMethod::None;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

 private:
  float fillAmount_ = 1.0f;
};

class Button final : public Component {
 public:
  Button() { receivesFrameHooks_ = false; }
  bool interactable = true;
  // Callbacks run in the order they were added when the button is clicked.
  void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick_.clear(); }
  // Runs the callbacks if the button is interactable and active.
  void Click();
  bool pressed = false;  // held down right now (for the pressed look)

 private:
  std::vector<std::function<void()>> onClick_;
};

class Slider final : public Component {
 public:
  Slider() { receivesFrameHooks_ = false; }
  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  // An image whose fill amount shows the value (a bar in a colour of the scene's choosing); with
  // one the window draws that image in place of the slider's own track and knob.
  Ref<Image> fillImage;
  float value() const { return value_; }
  // Clamps, stores and, if it changed, calls the change callbacks.
  void SetValue(float v);
  // Sets without calling the callbacks (loading a stored value).
  void SetValueWithoutNotify(float v);
  void AddListener(std::function<void(float)> fn) { onValueChanged_.push_back(std::move(fn)); }

 private:
  float value_ = 0;
  std::vector<std::function<void(float)>> onValueChanged_;
};

// A scrolling area: its content (first child) moves by contentOffset, and what lies outside the
// view's own rectangle is neither drawn nor tapped. Dragging keeps the content covering the view;
// frozen stops the player from dragging or flinging it.
class ScrollView final : public Component {
 public:
  ScrollView() { receivesFrameHooks_ = false; }
  bool vertical = true;
  bool horizontal = false;
  bool frozen = false;
  Vector2 contentOffset{};
  // When non-zero, the scrolled extent in canvas units (from the content's bottom-left corner)
  // in place of the content's own rectangle.
  Vector2 contentSize{};
  Vector2 velocity{};  // fling in canvas units per second, decays each frame
};

}  // namespace engine
