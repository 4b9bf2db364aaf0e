#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/UiBuilder.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/core/ResetHooks.h"
#include "engine/scene/GameObject.h"

using namespace prismroll::sdl;
using namespace engine;

namespace {

struct Cover {
  const char* what;
  Color color;
  std::string sprite;
  bool wholeCanvas;
  FillMethod fill;
  bool covers;
};

// Whether a frame whose interface holds this one image may skip drawing the world under it.
bool Covers(const Cover& c, int width, int height) {
  ResetEngine(1);
  SceneManager::Register(0, "Cover", [&](Scene& s) {
    GameObject* canvas = s.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* go = s.CreateObject("cover", canvas->transform());
    auto* rect = go->AddComponent<RectTransform>();
    if (c.wholeCanvas)
      rect->Stretch();
    else
      rect->Place({0.5f, 0.5f}, {}, {1080, 1900});
    Image* image = go->AddComponent<Image>();
    image->color = c.color;
    image->sprite = c.sprite;
    image->fillMethod = c.fill;
    image->SetFillAmount(0.5f);
  });
  SceneManager::LoadNow(0);
  UiBuilder ui;
  ui.Build(width, height, nullptr);
  bool covered = false;
  for (const UiQuad& q : ui.quads()) covered = covered || CoversScreen(q, width, height);
  ResetEngine(1);
  return covered;
}

}  // namespace

// Only an opaque plain rectangle over every pixel hides the world: a see-through cover while it
// fades, a rounded panel's corners or a panel short of an edge let it show.
TEST(UiCover, OnlyAnOpaqueRectangleOverTheWholeScreenHidesTheWorld) {
  const Cover cases[] = {
      {"a scene's black cover", Color{0, 0, 0, 1}, "", true, FillMethod::None, true},
      {"the cover while it fades", Color{0, 0, 0, 0.85f}, "", true, FillMethod::None, false},
      {"a rounded panel over the canvas", Color{0, 0, 0, 1}, "panel", true, FillMethod::None,
       false},
      {"a half-filled bar over the canvas", Color{0, 0, 0, 1}, "", true, FillMethod::Horizontal,
       false},
      {"a panel 20 units short of the top and bottom", Color{0, 0, 0, 1}, "", false,
       FillMethod::None, false},
  };
  for (const Cover& c : cases) {
    EXPECT_EQ(Covers(c, 540, 960), c.covers) << c.what;
    // A window of another shape: the cover reaches into the letterbox bars too.
    EXPECT_EQ(Covers(c, 1000, 1000), c.covers) << c.what << ", square window";
  }
}
