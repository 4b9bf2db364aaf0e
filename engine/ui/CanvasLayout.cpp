/*
 * Flattens a canvas's object tree into a draw-ordered list of placed rectangles, and finds the
 * canvases to lay out. PlaceRoot pins the canvas object to the whole reference canvas; from there
 * AsParent turns each placed object into the context that Place needs for a child. The layout
 * rectangle and the map travel down separately, so children resolve their RectTransforms against
 * unscaled rectangles and only the results are mapped to canvas units. Visit covers the whole tree
 * and PlaceWidget a single chain through the same helpers, which keeps their results in agreement.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// p -> scale * p + offset, per axis.
struct Affine {
  Vector2 scale{1, 1};
  Vector2 offset{};
  Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect Apply(const Rect& r) const {
    const Vector2 a = Apply(Vector2{r.x, r.y});
    const Vector2 b = Apply(Vector2{r.xMax(), r.yMax()});
    // A negative scale mirrors; the rectangle stays well-formed.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  // this after inner.
  Affine Then(const Affine& inner) const {
    // The inner offset goes through the outer map because the outer scale stretches the inner move
    // too. Scale 2, offset 10 after scale 3, offset 5 gives scale 6, offset 20; p = 1 lands on 26
    // either way.
    return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Apply(inner.offset)};
  }
};

struct Placed {
  UiNode node;
  Rect layout;  // the RectTransform rectangle before moves and scales, for the children
  Affine map;   // from layout space to canvas units, for the children
};

struct Parent {
  Rect layout = kCanvasRect;
  Affine map{};
  Rect clip = kCanvasRect;
  bool clipped = false;
  int depth = -1;
  float alpha = 1;
};

const ScrollView* Scroller(const GameObject& go) {
  const auto* sv = go.GetComponent<ScrollView>();
  return sv && sv->enabled() ? sv : nullptr;
}

Placed Place(const GameObject& go, const Parent& parent, Vector2 contentOffset) {
  Placed out;
  const auto* rt = go.GetComponent<RectTransform>();
  out.layout = rt ? rt->RectIn(parent.layout) : parent.layout;
  const Rect& l = out.layout;
  const Vector2 pivot =
      rt ? Vector2{l.x + l.width * rt->pivot.x, l.y + l.height * rt->pivot.y} : l.center();
  const Transform* t = go.transform();
  const Vector2 s{t->localScale.x, t->localScale.y};
  const Vector2 move{t->localPosition.x + contentOffset.x, t->localPosition.y + contentOffset.y};
  // Scale about the pivot, then move.
  const Affine own{s, {pivot.x - s.x * pivot.x + move.x, pivot.y - s.y * pivot.y + move.y}};
  // With pivot 100, scale 0.5 and no move, own has offset 50: x = 100 stays put and x = 0 goes to
  // 50. The parent's map is applied last, so the move counts in the parent's units.
  out.map = parent.map.Then(own);
  out.node.object = const_cast<GameObject*>(&go);
  out.node.rect = out.map.Apply(l);
  // The clip comes from the ancestors only; a scroll view's own rectangle starts to clip at its
  // children.
  out.node.clip = parent.clip;
  out.node.clipped = parent.clipped;
  out.node.scale = out.map.scale;
  out.node.depth = parent.depth + 1;
  const auto* group = go.GetComponent<CanvasGroup>();
  out.node.alpha = parent.alpha * (group && group->enabled() ? group->alpha : 1.0f);
  return out;
}

// The canvas object's own Transform is not read: its map stays the identity and its depth 0.
Placed PlaceRoot(const GameObject& canvasObject) {
  Placed out;
  out.layout = kCanvasRect;
  out.node.object = const_cast<GameObject*>(&canvasObject);
  out.node.rect = kCanvasRect;
  return out;
}

Parent AsParent(const Placed& p) {
  Parent out{p.layout, p.map, p.node.clip, p.node.clipped, p.node.depth, p.node.alpha};
  if (Scroller(*p.node.object)) {
    // Nested scroll views show only their overlap. Both rectangles are already in canvas units, so
    // neither needs mapping.
    out.clip = p.node.clipped ? Rect::Intersect(p.node.clip, p.node.rect) : p.node.rect;
    out.clipped = true;
  }
  return out;
}

// The scroll offset a child gets from its parent: only a scroll view's first child moves.
Vector2 OffsetFromParent(const GameObject& parent, const Transform* child) {
  const ScrollView* sv = Scroller(parent);
  if (!sv || parent.transform()->childCount() == 0) return {};
  return parent.transform()->GetChild(0) == child ? sv->contentOffset : Vector2{};
}

void Visit(const Placed& placed, std::vector<UiNode>& out) {
  out.push_back(placed.node);
  const GameObject& go = *placed.node.object;
  const Parent asParent = AsParent(placed);
  for (Transform* child : go.transform()->children()) {
    const GameObject& c = *child->gameObject();
    if (!c.activeInHierarchy()) continue;
    Visit(Place(c, asParent, OffsetFromParent(go, child)), out);
  }
}

void FindRootCanvases(GameObject* go, std::vector<Canvas*>& out) {
  if (!go->activeInHierarchy()) return;
  if (auto* canvas = go->GetComponent<Canvas>()) {
    // A disabled canvas still ends the search, so canvases nested in it are not collected either.
    if (canvas->enabled()) out.push_back(canvas);
    return;  // a canvas inside belongs to this one
  }
  for (Transform* child : go->transform()->children()) FindRootCanvases(child->gameObject(), out);
}

}  // namespace

CanvasViewport CanvasViewport::For(int screenWidth, int screenHeight) {
  // At least one pixel keeps the scale above zero, since ToCanvas divides by it.
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  CanvasViewport v;
  // The tighter axis decides: a 1920 x 1080 screen gives min(1.78, 0.5625) = 0.5625, a canvas
  // 607.5 pixels wide and origin.x = 656.25.
  v.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  v.origin = {(w - kCanvasWidth * v.scale) * 0.5f, (h - kCanvasHeight * v.scale) * 0.5f};
  return v;
}

CanvasViewport CanvasViewport::Current() {
  return For(Screen::width, Screen::height);
}

void CollectCanvases(std::vector<Canvas*>& out) {
  // Entries the caller already had in out stay in place and are not sorted.
  const size_t first = out.size();
  auto collect = [&](Scene& scene) {
    scene.ForEachRoot([&](GameObject* root) { FindRootCanvases(root, out); });
  };
  collect(SceneManager::persistent());
  if (Scene* active = SceneManager::GetActiveScene()) collect(*active);
  // A stable insertion sort: canvases are few, and this runs every frame without allocating.
  for (size_t i = first + 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    // The strict comparison leaves equal orders as collected, persistent scene first.
    for (; j > first && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void LayoutCanvas(const Canvas& canvas, std::vector<UiNode>& out) {
  const GameObject& root = *canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  Visit(PlaceRoot(root), out);
}

bool PlaceWidget(const GameObject& object, UiNode& out) {
  if (!object.activeInHierarchy()) return false;
  // The chain from the outermost canvas down to the object.
  std::vector<const GameObject*> chain;
  size_t rootIndex = SIZE_MAX;
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    chain.push_back(t->gameObject());
    // Overwritten at each canvas on the way up, so the outermost one wins.
    if (t->gameObject()->GetComponent<Canvas>()) rootIndex = chain.size() - 1;
  }
  if (rootIndex == SIZE_MAX || !chain[rootIndex]->GetComponent<Canvas>()->enabled()) return false;
  Placed placed = PlaceRoot(*chain[rootIndex]);
  // The chain runs from the object upwards, so counting down walks from the canvas's child to the
  // object. For the canvas object itself rootIndex is 0 and the loop does not run.
  for (size_t i = rootIndex; i-- > 0;) {
    const GameObject& parent = *chain[i + 1];
    placed = Place(*chain[i], AsParent(placed), OffsetFromParent(parent, chain[i]->transform()));
  }
  out = placed.node;
  return true;
}

}  // namespace engine
