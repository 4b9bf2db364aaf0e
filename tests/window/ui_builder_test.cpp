/*
 * Small scenes are built in memory, turned into quads for a window of a given size, and checked as
 * numbers, with nothing drawn. In the scene tests, Boot registers and loads the scene, then Build
 * replaces the builder's quads and batches with those for the current state of the widgets. The
 * quads come in drawing order, parents before children and shadows before letters, so the tests
 * pick them by index. Positions are window pixels with y growing upwards. The sprite tests need no
 * scene and check how names become shape numbers and how those reach the shader.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/FontAtlas.h"
#include "backends/sdl/Shaders.h"
#include "backends/sdl/UiBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/PictureRegistry.h"

using namespace prismroll::sdl;
using namespace engine;

namespace {

// Square glyphs of one em, for checking where text lands without a font.
struct BoxGlyphs final : GlyphSource {
  AtlasGlyph glyph{0, 0, 1, 1, 0, 0.8f, 0.5f, 1.0f, true};
  bool ready() const override { return true; }
  // The character is ignored, so letters can be told apart only by their place in the quad list.
  const AtlasGlyph& Glyph(uint32_t, bool) override { return glyph; }
  float Advance(uint32_t, bool) const override { return 0.5f; }
  float Kerning(uint32_t, uint32_t, bool) const override { return 0; }
  float ascent() const override { return 0.8f; }
  float descent() const override { return 0.2f; }
  float lineHeight() const override { return 1.2f; }
};

class UiBuilderTest : public ::testing::Test {
 protected:
  // The scene registry is static and outlives a test, so it is reset before each one and again
  // after, for tests that don't use this fixture.
  void SetUp() override { ResetEngine(1); }
  void TearDown() override { ResetEngine(1); }

  // The offset runs from the anchor to the widget's centre: at anchor {1, 1}, an offset of -50 and
  // a size of 100 put the top right corner exactly on the canvas corner. A null parent makes a
  // root object.
  GameObject* Widget(Scene& s, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = s.CreateObject("w", parent ? parent->transform() : nullptr);
    go->AddComponent<RectTransform>()->Place(anchor, offset, size);
    return go;
  }
  GameObject* Canvas(Scene& s) {
    GameObject* c = s.CreateObject("canvas");
    // The qualifier is needed: inside this class plain Canvas means the helper method, not the
    // component.
    c->AddComponent<engine::Canvas>();
    c->AddComponent<RectTransform>()->Stretch();
    return c;
  }
  // The builders capture locals of the test by reference and fill in pointers used right after
  // this call, so the build has to run inside LoadNow and not later.
  void Boot(std::function<void(Scene&)> build) {
    SceneManager::Register(0, "Ui", std::move(build));
    SceneManager::LoadNow(0);
  }

  UiBuilder ui;
  BoxGlyphs glyphs;
};

}  // namespace

TEST_F(UiBuilderTest, TheCanvasIsLetterboxedAndWidgetsKeepTheirPlace) {
  Boot([&](Scene& s) {
    GameObject* c = Canvas(s);
    Widget(s, c, {1, 1}, {-50, -50}, {100, 100})->AddComponent<Image>()->sprite = "circle";
  });
  // A square screen: the 9:16 canvas is 562.5 wide, centred with bars left and right.
  ui.Build(1000, 1000, nullptr);
  ASSERT_EQ(ui.quads().size(), 1u);
  const UiQuad& q = ui.quads()[0];
  const float scale = 1000.0f / 1920.0f;
  // The left bar is 218.75 pixels and the widget starts 980 units into the canvas, so x is about
  // 729.2.
  EXPECT_NEAR(q.origin[0], (1000 - 1080 * scale) / 2 + (1080 - 100) * scale, 0.01f);
  EXPECT_NEAR(q.origin[1], (1920 - 100) * scale, 0.01f);
  EXPECT_NEAR(q.size[0], 100 * scale, 0.01f);
  EXPECT_EQ(static_cast<int>(q.shape[0]), kShapeCircle);
}

TEST_F(UiBuilderTest, PressedAndDisabledButtonsLookIt) {
  Button* button = nullptr;
  GameObject* label = nullptr;
  Boot([&](Scene& s) {
    GameObject* b = Widget(s, Canvas(s), {0.5f, 0.5f}, {}, {400, 200});
    b->AddComponent<Image>();
    button = b->AddComponent<Button>();
    label = Widget(s, b, {0.5f, 0.5f}, {}, {200, 100});
    label->AddComponent<Image>();
  });
  ui.Build(1080, 1920, nullptr);
  ASSERT_EQ(ui.quads().size(), 2u);
  // Copies, not references, because the next Build replaces the list they come from.
  const UiQuad up = ui.quads()[0], upLabel = ui.quads()[1];

  button->pressed = true;
  ui.Build(1080, 1920, nullptr);
  const UiQuad down = ui.quads()[0], downLabel = ui.quads()[1];
  EXPECT_LT(down.color[0], up.color[0]);
  EXPECT_LT(down.size[0], up.size[0]);
  // What sits on the button sinks with it, about the button's centre.
  EXPECT_LT(downLabel.size[0], upLabel.size[0]);
  // The label is centred on the button, so shrinking about the button's centre must leave its own
  // centre where it was.
  EXPECT_NEAR(downLabel.origin[0] + downLabel.size[0] / 2, upLabel.origin[0] + upLabel.size[0] / 2,
              0.01f);

  // Released first, so that the lower alpha below can come only from the button being disabled.
  button->pressed = false;
  button->interactable = false;
  ui.Build(1080, 1920, nullptr);
  EXPECT_LT(ui.quads()[0].color[3], up.color[3]);
}

TEST_F(UiBuilderTest, ScrollViewContentIsClippedAndHiddenThingsDrawNothing) {
  Image* hidden = nullptr;
  Image* empty = nullptr;
  Boot([&](Scene& s) {
    GameObject* c = Canvas(s);
    GameObject* view = Widget(s, c, {0.5f, 0.5f}, {}, {500, 500});
    view->AddComponent<ScrollView>()->contentOffset = {0, 300};
    GameObject* content = Widget(s, view, {0.5f, 0.5f}, {}, {500, 1500});
    content->AddComponent<Image>();
    hidden = Widget(s, c, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<Image>();
    empty = Widget(s, c, {0.5f, 0.5f}, {}, {10, 10})->AddComponent<Image>();
    empty->fillMethod = FillMethod::Radial360;
    empty->SetFillAmount(0);
  });
  hidden->SetEnabled(false);
  ui.Build(1080, 1920, nullptr);
  // The view has no Image, so it adds no quad of its own.
  ASSERT_EQ(ui.quads().size(), 1u);  // only the content: hidden and empty draw nothing
  ASSERT_EQ(ui.batches().size(), 1u);
  const UiClip& clip = ui.batches()[0].clip;
  EXPECT_TRUE(clip.on);
  // The view is 500 units square about (540, 960) at scale 1, so its lower left corner is at 290,
  // 710.
  EXPECT_EQ(clip.x, 290);
  EXPECT_EQ(clip.y, 710);
  EXPECT_EQ(clip.width, 500);
  EXPECT_EQ(clip.height, 500);
  // The quad keeps its full place, from 510 up, and is not cut to the view; the clip of its batch
  // does that.
  EXPECT_NEAR(ui.quads()[0].origin[1], 960 - 750 + 300, 0.01f);  // moved by the offset
}

TEST_F(UiBuilderTest, TextSitsInItsRectangleWithAShadowUnderneath) {
  Boot([&](Scene& s) {
    auto* t = Widget(s, Canvas(s), {0.5f, 0.5f}, {}, {400, 100})->AddComponent<Text>();
    t->text = "Hi";
    t->fontSize = 50;
    t->color = Color{1, 0.5f, 0, 1};
  });
  ui.Build(1080, 1920, &glyphs);
  ASSERT_EQ(ui.quads().size(), 4u);  // two shadows, then two letters
  // The text's red is 1, so a red of 0 shows that this quad is a shadow.
  EXPECT_FLOAT_EQ(ui.quads()[0].color[0], 0);
  const UiQuad& h = ui.quads()[2];
  EXPECT_EQ(static_cast<int>(h.shape[0]), kShapeGlyph);
  EXPECT_FLOAT_EQ(h.color[1], 0.5f);
  // Centred: "Hi" is 50 wide, so it starts 25 left of the middle, inside the rectangle.
  EXPECT_NEAR(h.origin[0], 540 - 25, 0.01f);
  EXPECT_GE(h.origin[1], 960 - 50);
  EXPECT_LE(h.origin[1] + h.size[1], 960 + 50 + 1e-3f);
}

TEST(UiSprites, KnownNamesHaveShapesAndOthersFallBackToAPanel) {
  bool known = false;
  // An empty name counts as known and gives the plain rectangle. The flag is written on success
  // and on failure: it starts false here and is true before the unknown name is looked up.
  EXPECT_EQ(ShapeForSprite("", &known), kShapeRect);
  EXPECT_TRUE(known);
  EXPECT_EQ(ShapeForSprite("star", &known), kShapeStar);
  EXPECT_EQ(ShapeForSprite("lock", &known), kShapeLock);
  EXPECT_EQ(ShapeForSprite("no such picture", &known), kShapeRounded);
  EXPECT_FALSE(known);
}

// A picture the game registers draws as its own shape after the built-in ones,
// and its body becomes that shape's case in the interface shader.
TEST(UiSprites, RegisteredPicturesFollowTheBuiltInShapes) {
  const int number = RegisterPicture("test-disc", "return r - 0.5;");
  bool known = false;
  const int shape = ShapeForSprite("test-disc", &known);
  EXPECT_TRUE(known);
  // The registry's number is an offset from the first picture shape, so the test holds whatever
  // was registered earlier.
  EXPECT_EQ(shape, kShapeFirstPicture + number);

  const std::string fragment = shaders::UiFragment();
  // The two searches differ only in the last character, which tells the prototype from the
  // definition. GLSL needs a function declared before it is called, so the prototype has to come
  // first.
  const size_t declared = fragment.find("float Skin(int shape, vec2 u);");
  const size_t defined = fragment.find("float Skin(int shape, vec2 u) {");
  const size_t body =
      fragment.find("if (shape == " + std::to_string(shape) + ") {\nreturn r - 0.5;");
  ASSERT_NE(declared, std::string::npos);
  ASSERT_NE(defined, std::string::npos);
  EXPECT_LT(declared, defined);
  EXPECT_NE(body, std::string::npos);
  EXPECT_GT(body, defined);
}

// A layer over the whole canvas (a dimming layer) covers the whole window at any shape, the
// letterbox included; a card over it keeps its place in the 9:16 band.
TEST_F(UiBuilderTest, FullCanvasLayersCoverTheWholeWindowAtAnyShape) {
  Boot([&](Scene& s) {
    GameObject* c = Canvas(s);
    GameObject* dim = s.CreateObject("dim", c->transform());
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    Widget(s, dim, {0.5f, 0.5f}, {}, {900, 1000})->AddComponent<Image>()->sprite = "rounded";
  });
  // One window wider than 9:16, one taller and one exact. At 540x1400 the scale is 0.5 and the
  // canvas 960 high, which leaves bars of 220 above and below.
  for (const auto& [w, h] : {std::pair{900, 700}, std::pair{540, 1400}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ui.Build(w, h, nullptr);
    ASSERT_EQ(ui.quads().size(), 2u);
    const UiQuad& layer = ui.quads()[0];
    EXPECT_NEAR(layer.origin[0], 0, 0.5f);
    EXPECT_NEAR(layer.origin[1], 0, 0.5f);
    EXPECT_NEAR(layer.size[0], w, 0.5f);
    EXPECT_NEAR(layer.size[1], h, 0.5f);
    const CanvasViewport v = CanvasViewport::For(w, h);
    const UiQuad& card = ui.quads()[1];
    EXPECT_NEAR(card.size[0], 900 * v.scale, 0.5f);
    // The card is a child of the layer but is still placed by the canvas: (1080 - 900) / 2 = 90
    // units from its left edge, not from the widened layer's.
    EXPECT_NEAR(card.origin[0], v.origin.x + 90 * v.scale, 0.5f);
  }
}
