#include "engine/ui/EventSystem.h"

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"

namespace engine {
namespace {

// Fraction of a fling's speed left after one second.
constexpr float kFlingDecayPerSecond = 0.135f;
constexpr float kFlingStop = 1.0f;  // canvas units per second
// A finger that stood still this long before letting go does not fling.
constexpr double kFlingStillSeconds = 0.1;

Graphic* RaycastTargetOn(const GameObject& go) {
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->enabled()) return g;
  return nullptr;
}

template <class T>
T* Enabled(const GameObject& go) {
  T* t = go.GetComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

struct Handler {
  Button* button = nullptr;
  Slider* slider = nullptr;
  ScrollView* scroll = nullptr;
};

// The nearest button or slider at or above the target, and the nearest scroll view above that.
Handler FindHandler(const GameObject& target) {
  Handler h;
  for (const Transform* t = target.transform(); t; t = t->parent()) {
    const GameObject& go = *t->gameObject();
    if (!h.button && !h.slider && !h.scroll) {
      h.button = Enabled<Button>(go);
      if (!h.button) h.slider = Enabled<Slider>(go);
      if (h.button || h.slider) continue;
    }
    if (!h.slider && !h.scroll) h.scroll = Enabled<ScrollView>(go);
    if (h.scroll) break;
  }
  return h;
}

// The range of moves along one axis that keep the content covering the view; a content that
// lies outside already may stay where it is but not move further away.
float ClampAxis(float d, float viewMin, float viewMax, float contentMin, float contentMax) {
  if (contentMax - contentMin <= viewMax - viewMin) return 0;
  const float lo = viewMax - contentMax;
  const float hi = viewMin - contentMin;
  return std::clamp(d, std::min(lo, 0.0f), std::max(hi, 0.0f));
}

}  // namespace

UiEventSystem& UiEventSystem::instance() {
  static UiEventSystem system;
  return system;
}

void UiEventSystem::Reset() {
  UiEventSystem& self = instance();
  self.Clear();
  self.flinging_.reset();
}

void UiEventSystem::Install() {
  Reset();
  UiEventSystem& self = instance();
  Input::router = &self;
  FrameLoop::AddService(&self);
}

Graphic* UiEventSystem::Raycast(Vector2 p) {
  // Scratch lists, emptied on every call and kept for their room, so a press takes nothing
  // from the heap. They hold no state between calls.
  static std::vector<Canvas*> canvases;
  static std::vector<UiNode> nodes;
  canvases.clear();
  CollectCanvases(canvases);
  for (size_t c = canvases.size(); c-- > 0;) {
    nodes.clear();
    LayoutCanvas(*canvases[c], nodes);
    for (size_t i = nodes.size(); i-- > 0;) {
      // A widget shrunk to nothing (a panel closed by its scale) takes no touch.
      if (nodes[i].rect.width <= 0 || nodes[i].rect.height <= 0 || !nodes[i].Visible(p)) continue;
      if (Graphic* g = RaycastTargetOn(*nodes[i].object)) return g;
    }
  }
  return nullptr;
}

void UiEventSystem::Clear() {
  if (Button* b = button_.get()) b->pressed = false;
  target_.reset();
  button_.reset();
  slider_.reset();
  scroll_.reset();
  scrolling_ = false;
}

bool UiEventSystem::PointerDown(Vector2 screen) {
  Clear();
  const Vector2 p = CanvasViewport::Current().ToCanvas(screen);
  Graphic* target = Raycast(p);
  if (!target) return false;
  target_ = target;
  pressAt_ = last_ = p;
  const Handler h = FindHandler(*target->gameObject());
  if (h.button) {
    button_ = h.button;
    h.button->pressed = h.button->interactable;
  }
  if (h.slider) {
    slider_ = h.slider;
    SlideTo(*h.slider, p);
  }
  if (h.scroll) {
    scroll_ = h.scroll;
    h.scroll->velocity = {};
    // A press on the content stops a fling, as a finger on a moving list does.
    if (flinging_ == h.scroll) flinging_.reset();
    scrolling_ = !h.button;
  }
  return true;
}

void UiEventSystem::PointerDrag(Vector2 screen) {
  const Vector2 p = CanvasViewport::Current().ToCanvas(screen);
  if (Slider* s = slider_.get()) SlideTo(*s, p);
  ScrollView* view = scroll_.get();
  if (view && !scrolling_ && (p - pressAt_).magnitude() > kDragThreshold) {
    // The press becomes a scroll: the button lets go without clicking.
    scrolling_ = true;
    if (Button* b = button_.get()) b->pressed = false;
    button_.reset();
    last_ = pressAt_;  // the content catches up with the finger from where it pressed
  }
  if (view && scrolling_) {
    const Vector2 delta = p - last_;
    ScrollBy(*view, delta);
    if (delta.x != 0 || delta.y != 0) lastMove_ = Time::realtimeAsDouble();
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
      const float k = std::min(1.0f, dt * 10.0f);
      view->velocity = view->velocity + (delta / dt - view->velocity) * k;
    }
  }
  last_ = p;
}

void UiEventSystem::PointerUp(Vector2 screen) {
  const Vector2 p = CanvasViewport::Current().ToCanvas(screen);
  Button* pressed = button_.get();
  if (pressed) {
    pressed->pressed = false;
    Graphic* over = Raycast(p);
    if (over && FindHandler(*over->gameObject()).button == pressed) pressed->Click();
  }
  if (ScrollView* view = scroll_.get(); view && scrolling_) {
    if (Time::realtimeAsDouble() - lastMove_ > kFlingStillSeconds) view->velocity = {};
    flinging_ = view;
  }
  Clear();
}

void UiEventSystem::PointerScroll(Vector2 screen, Vector2 notches) {
  Graphic* over = Raycast(CanvasViewport::Current().ToCanvas(screen));
  if (!over) return;
  ScrollView* view = nullptr;
  for (const Transform* t = over->transform(); t && !view; t = t->parent())
    view = Enabled<ScrollView>(*t->gameObject());
  if (!view) return;
  // A notch away from the player shows what lies further up (or right): the content moves the
  // other way.
  view->velocity = {};
  if (flinging_ == view) flinging_.reset();
  ScrollBy(*view, notches * -kWheelStep);
}

void UiEventSystem::Tick(double realSeconds) {
  ScrollView* view = flinging_.get();
  if (!view || realSeconds <= 0) return;
  if (view->frozen || !view->isActiveAndEnabled() || view->velocity.magnitude() < kFlingStop) {
    view->velocity = {};
    flinging_.reset();
    return;
  }
  const float dt = static_cast<float>(realSeconds);
  ScrollBy(*view, view->velocity * dt);
  view->velocity = view->velocity * std::pow(kFlingDecayPerSecond, dt);
}

void UiEventSystem::ScrollBy(ScrollView& view, Vector2 delta) {
  if (view.frozen) return;
  if (!view.horizontal) delta.x = 0;
  if (!view.vertical) delta.y = 0;
  UiNode v, c;
  if (!PlaceWidget(*view.gameObject(), v)) return;
  const Transform* t = view.transform();
  if (t->childCount() == 0 || !PlaceWidget(*t->GetChild(0)->gameObject(), c)) return;
  if (view.contentSize.x > 0) c.rect.width = view.contentSize.x * c.scale.x;
  if (view.contentSize.y > 0) c.rect.height = view.contentSize.y * c.scale.y;
  const Rect& r = v.rect;
  delta.x = ClampAxis(delta.x, r.x, r.xMax(), c.rect.x, c.rect.xMax());
  delta.y = ClampAxis(delta.y, r.y, r.yMax(), c.rect.y, c.rect.yMax());
  // Stopped at an edge: the fling along that axis ends.
  if (delta.x == 0) view.velocity.x = 0;
  if (delta.y == 0) view.velocity.y = 0;
  // The offset lives in the view's own units; a scaled view moves its content less per unit.
  const float sx = v.scale.x != 0 ? v.scale.x : 1, sy = v.scale.y != 0 ? v.scale.y : 1;
  view.contentOffset = view.contentOffset + Vector2{delta.x / sx, delta.y / sy};
}

void UiEventSystem::SlideTo(Slider& slider, Vector2 p) {
  if (!slider.interactable) return;
  UiNode n;
  if (!PlaceWidget(*slider.gameObject(), n) || n.rect.width <= 0) return;
  const float t = Mathf::Clamp01((p.x - n.rect.x) / n.rect.width);
  slider.SetValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

}  // namespace engine
