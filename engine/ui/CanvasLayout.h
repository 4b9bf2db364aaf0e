#pragma once
// Where widgets are on the screen. The window draws with these functions and the UI event system
// taps with them, so what the player sees is what the player touches.
//
// A widget's place in the 1080 x 1920 reference canvas is its RectTransform rectangle, moved by
// its Transform's local position (x, y), scaled about its pivot by its Transform's local scale
// (x, y), and moved by a scroll view's content offset when it is a scroll view's content. Moves
// and scales apply to the whole subtree, and so does a CanvasGroup's alpha. Objects without a
// RectTransform take their parent's rectangle. A scroll view clips its subtree to its own
// rectangle.
//
// The canvas is scaled uniformly to fit the screen and centred (letterboxing), so its aspect
// ratio is kept on any window.

#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {

class GameObject;

// The mapping between canvas units and screen pixels for one screen size.
struct CanvasViewport {
  float scale = 1;   // pixels per canvas unit
  Vector2 origin{};  // screen pixel of the canvas's bottom-left corner

  Vector2 ToScreen(Vector2 canvas) const { return origin + canvas * scale; }
  Vector2 ToCanvas(Vector2 screen) const { return (screen - origin) / scale; }
  Rect ToScreenRect(const Rect& r) const {
    const Vector2 p = ToScreen({r.x, r.y});
    return {p.x, p.y, r.width * scale, r.height * scale};
  }
  // The canvas's own area in screen pixels (the rest of the window is letterbox).
  Rect canvasOnScreen() const { return ToScreenRect(kCanvasRect); }

  static CanvasViewport For(int screenWidth, int screenHeight);
  // For the current Screen size.
  static CanvasViewport Current();
};

// One active object of a canvas, placed.
struct UiNode {
  GameObject* object = nullptr;
  Rect rect;                // canvas units, after moves and scales
  Rect clip = kCanvasRect;  // the part that can be seen and tapped, when clipped
  bool clipped = false;     // under a scroll view
  Vector2 scale{1, 1};      // accumulated Transform scale (for text sizes)
  float alpha = 1;          // accumulated CanvasGroup alpha
  int depth = 0;            // 0 for the canvas object itself

  bool Visible(Vector2 p) const { return rect.Contains(p) && (!clipped || clip.Contains(p)); }
};

// The root canvases (a canvas inside another canvas belongs to the outer one) of the persistent
// and the active scene that are active and enabled, in drawing order: ascending sortingOrder,
// then the persistent scene before the active one, then hierarchy order. The last one is on top.
void CollectCanvases(std::vector<Canvas*>& out);

// Every active object of a canvas in drawing order: parents before children, earlier siblings
// first. Later nodes are drawn over earlier ones. Appends to out.
void LayoutCanvas(const Canvas& canvas, std::vector<UiNode>& out);

// Places one object of a canvas (walking up to its root canvas); false when it is not under an
// active canvas or not active.
bool PlaceWidget(const GameObject& object, UiNode& out);

}  // namespace engine
