// The settings panel as the scenes build it: its controls reach the settings.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/scenes/MenuScene.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/SettingsPanel.h"
#include "engine/input/Input.h"
#include "engine/media/Media.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/gameplay/Score.h"
#include "game/services/Analytics.h"
#include "game/services/GlowController.h"
#include "game/services/Settings.h"
#include "tests/engine/EngineFixture.h"

using engine::Prefs;

namespace {

// A toggle's picture sits on the button that takes its taps.
engine::Button* ButtonOf(const engine::Image* picture) {
  // Goes one level up from the picture, so a picture moved deeper under its button would no longer
  // find it.
  return picture->transform()->parent()->gameObject()->GetComponent<engine::Button>();
}

// Builds the panel alone on a bare canvas, with two audio sources and a glow effect to watch.
// Tests of the full menu or run scene skip BootPanel and use only the in-memory store.
class SettingsPanelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fresh store in memory for each test, so the settings start from their defaults and nothing
    // saved by one test reaches another.
    Prefs::Install(std::make_unique<engine::MemoryStore>());
  }

  void BootPanel(bool runScene) {
    Boot([&](engine::Scene& s) {
      auto* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::RectTransform>()->Stretch();
      auto* audio = s.CreateObject("Audio");
      fx = audio->AddComponent<engine::AudioSource>();
      music = audio->AddComponent<engine::AudioSource>();
      SettingsPanelOptions o;
      o.fx = fx;
      o.music = music;
      // This flag and isMenu below are set as opposites from one argument: in a run the glow
      // follows the panel, in the menu it stays off.
      o.glowFollowsPanel = runScene;
      o.onOpen = [this] { ++opened; };
      panel = BuildSettingsPanel(s, canvas->transform(), o);
      auto* cam = s.CreateObject("Camera");
      glow = cam->AddComponent<engine::GlowEffect>();
      auto* controller = cam->AddComponent<GlowController>();
      controller->isMenu = !runScene;
      // Joined last, since the panel is built before the camera and its controller exist.
      panel.settings->glowController = controller;
    });
  }

  SettingsPanel panel;
  engine::AudioSource* fx = nullptr;
  engine::AudioSource* music = nullptr;
  engine::GlowEffect* glow = nullptr;
  int opened = 0;
};

TEST_F(SettingsPanelTest, ControlsReachTheSettings) {
  BootPanel(/*runScene=*/false);
  EXPECT_FALSE(panel.panel->activeSelf());
  EXPECT_FLOAT_EQ(Settings::SoundVolume, kDefaultSoundVolume);
  EXPECT_FLOAT_EQ(Settings::MusicVolume, kDefaultMusicVolume);
  // The default sensitivity is 0.2. Adding 0.8 compares the sum with 1, which is the same check
  // with a tolerance suited to values near 1.
  EXPECT_FLOAT_EQ(Settings::SensetivityValue + 0.8f, 1.0f);
  EXPECT_FLOAT_EQ(fx->volume, kDefaultSoundVolume);

  panel.openButton->Click();
  EXPECT_TRUE(panel.panel->activeSelf());
  EXPECT_EQ(opened, 1);

  panel.settings->Music->SetValue(0.3f);
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  // Keys are written out as text here and not taken from constants, so renaming a stored key,
  // which would lose players' saved settings, fails the test.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicSettings", -1), 0.3f);
  panel.settings->Sound->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundSettings", -1), 0.5f);
  panel.settings->Sensitivity->SetValue(0.7f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivitySettings", -1), 0.7f);

  // Each toggle's button carries its own picture.
  struct Toggle {
    engine::Image* picture;
    const char* key;
  };
  for (const Toggle& t : {Toggle{panel.settings->GlowButton.get(), "Toggle"},
                          Toggle{panel.settings->VibrateButton.get(), "Toggle2"},
                          Toggle{panel.settings->ParticleButton.get(), "Toggle3"}}) {
    SCOPED_TRACE(t.key);
    // The toggles start on, so a single click stores 0 and shows the "off" picture. Going through
    // the picture's parent also proves that the button changes its own picture and not a
    // neighbour's.
    ButtonOf(t.picture)->Click();
    EXPECT_EQ(Prefs::GetInt(t.key, -1), 0);
    EXPECT_EQ(t.picture->sprite, "off");
  }

  panel.closeButton->Click();
  EXPECT_FALSE(panel.panel->activeSelf());
  EXPECT_FALSE(glow->enabled()) << "the menu never glows";
}

TEST_F(SettingsPanelTest, RunSceneGlowFollowsTheToggleWhenThePanelCloses) {
  BootPanel(/*runScene=*/true);
  ASSERT_TRUE(glow->enabled());
  panel.openButton->Click();
  // Opening the panel switches the glow off even though the toggle is on; closing brings it back
  // according to the toggle.
  EXPECT_FALSE(glow->enabled());
  panel.closeButton->Click();
  EXPECT_TRUE(glow->enabled());

  panel.openButton->Click();
  ButtonOf(panel.settings->GlowButton.get())->Click();
  panel.closeButton->Click();
  // The toggle was changed while the glow was already off, so the new choice can only be seen
  // after closing. The next round turns it on again to show that both directions work.
  EXPECT_FALSE(glow->enabled());

  panel.openButton->Click();
  ButtonOf(panel.settings->GlowButton.get())->Click();
  panel.closeButton->Click();
  EXPECT_TRUE(glow->enabled());
}

// The player's fingers, through the UI event system.
class SettingsPanelTapTest : public SettingsPanelTest {
 protected:
  void SetUp() override {
    SettingsPanelTest::SetUp();
    engine::UiEventSystem::Install();
  }
  // Finds where the layout puts the widget and turns that canvas point into screen pixels, which
  // is what the pointer input takes. The fraction runs from left to right at half height: for a
  // widget at x 100 and 200 wide, 0.1 gives 120 and 1.0 gives the right edge, 300.
  engine::Vector2 ScreenPoint(const engine::Component* widget, float across = 0.5f) {
    engine::UiNode node;
    EXPECT_TRUE(engine::PlaceWidget(*widget->gameObject(), node)) << widget->gameObject()->name;
    const engine::Vector2 p{node.rect.x + node.rect.width * across, node.rect.center().y};
    return engine::CanvasViewport::Current().ToScreen(p);
  }
  // Steps a frame with the button held, so the event system sees the press before a move or a
  // release follows. Setting it down and up without a frame between would leave no press to see.
  void Press(engine::Vector2 at) {
    engine::Input::SetPointerPosition(at);
    engine::Input::SetMouseButton(0, true);
    runtime.Step();
  }
  void Release() {
    engine::Input::SetMouseButton(0, false);
    runtime.Step();
  }
  void Tap(const engine::Component* widget) {
    Press(ScreenPoint(widget));
    Release();
  }
};

TEST_F(SettingsPanelTapTest, FingersOpenSetAndCloseThePanel) {
  BootPanel(/*runScene=*/false);
  runtime.RunFrames(1);
  Tap(panel.openButton);
  ASSERT_TRUE(panel.panel->activeSelf());

  Tap(panel.settings->VibrateButton.get());
  EXPECT_EQ(Settings::VibrateToggle, 0);

  // A drag in three frames: down near the left end, across to the right edge with the button still
  // held, then up. The slider must follow the move and end at exactly 1, in the setting, the
  // source and the store.
  Press(ScreenPoint(panel.settings->Music.get(), 0.1f));
  engine::Input::SetPointerPosition(ScreenPoint(panel.settings->Music.get(), 1.0f));
  runtime.Step();
  Release();
  EXPECT_FLOAT_EQ(Settings::MusicVolume, 1.0f);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicSettings", -1), 1.0f);

  Tap(panel.closeButton);
  EXPECT_FALSE(panel.panel->activeSelf());
}

// How much of what lies at a canvas point shows through the open settings panel: the product
// of what each of its layers over the point lets through.
float ShowsThrough(const engine::GameObject& settingsPanel, engine::Vector2 p) {
  float through = 1;
  std::vector<engine::Image*> layers;
  settingsPanel.GetComponentsInChildren(layers);
  for (const engine::Image* image : layers) {
    engine::UiNode node;
    // A layer that cannot be placed, or that does not show at this point, hides nothing and is
    // left out. Two layers of alpha 0.9 over the point let through 0.1 * 0.1 = 0.01, which is just
    // the limit the test below allows. Only the image's own colour counts, not transparency inside
    // its picture.
    if (engine::PlaceWidget(*image->gameObject(), node) && node.Visible(p))
      through *= 1 - image->color.a;
  }
  return through;
}

// Over the death panel and over the level panel, the open settings hide every text of the
// panel below them.
TEST_F(SettingsPanelTest, NothingOfThePanelBelowReadsThroughTheSettings) {
  // Set before booting, because building and starting the run scene depends on the chosen level
  // and its colours.
  Score::CurrentLevel = 2;
  Game::UsedColors = {0, 1, 2};
  engine::SceneManager::Register(2, "Level", [](engine::Scene& s) { BuildRunScene(s); });
  engine::SceneManager::Register(1, "Menu", [](engine::Scene& s) { BuildMenuScene(s, {}); });
  struct Case {
    int scene;
    const char* below;
  };
  for (const Case c : {Case{2, "DeathPanel"}, Case{1, "Window"}}) {
    SCOPED_TRACE(c.below);
    // The run's open settings held its clock; the menu is entered with the clock running.
    engine::Time::timeScale = 1;
    runtime.Boot(c.scene);
    runtime.RunFrames(2);
    engine::GameObject* below = runtime.scene()->Find(c.below);
    ASSERT_NE(below, nullptr);
    // Shown directly, without dying or picking a level first; what matters is where its texts lie.
    below->SetActive(true);
    runtime.scene()->Find("SettingsButton")->GetComponent<engine::Button>()->Click();
    runtime.RunSeconds(1.5);  // the panel's opening clip
    const engine::GameObject* settings = runtime.scene()->Find("SettingsPanel");
    ASSERT_TRUE(settings->activeInHierarchy());
    std::vector<engine::Text*> texts;
    below->GetComponentsInChildren(texts);
    // Without this, a panel that lost its texts would pass with nothing checked.
    ASSERT_FALSE(texts.empty());
    for (const engine::Text* t : texts) {
      engine::UiNode node;
      // Empty texts and texts without a place on the canvas have nothing to hide. The others are
      // sampled at the centre of their rectangle, so the check does not cover their edges.
      if (t->text.empty() || !engine::PlaceWidget(*t->gameObject(), node)) continue;
      EXPECT_LE(ShowsThrough(*settings, node.rect.center()), 0.01f) << t->text;  // unreadable
    }
  }
}

TEST_F(SettingsPanelTest, InARunThePanelHoldsTheRunAndGivesItBackAsItWas) {
  Score::CurrentLevel = 2;
  Game::UsedColors = {0, 1, 2};
  engine::SceneManager::Register(2, "Level", [](engine::Scene& s) { BuildRunScene(s); });
  runtime.Boot(2);
  runtime.RunFrames(2);
  engine::GameObject* settings = runtime.scene()->Find("Settings");
  ASSERT_NE(settings, nullptr);
  auto* open = runtime.scene()->Find("SettingsButton")->GetComponent<engine::Button>();
  auto* close = runtime.scene()->Find("Close")->GetComponent<engine::Button>();

  struct Case {
    float timeScale;
    bool paused;
  };
  // A run at normal speed, one already paused, and one slowed to 0.7. The second shows that
  // closing does not unpause a run that was paused before the panel opened, and the third that the
  // old speed returns and not simply 1.
  for (const Case c : {Case{1, false}, Case{0, true}, Case{0.7f, false}}) {
    engine::Time::timeScale = c.timeScale;
    Game::isPaused = c.paused;
    open->Click();
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Game::isPaused);
    close->Click();
    // Compared exactly: the scale has to be the remembered value, not one worked out again.
    EXPECT_EQ(engine::Time::timeScale, c.timeScale);
    EXPECT_EQ(Game::isPaused, c.paused);
  }
}

TEST_F(SettingsPanelTest, MenuLoadsTheSettingsNeverGlowsAndKeepsItsAnalytics) {
  // Stored before the boot, so the value read afterwards shows that the menu itself loads the
  // saved settings.
  Prefs::SetFloat("SoundSettings", 0.25f);
  engine::SceneManager::Register(1, "Menu", [](engine::Scene& s) { BuildMenuScene(s, {}); });
  runtime.Boot(1);
  EXPECT_FLOAT_EQ(Settings::SoundVolume, 0.25f);
  EXPECT_NE(runtime.scene()->Find("SettingsButton"), nullptr);
  EXPECT_FALSE(runtime.scene()->Find("Main Camera")->GetComponent<engine::GlowEffect>()->enabled());
  ASSERT_TRUE(Analytics::Initialize);
  // The analytics object made by the menu has moved to the persistent scene, so it stays when the
  // menu is replaced by a run.
  EXPECT_EQ(Analytics::Initialize->scene(), &engine::SceneManager::persistent());
}

}  // namespace
