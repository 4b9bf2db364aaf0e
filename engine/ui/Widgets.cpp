/*
 * Turns widget placements into rectangles on the reference canvas and runs the button and slider
 * callbacks. A rectangle is worked out from its nearest placed ancestor on every call and nothing
 * is cached, so a moved parent shows at once.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/GameObject.h"

namespace engine {

Rect RectTransform::rect() const {
  // A canvas covers the whole reference canvas, whatever its own placement says.
  if (GetComponent<Canvas>()) return kCanvasRect;
  Rect parentRect = kCanvasRect;
  for (Transform* p = transform()->parent(); p; p = p->parent()) {
    if (p->gameObject()->GetComponent<Canvas>()) break;
    if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) {
      parentRect = prt->rect();
      break;
    }
  }
  return RectIn(parentRect);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  const float ax0 = parentRect.x + parentRect.width * anchorMin.x;
  const float ay0 = parentRect.y + parentRect.height * anchorMin.y;
  const float ax1 = parentRect.x + parentRect.width * anchorMax.x;
  const float ay1 = parentRect.y + parentRect.height * anchorMax.y;
  const float w = (ax1 - ax0) + sizeDelta.x;
  const float h = (ay1 - ay0) + sizeDelta.y;
  // With a parent 1080 wide, both anchors and the pivot at 0.5, no offset and size 100, px is 540
  // and the left edge 490.
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void Text::SetInt(int value) {
  // The longest int, -2147483648, takes 11 characters, so the conversion always fits.
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  text.assign(buf, r.ptr);
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // A callback may add listeners or load a scene; walk by index.
  for (size_t i = 0; i < onClick_.size(); ++i) onClick_[i]();
}

void Slider::SetValueWithoutNotify(float v) {
  // The bounds are sorted because a slider may run backwards: with minValue 10 and maxValue 0,
  // value 2 fills 0.8.
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (Image* fill = fillImage.get()) {
    const float range = maxValue - minValue;
    fill->SetFillAmount(range != 0 ? (value_ - minValue) / range : 0.0f);
  }
}

void Slider::SetValue(float v) {
  const float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so pushing past an end already reached calls nobody.
  if (value_ == old) return;
  for (size_t i = 0; i < onValueChanged_.size(); ++i) onValueChanged_[i](value_);
}

}  // namespace engine
