/*
 * Drives the UI through simulated pointer input, one frame per change, and checks which widgets
 * react and where they are placed. UiTest builds canvases and widgets in a booted scene, and its
 * buttons append their names to a shared log that the tests compare with the expected clicks. Its
 * pointer helpers take canvas units and convert them to screen pixels through the current
 * viewport. ScrollTest adds a scrolling view on top, while the last tests check the viewport
 * arithmetic, group fading and slider fill directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Counts the presses that reach an object in the world, which shows whether the UI let a tap
// through.
struct WorldPad : Component {
  int downs = 0;
  void OnMouseDown() override { ++downs; }
};

}  // namespace

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Comes after the base SetUp, which prepares the engine that the event system is installed
    // into.
    UiEventSystem::Install();
  }

  GameObject* CanvasObject(Scene& s, const std::string& name, int sortingOrder = 0) {
    GameObject* go = s.CreateObject(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }

  // A widget centred at `center` of its parent's bottom-left corner.
  GameObject* Widget(Scene& s, GameObject* parent, const std::string& name, Vector2 center,
                     Vector2 size, bool catchesTaps = true) {
    GameObject* go = s.CreateObject(name, parent->transform());
    go->AddComponent<RectTransform>()->Place({0, 0}, center, size);
    // The Image is what a tap can hit. With raycastTarget off the widget is still drawn, but taps
    // pass through to whatever lies below.
    go->AddComponent<Image>()->raycastTarget = catchesTaps;
    return go;
  }

  Button* ButtonAt(Scene& s, GameObject* parent, const std::string& name, Vector2 center,
                   Vector2 size) {
    auto* b = Widget(s, parent, name, center, size)->AddComponent<Button>();
    // name is captured by value because the listener runs long after this call has returned.
    b->AddListener([this, name] { log.push_back(name); });
    return b;
  }

  void Press(Vector2 canvas) {
    // Uses the viewport for the current Screen size, so a test that wants another size sets it
    // before pressing.
    const Vector2 p = CanvasViewport::Current().ToScreen(canvas);
    Input::SetPointerPosition(p);
    Input::SetMouseButton(0, true);
    runtime.Step();
  }
  // Leaves the button state alone, so after Press this is a drag.
  void MoveTo(Vector2 canvas) {
    Input::SetPointerPosition(CanvasViewport::Current().ToScreen(canvas));
    runtime.Step();
  }
  void Release() {
    Input::SetMouseButton(0, false);
    runtime.Step();
  }
  // The press and the release get a frame each, so the down and the up are seen as separate
  // changes.
  void Tap(Vector2 canvas) {
    Press(canvas);
    Release();
  }
  // Holds still at the end before letting go, so nothing flings.
  void Drag(Vector2 from, Vector2 to, int steps = 5, bool fling = false) {
    Press(from);
    // The cast keeps i / steps from being an integer division, which would give 0 until the last
    // step. Dragging from y 1300 to 800 in 5 steps moves 100 units a frame.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    if (!fling) runtime.RunFrames(10);
    Release();
  }
};

TEST_F(UiTest, ATapGoesToTheTopmostRaycastTargetOnly) {
  Boot([this](Scene& s) {
    // Created first, drawn last: sorting order beats creation order.
    GameObject* popup = CanvasObject(s, "popup", 5);
    ButtonAt(s, popup, "popup", {540, 1500}, {200, 200});
    GameObject* main = CanvasObject(s, "main");
    ButtonAt(s, main, "hidden", {540, 1500}, {200, 200});
    // back covers x 340 to 740 and front 400 to 800, so a tap at 380 can hit back alone, while one
    // at 700 lies inside both.
    ButtonAt(s, main, "back", {540, 960}, {400, 400});
    ButtonAt(s, main, "front", {600, 960}, {400, 400});
    // Lies over both buttons and comes later, so it would take their taps if it were a raycast
    // target.
    Widget(s, main, "label", {540, 960}, {600, 600}, /*catchesTaps=*/false);
    ButtonAt(s, main, "covered", {540, 300}, {200, 200});
    // A later sibling that spans x 0 to 1080 and y 100 to 500. It has no listener, so a tap on the
    // covered button leaves the log empty.
    Widget(s, main, "dimming", {540, 300}, {1080, 400});
    ButtonAt(s, main, "off", {900, 1800}, {100, 100})->gameObject()->SetActive(false);
    Button* locked = ButtonAt(s, main, "locked", {100, 1800}, {100, 100});
    locked->interactable = false;
  });

  struct Case {
    Vector2 at;
    std::vector<std::string> clicks;
  } cases[] = {
      {{380, 960}, {"back"}},   // only the back button is there
      {{700, 960}, {"front"}},  // the later sibling is drawn over the earlier one
      {{540, 1500}, {"popup"}}, {{540, 300}, {}},  // the dimming layer swallows the tap
      {{900, 1800}, {}},                           // inactive widgets are not there
      {{100, 1800}, {}},                           // not interactable
  };
  for (const Case& c : cases) {
    log.clear();
    Tap(c.at);
    EXPECT_EQ(log, c.clicks) << "tap at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(UiTest, WidgetsTakeTapsBeforeTheWorldAndMissesFallThrough) {
  WorldPad* pad = nullptr;
  GameObject* cover = nullptr;
  Boot([&](Scene& s) {
    GameObject* cam = s.CreateObject("camera");
    cam->transform()->localPosition = {0, 0, -4};
    cam->AddComponent<Camera>();
    GameObject* ball = s.CreateObject("ball");
    ball->AddComponent<SphereCollider>();
    pad = ball->AddComponent<WorldPad>();
    GameObject* canvas = CanvasObject(s, "canvas");
    // Spans 50 to 150 on both axes, far from the centre, so the first tap shows that a canvas does
    // not block the world where it has no widget.
    ButtonAt(s, canvas, "corner", {100, 100}, {100, 100});
    cover = Widget(s, canvas, "cover", {540, 960}, {300, 300});
    cover->SetActive(false);
  });
  const Vector2 centre{540, 960};  // the ball is in the middle of the screen
  Tap(centre);
  EXPECT_EQ(pad->downs, 1);
  cover->SetActive(true);
  Tap(centre);
  EXPECT_EQ(pad->downs, 1) << "a raycast target over the ball takes the tap";
  cover->GetComponent<Image>()->raycastTarget = false;
  Tap(centre);
  EXPECT_EQ(pad->downs, 2) << "a plain picture does not";
}

TEST_F(UiTest, AButtonClicksOnlyWhenReleasedOverItself) {
  Button* ok = nullptr;
  Boot([&](Scene& s) {
    GameObject* canvas = CanvasObject(s, "canvas");
    ok = ButtonAt(s, canvas, "ok", {540, 960}, {300, 150});
    ButtonAt(s, canvas, "other", {540, 600}, {300, 150});
  });
  Press({540, 960});
  EXPECT_TRUE(ok->pressed);
  // The button ends at y 1035, so 1400 is well outside it.
  MoveTo({540, 1400});
  Release();
  EXPECT_FALSE(ok->pressed);
  EXPECT_TRUE(log.empty()) << "slid off before letting go";

  Press({540, 960});
  MoveTo({540, 600});
  Release();
  EXPECT_TRUE(log.empty()) << "released over another button: neither clicks";

  Press({540, 960});
  // Still within x 390 to 690 and y 885 to 1035, so small movement during a press does not cost
  // the click.
  MoveTo({600, 980});
  Release();
  EXPECT_EQ(log, std::vector<std::string>{"ok"});
}

TEST_F(UiTest, ASliderFollowsThePointerWithinItsRange) {
  Slider* slider = nullptr;
  std::vector<float> changes;
  Boot([&](Scene& s) {
    GameObject* canvas = CanvasObject(s, "canvas");
    GameObject* track = Widget(s, canvas, "track", {540, 960}, {800, 60});  // x 140..940
    slider = track->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->AddListener([&](float v) { changes.push_back(v); });
    // The handle is a child; grabbing it moves its slider.
    Widget(s, track, "handle", {0, 30}, {80, 80});
  });
  // (340 - 140) / 800 is a quarter of the track, and a quarter of the range 0 to 10 is 2.5.
  Press({340, 960});
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  MoveTo({1000, 900});  // past the end, and off the track vertically
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Release();
  // Two entries exactly: letting go does not notify the listener again.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f}));

  slider->interactable = false;
  // If the slider reacted, this drag to the left end would bring it down to 0.
  Drag({940, 960}, {140, 960});
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

class ScrollTest : public UiTest {
 protected:
  ScrollView* view = nullptr;
  GameObject* content = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    Boot([this](Scene& s) {
      GameObject* canvas = CanvasObject(s, "canvas");
      GameObject* viewObj = Widget(s, canvas, "view", {540, 960}, {1080, 1000});  // y 460..1460
      view = viewObj->AddComponent<ScrollView>();
      content = s.CreateObject("content", viewObj->transform());
      auto* rt = content->AddComponent<RectTransform>();
      // With anchors and pivot in the bottom-left corner, an offset of 0 puts the content's bottom
      // on the view's bottom. The content is 3000 high in a view of 1000, so the offset can run
      // from 0 down to -2000.
      rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
      rt->sizeDelta = {1080, 3000};  // y 460..3460 before scrolling
      ButtonAt(s, content, "level1", {540, 200}, {200, 200});
      ButtonAt(s, content, "level9", {540, 1600}, {200, 200});  // above the view at first
    });
  }
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsExtent) {
  Drag({540, 1300}, {540, 800});
  EXPECT_FLOAT_EQ(view->contentOffset.y, -500);
  EXPECT_FLOAT_EQ(view->contentOffset.x, 0) << "horizontal scrolling is off";

  // Moves up by 800 from an offset of -500, which would give 300 without the limit.
  Drag({540, 600}, {540, 1400});
  EXPECT_FLOAT_EQ(view->contentOffset.y, 0) << "the content's bottom stays at the view's";
  // The pointer ends far below the view, at y -3600, yet the drag keeps its hold on the content.
  Drag({540, 1400}, {540, 1400 - 5000.0f}, 20);
  EXPECT_FLOAT_EQ(view->contentOffset.y, -2000) << "its top stays at the view's top";

  // Back to the start, so that a frozen view that still moved would show as a nonzero offset.
  view->contentOffset = {};
  view->frozen = true;
  Drag({540, 1300}, {540, 800});
  EXPECT_FLOAT_EQ(view->contentOffset.y, 0);
}

TEST_F(ScrollTest, ButtonsInsideClickOnATapButNotOnADragAndOnlyWhereVisible) {
  const Vector2 level1{540, 460 + 200};
  Tap(level1);
  EXPECT_EQ(log, std::vector<std::string>{"level1"});
  log.clear();
  Drag(level1, level1 + Vector2{0, -300});
  EXPECT_TRUE(log.empty()) << "the press turned into a scroll";
  EXPECT_FLOAT_EQ(view->contentOffset.y, -300);

  view->contentOffset = {};
  const Vector2 level9{540, 460 + 1600};  // drawn above the view: clipped away
  Tap(level9);
  EXPECT_TRUE(log.empty());
  // Brings the button's centre from y 2060 to 1260, inside the visible range of 460 to 1460, so
  // the same button now gets its tap.
  view->contentOffset = {0, -800};
  Tap(level9 + Vector2{0, -800});
  EXPECT_EQ(log, std::vector<std::string>{"level9"});
}

TEST_F(ScrollTest, AFlingCarriesOnAfterReleaseUntilItDiesOrIsFrozen) {
  Drag({540, 1400}, {540, 1000}, 4, /*fling=*/true);  // 100 units a frame
  const float released = view->contentOffset.y;
  runtime.RunFrames(5);
  const float later = view->contentOffset.y;
  EXPECT_LT(later, released);
  // Five seconds are enough for the fling to die out or reach the end of the content; the frames
  // after that confirm that it has really stopped.
  runtime.RunSeconds(5);
  const float settled = view->contentOffset.y;
  EXPECT_GE(settled, -2000);
  runtime.RunFrames(5);
  EXPECT_FLOAT_EQ(view->contentOffset.y, settled);

  view->contentOffset = {};
  Drag({540, 1400}, {540, 1000}, 4, /*fling=*/true);
  // Set after the release, while the fling is still under way, so freezing has to stop motion
  // already started and not just ignore new drags.
  view->frozen = true;
  const float frozenAt = view->contentOffset.y;
  runtime.RunFrames(5);
  EXPECT_FLOAT_EQ(view->contentOffset.y, frozenAt);
}

TEST_F(UiTest, MovedAndScaledWidgetsAreTappedWhereTheyAreDrawn) {
  GameObject* panel = nullptr;
  GameObject* child = nullptr;
  Boot([&](Scene& s) {
    GameObject* canvas = CanvasObject(s, "canvas");
    panel = Widget(s, canvas, "panel", {540, 960}, {800, 800}, false);  // 140..940, 560..1360
    child = ButtonAt(s, panel, "child", {600, 400}, {200, 200})->gameObject();  // 640..840
  });
  panel->transform()->localScale = {0.5f, 0.5f, 1};  // about the panel's centre (540, 960)
  panel->transform()->localPosition = {100, 0, 0};
  UiNode n;
  ASSERT_TRUE(PlaceWidget(*child, n));
  // The child's left edge at 640 is 100 right of the panel's centre; halved that is 50, and the
  // shift of 100 puts it at 690. With a width of 100 it is drawn from 690 to 790.
  EXPECT_FLOAT_EQ(n.rect.x, 540 + (640 - 540) * 0.5f + 100);
  EXPECT_FLOAT_EQ(n.rect.width, 100);
  EXPECT_FLOAT_EQ(n.scale.x, 0.5f);

  // This is the tap that tells the two apart: the child's centre is at x 740 both as laid out and
  // as drawn, so the tap there would hit either way.
  Tap({830, 960});  // inside the child as laid out, outside it as drawn
  EXPECT_TRUE(log.empty());
  Tap({n.rect.center().x, n.rect.center().y});
  EXPECT_EQ(log, std::vector<std::string>{"child"});
}

TEST(CanvasViewportTest, TheCanvasFitsAnyScreenWithLetterboxing) {
  struct Case {
    int w, h;
    float scale;
    Vector2 origin;
  } cases[] = {
      {1080, 1920, 1, {0, 0}},
      {540, 960, 0.5f, {0, 0}},
      {1920, 1080, 0.5625f, {656.25f, 0}},  // a landscape window: bars left and right
      {1080, 2400, 1, {0, 240}},            // a tall phone: bars above and below
      {0, 0, 1 / 1920.0f, {0.5f - 1080 / 1920.0f / 2, 0}},  // a minimised window stays finite
  };
  // The scale is the smaller of w / 1080 and h / 1920, and the space left over is split evenly.
  // For 1920x1080 that is 0.5625, a canvas 607.5 wide and bars of (1920 - 607.5) / 2 = 656.25. A
  // 0x0 window gives the numbers of a 1x1 one, so converting back never divides by zero.
  for (const Case& c : cases) {
    const CanvasViewport v = CanvasViewport::For(c.w, c.h);
    EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.origin.x, c.origin.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.origin.y, c.origin.y) << c.w << "x" << c.h;
    const Vector2 back = v.ToCanvas(v.ToScreen({300, 1700}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 1700, 1e-3);
  }
}

TEST_F(UiTest, TapsLandOnTheLetterboxedCanvas) {
  Screen::width = 1920;
  Screen::height = 1080;
  Boot([this](Scene& s) {
    ButtonAt(s, CanvasObject(s, "canvas"), "wide", {540, 960}, {1080, 200});
  });
  // Lands on screen pixel 960,540, since 656.25 + 540 * 0.5625 = 960.
  Tap({540, 960});
  EXPECT_EQ(log, std::vector<std::string>{"wide"});
  // The bar left of the canvas holds no widget, though the button spans the canvas's width.
  log.clear();
  // Given in screen pixels, without the helper's conversion: x 100 is left of the canvas edge at
  // 656.25, while y 540 is level with the button.
  Input::SetPointerPosition({100, 540});
  Input::SetMouseButton(0, true);
  runtime.Step();
  Release();
  EXPECT_TRUE(log.empty());
}

// A group fades its whole subtree and nested groups multiply; a slider with a fill image shows
// its value by the image's fill.
TEST(CanvasGroupTest, GroupsFadeTheirSubtreeAndASliderFillsItsImage) {
  ResetEngine(1);
  Scene* scene = nullptr;
  // The builder runs during Boot, so it must be registered first, and scene stays null until Boot
  // has returned.
  SceneManager::Register(0, "Ui", [&scene](Scene& s) { scene = &s; });
  HeadlessRuntime runtime(1);
  runtime.Boot(0);
  GameObject* canvas = scene->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  GameObject* outer = scene->CreateObject("Outer", canvas->transform());
  outer->AddComponent<RectTransform>()->Stretch();
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = scene->CreateObject("Inner", outer->transform());
  inner->AddComponent<RectTransform>()->Stretch();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.4f;
  GameObject* leaf = scene->CreateObject("Leaf", inner->transform());
  leaf->AddComponent<RectTransform>()->Stretch();
  UiNode node;
  ASSERT_TRUE(PlaceWidget(*leaf, node));
  // 0.5 * 0.4 = 0.2. With the inner group disabled its factor drops out and 0.5 remains; the
  // canvas lies above both groups and stays at 1.
  EXPECT_FLOAT_EQ(node.alpha, 0.2f);
  innerGroup->SetEnabled(false);
  ASSERT_TRUE(PlaceWidget(*leaf, node));
  EXPECT_FLOAT_EQ(node.alpha, 0.5f);
  ASSERT_TRUE(PlaceWidget(*canvas, node));
  EXPECT_FLOAT_EQ(node.alpha, 1.0f);

  auto* fill = leaf->AddComponent<Image>();
  auto* slider = leaf->AddComponent<Slider>();
  slider->fillImage = fill;
  slider->minValue = 10;
  slider->maxValue = 20;
  slider->SetValue(12.5f);
  // (12.5 - 10) / (20 - 10) = 0.25; the fill follows the position within the range, not the raw
  // value.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  // 40 is limited to the maximum of 20, and the fill is updated even though listeners are not
  // told.
  slider->SetValueWithoutNotify(40);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  ResetEngine(1);
}
