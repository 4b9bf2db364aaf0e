// The look in the real scenes: the menu after a run wears that run's last colour, the menu's
// panels open and close over the dimming layer, and a run starts behind its cover.

#include "content/scenes/Scenes.h"
#include "engine/anim/Animation.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/ColorIndex.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/SceneIndex.h"
#include "game/presentation/Animations.h"
#include "game/presentation/Theming.h"
#include "tests/game/RunFixture.h"

namespace {

// Boots the registered scenes and checks how their look behaves over time: the colour carried from
// a run into the menu, the settings panel with its dimming layer, and the cover at the start of a
// run. Objects are found by name in the current scene, so a lookup is good only until the next
// scene loads. Clicks act at once, while clips and fades need the clock to run before their
// results can be read.
class SceneLookTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Past the first-run tutorial, so the menu stays on the map.
    engine::Prefs::SetInt(keys::FirstLaunch, 1);
    MapManager::FirstLaunch = 1;
    RegisterScenes();
  }
  engine::GameObject* Find(const char* name) { return runtime.scene()->Find(name); }
  template <class T>
  T* Get(const char* name) {
    // Gives null for a missing object, so the ASSERT lines can report it instead of crashing.
    engine::GameObject* go = Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

TEST_F(SceneLookTest, MenuAfterARunWearsTheColorTheRunEndedWith) {
  for (const int last : {colors::kYellow, colors::kWhite}) {
    SCOPED_TRACE(last);
    runtime.Boot(scenes::kTutorialLevel + 1);
    runtime.Step();
    Player::Pcollor = last;  // a switcher, or the white bonus, in the last moments of the run
    Game::game->BackToMenu();
    runtime.Step();
    ASSERT_EQ(runtime.scene()->buildIndex(), scenes::kMenu);
    runtime.Step();
    for (const char* name : {"TopBar", "BottomBar", "Background"}) {
      SCOPED_TRACE(name);
      const auto* image = Get<engine::Image>(name);
      const auto* tint = Get<PanelColor>(name);
      ASSERT_TRUE(image && tint);
      if (const auto row = tint->matrix.For(last)) {
        EXPECT_EQ(image->color, *row);
      } else {
        for (const int c : {colors::kRed, colors::kYellow, colors::kBlue})
          EXPECT_NE(image->color, *tint->matrix.For(c));
      }
    }
  }
}

TEST_F(SceneLookTest, SettingsPanelOpensAndClosesOverTheDimmingLayer) {
  runtime.Boot(scenes::kMenu);
  runtime.Step();
  auto* dimming = Get<engine::Animation>("Dimming");
  auto* dimImage = Get<engine::Image>("Dimming");
  engine::GameObject* panel = Find("SettingsPanel");
  ASSERT_TRUE(dimming && dimImage && panel);
  EXPECT_FALSE(dimImage->raycastTarget);
  Get<engine::Button>("SettingsButton")->Click();
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_TRUE(dimImage->raycastTarget);
  EXPECT_TRUE(panel->GetComponent<engine::Animation>()->IsPlaying("OpenSettings"));
  // Half a second outlasts the opening clip, so the values below are its end state.
  runtime.RunSeconds(0.5);
  EXPECT_NEAR(dimImage->color.a, 0.62f, 0.01f);
  EXPECT_FLOAT_EQ(panel->transform()->localScale.x, 1);
  const auto* fade = panel->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(fade->alpha, 1);

  panel->transform()
      ->Find("Card")
      ->Find("Close")
      ->gameObject()
      ->GetComponent<engine::Button>()
      ->Click();
  // Taps pass through as soon as closing starts, while the panel is still visible and fading.
  EXPECT_FALSE(dimImage->raycastTarget);
  EXPECT_TRUE(panel->activeInHierarchy());  // its closing clip plays first
  runtime.RunSeconds(0.1);
  EXPECT_GT(fade->alpha, 0);
  EXPECT_LT(fade->alpha, 1);
  // With the 0.1 seconds above, this makes half a second, after which the panel must have switched
  // itself off.
  runtime.RunSeconds(0.4);
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_NEAR(dimImage->color.a, 0, 0.01f);
}

// The lives and coins shops, the endless panel and the skins page swell in and fade out by
// their clips like Settings: the dimming layer darkens behind the first three and catches the
// taps meant for the map; the skins page leaves it alone.
TEST_F(SceneLookTest, ShopEndlessAndSkinsPanelsOpenAndCloseByTheirClips) {
  engine::Prefs::SetInt(keys::CurrentLevel, 6);
  runtime.Boot(scenes::kMenu);
  runtime.Step();
  auto* dimImage = Get<engine::Image>("Dimming");
  ASSERT_NE(dimImage, nullptr);
  auto buttonIn = [](engine::GameObject* root, const char* name) -> engine::Button* {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  };
  struct Case {
    const char* entry;
    engine::GameObject* panel;
    const char* close;
    const char* openClip;
    const char* closeClip;
    bool dims;
  };
  const Case cases[] = {
      {"LivesCounter", Find("LivesShop"), "LivesShopClose", "OpenSettings", "CloseSettings", true},
      {"CurrencyCounter", Find("CurrencyShop"), "CurrencyShopClose", "OpenSettings",
       "CloseSettings", true},
      {"EndlessRun", Find("EndlessPanel")->transform()->Find("Window")->gameObject(), "Close",
       "OpenSettings", "CloseSettings", true},
      {"Skins", Find("SkinsPanel")->transform()->Find("Page")->gameObject(), "Close", "OpenSkins",
       "CloseSkins", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_NE(c.panel, nullptr);
    EXPECT_FALSE(c.panel->activeSelf());
    Get<engine::Button>(c.entry)->Click();
    const auto* anim = c.panel->GetComponent<engine::Animation>();
    const auto* fade = c.panel->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(anim && fade);
    EXPECT_TRUE(c.panel->activeInHierarchy());
    EXPECT_TRUE(anim->IsPlaying(c.openClip));
    EXPECT_EQ(dimImage->raycastTarget, c.dims);
    runtime.RunSeconds(0.1);
    EXPECT_GT(fade->alpha, 0);
    EXPECT_LT(c.panel->transform()->localScale.x, 1.05f);
    runtime.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
    EXPECT_NEAR(dimImage->color.a, c.dims ? 0.62f : 0, 0.01f);

    buttonIn(c.panel, c.close)->Click();
    EXPECT_TRUE(anim->IsPlaying(c.closeClip));
    EXPECT_TRUE(c.panel->activeInHierarchy()) << "its closing clip plays first";
    EXPECT_FALSE(dimImage->raycastTarget);
    runtime.RunSeconds(0.1);
    EXPECT_LT(fade->alpha, 1);
    runtime.RunSeconds(0.5);
    EXPECT_FALSE(c.panel->activeSelf());
    EXPECT_NEAR(dimImage->color.a, 0, 0.01f);
  }
}

// With the level panel open, the map's Settings button lies under the dimming layer like every
// other map control: a finger on it reaches the layer, not the button.
TEST_F(SceneLookTest, TheMapsSettingsButtonSitsUnderTheLevelPanelsDimming) {
  engine::UiEventSystem::Install();
  runtime.Boot(scenes::kMenu);
  runtime.Step();
  auto* open = Get<engine::Button>("SettingsButton");
  engine::GameObject* settings = Find("SettingsPanel");
  ASSERT_TRUE(open && settings);
  engine::UiNode node;
  ASSERT_TRUE(engine::PlaceWidget(*open->gameObject(), node));
  const engine::Vector2 centre = node.rect.center();
  auto tap = [this, centre] {
    engine::Input::SetPointerPosition(engine::CanvasViewport::Current().ToScreen(centre));
    engine::Input::SetMouseButton(0, true);
    runtime.Step();
    engine::Input::SetMouseButton(0, false);
    runtime.Step();
  };
  EXPECT_EQ(engine::UiEventSystem::Raycast(centre), open->GetComponent<engine::Image>());

  MapManager* map = Get<MapManager>("MapManager");
  map->levelSettings[1]->LevelButton->GetComponent<engine::Button>()->Click();
  runtime.RunSeconds(0.5);
  const engine::Graphic* hit = engine::UiEventSystem::Raycast(centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_NE(hit, open->GetComponent<engine::Image>());
  EXPECT_NE(hit->gameObject()->transform()->root(), open->transform()->root())
      << "something above the map takes the finger";
  tap();
  EXPECT_FALSE(settings->activeSelf()) << "Settings does not open over the level panel";
}

TEST_F(SceneLookTest, RunStartsBehindItsCoverForOneSecond) {
  runtime.Boot(scenes::kTutorialLevel + 1);
  runtime.Step();
  auto* cover = Get<engine::Image>("Cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
  runtime.RunSeconds(0.95);
  EXPECT_EQ(cover->color.a, 1);
  // Brings the total to about 1.3 seconds, past the one-second hold and the short fade. The last
  // fade step can land below zero, hence the check for at most 0.
  runtime.RunSeconds(0.35);
  EXPECT_LE(cover->color.a, 0);
}

// The map's backdrop goes on beyond the interface's 9:16 canvas, so a tall or a wide window
// shows its grid and lights all round instead of flat bands.
TEST_F(SceneLookTest, MapBackdropFillsAWindowOfAnyShape) {
  runtime.Boot(scenes::kMenu);
  runtime.Step();
  ASSERT_EQ(runtime.scene()->buildIndex(), scenes::kMenu);
  std::vector<engine::Rect> lines;
  for (engine::Transform* t : Find("Background")->transform()->children())
    if (engine::UiNode node;
        t->gameObject()->name == "GridLine" && engine::PlaceWidget(*t->gameObject(), node))
      lines.push_back(node.rect);
  for (const engine::Vector2 size : {engine::Vector2{540, 1400}, engine::Vector2{1400, 700}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    const engine::CanvasViewport v =
        engine::CanvasViewport::For(static_cast<int>(size.x), static_cast<int>(size.y));
    const engine::Vector2 low = v.ToCanvas({0, 0}), high = v.ToCanvas(size);
    // A line in each band outside the canvas, and every line across the whole window.
    int below = 0, above = 0;
    for (const engine::Rect& r : lines) {
      below += r.y < 0 && r.y > low.y;
      above += r.y > engine::kCanvasHeight && r.y < high.y;
      EXPECT_LE(r.x, low.x);
      EXPECT_GE(r.xMax(), high.x);
    }
    if (low.y < -engine::kCanvasHeight / 12) {
      EXPECT_GT(below, 0);
      EXPECT_GT(above, 0);
    }
  }
}

}  // namespace
