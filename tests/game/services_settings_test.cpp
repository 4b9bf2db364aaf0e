// Settings: loading, the three sliders, the three toggles, and the glow levels per scene.

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Media.h"
#include "engine/render/Renderers.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/services/GlowController.h"
#include "game/services/Settings.h"
#include "tests/engine/EngineFixture.h"

using engine::GlowEffect;
using engine::Prefs;

namespace {

// These tests boot a small scene with a settings panel and a glowing camera, then check what the
// panel loads, publishes and stores. BootScene builds the scene and returns a Panel of raw
// pointers to its parts; the scene owns them, so they serve while that scene is up. Values travel
// from the preference store, or from the scene's sliders when nothing is stored, into the static
// fields of Settings and on to the audio sources, button pictures and glow effect. Since those
// fields and the store are shared, stored values must be written before BootScene and a fresh
// store is installed for each test.
struct Panel {
  Settings* settings = nullptr;
  engine::Slider* sound = nullptr;
  engine::Slider* music = nullptr;
  engine::Slider* sensitivity = nullptr;
  engine::AudioSource* fx = nullptr;
  engine::AudioSource* musicSource = nullptr;
  engine::Image* glowButton = nullptr;
  engine::Image* vibrateButton = nullptr;
  engine::Image* particleButton = nullptr;
  GlowEffect* glow = nullptr;
  GlowController* glowController = nullptr;
};

// Each test starts on an empty in-memory store, so a key exists only if the test or the code under
// test wrote it.
class SettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prefs::Install(std::make_unique<engine::MemoryStore>());
  }

  // A scene with a glowing camera and, unless withPanel is false, a settings panel whose
  // sliders sit at 0.7 (sound), 0.5 (music) and 0.2 (sensitivity).
  Panel BootScene(bool isMenu, bool withPanel = true, int index = 0) {
    // Filled in by reference while the scene is built. Without a panel only glow and
    // glowController are set and the other pointers stay null.
    Panel p;
    Boot(
        [&](engine::Scene& s) {
          // The panel comes first, so the camera's glow reads the toggle it loaded.
          auto camera = [&] {
            auto* cam = s.CreateObject("Camera");
            p.glow = cam->AddComponent<GlowEffect>();
            p.glowController = cam->AddComponent<GlowController>();
            p.glowController->isMenu = isMenu;
          };
          if (!withPanel) return camera();
          auto* go = s.CreateObject("Settings");
          auto slider = [&](float v) {
            auto* sl = s.CreateObject("Slider", go->transform())->AddComponent<engine::Slider>();
            // Sets the position without a change notification, so placing the slider does not look
            // like a player moving it.
            sl->SetValueWithoutNotify(v);
            return sl;
          };
          auto image = [&] {
            auto* im = s.CreateObject("Button", go->transform())->AddComponent<engine::Image>();
            // A marker that is neither "on" nor "off", so a test can tell a button that was never
            // repainted from one that was.
            im->sprite = "scene";
            return im;
          };
          p.sound = slider(0.7f);
          p.music = slider(0.5f);
          p.sensitivity = slider(0.2f);
          p.fx = go->AddComponent<engine::AudioSource>();
          p.musicSource = go->AddComponent<engine::AudioSource>();
          p.glowButton = image();
          p.vibrateButton = image();
          p.particleButton = image();
          p.settings = go->AddComponent<Settings>();
          Settings& st = *p.settings;
          st.Sound = p.sound;
          st.Music = p.music;
          st.Sensitivity = p.sensitivity;
          st.audios = {p.fx, p.musicSource};
          // The camera has to be made before the next line, because this call fills
          // p.glowController; the other way round the panel would be handed a null pointer.
          camera();
          st.glowController = p.glowController;
          st.GlowButton = p.glowButton;
          st.VibrateButton = p.vibrateButton;
          st.ParticleButton = p.particleButton;
          st.TrueImage = "on";
          st.FalseImage = "off";
        },
        index);
    return p;
  }
};

TEST_F(SettingsTest, FreshInstallUsesSceneValuesAndTurnsEverythingOn) {
  const Panel p = BootScene(/*isMenu=*/false);
  // With an empty store the sliders' scene positions become the settings: 0.7, 0.5 and 0.2.
  EXPECT_FLOAT_EQ(Settings::SoundVolume, 0.7f);
  EXPECT_FLOAT_EQ(Settings::MusicVolume, 0.5f);
  EXPECT_FLOAT_EQ(Settings::SensetivityValue, 0.2f);
  EXPECT_FLOAT_EQ(p.fx->volume, 0.7f);
  EXPECT_FLOAT_EQ(p.musicSource->volume, 1.0f) << "the audio sets the music volume itself";
  EXPECT_EQ(Settings::GlowToggle, 1);
  EXPECT_EQ(Settings::VibrateToggle, 1);
  EXPECT_EQ(Settings::ParticleToggle, 1);
  for (const engine::Image* b : {p.glowButton, p.vibrateButton, p.particleButton})
    EXPECT_EQ(b->sprite, "on");
  EXPECT_TRUE(p.glow->enabled());
  EXPECT_TRUE(p.glow->lensFlare);
  EXPECT_EQ(p.glow->renderPriority, GlowEffect::RenderPriority::Balanced);
  EXPECT_FALSE(Prefs::HasKey("SoundSettings")) << "loading stores nothing";
}

// Each stored number differs from its slider's scene position, for example 0.1 against 0.7 for
// sound, so a value that came from the scene would fail the check.
TEST_F(SettingsTest, StoredValuesWinOverSceneValues) {
  Prefs::SetFloat("SoundSettings", 0.1f);
  Prefs::SetFloat("MusicSettings", 0.3f);
  Prefs::SetFloat("SensitivitySettings", 0.9f);
  Prefs::SetInt("Toggle2", 0);
  const Panel p = BootScene(false);
  // The slider itself has to move to the stored value, otherwise the panel would show 0.7 while
  // the sound plays at 0.1.
  EXPECT_FLOAT_EQ(p.sound->value(), 0.1f);
  EXPECT_FLOAT_EQ(Settings::SoundVolume, 0.1f);
  EXPECT_FLOAT_EQ(p.fx->volume, 0.1f);
  EXPECT_FLOAT_EQ(Settings::MusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(Settings::SensetivityValue, 0.9f);
  EXPECT_EQ(Settings::VibrateToggle, 0);
  EXPECT_EQ(p.vibrateButton->sprite, "off");
}

TEST_F(SettingsTest, SlidersStoreAndApplyAtOnce) {
  const Panel p = BootScene(false);
  p.music->SetValueWithoutNotify(0.25f);
  // The slider was moved silently, so the save is called by hand here. It has to read the slider,
  // publish the value, set the source's volume and store it in one go.
  p.settings->SaveMusic();
  EXPECT_FLOAT_EQ(Settings::MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(p.musicSource->volume, 0.25f);
  // The default of -1 lies outside the values used here, so a missing key cannot pass for a stored
  // one.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicSettings", -1), 0.25f);

  p.sound->SetValueWithoutNotify(0.4f);
  p.settings->SaveSound();
  EXPECT_FLOAT_EQ(Settings::SoundVolume, 0.4f);
  EXPECT_FLOAT_EQ(p.fx->volume, 0.4f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundSettings", -1), 0.4f);

  p.sensitivity->SetValueWithoutNotify(0.6f);
  p.settings->SaveSensitivity();
  EXPECT_FLOAT_EQ(Settings::SensetivityValue, 0.6f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivitySettings", -1), 0.6f);
}

// Ties a stored key to its static field, the method that flips it and the button that shows it.
// The last two are member pointers, so one table row works with the panel of whichever scene is
// up.
struct ToggleCase {
  const char* key;
  int* toggle;
  void (Settings::*change)();
  engine::Image* Panel::*button;
};

const ToggleCase kToggles[] = {
    {"Toggle", &Settings::GlowToggle, &Settings::ChangeGlow, &Panel::glowButton},
    {"Toggle2", &Settings::VibrateToggle, &Settings::ChangeVibrate, &Panel::vibrateButton},
    {"Toggle3", &Settings::ParticleToggle, &Settings::ChangeParticale, &Panel::particleButton},
};

// From a fresh install each toggle starts at 1, so two presses go 1, 0, 1 and the picture goes
// "on", "off", "on". After each press the field, the store and the picture must agree.
TEST_F(SettingsTest, EachTogglePressFlipsStoresAndSwapsThePicture) {
  const Panel p = BootScene(false);
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(c.key);
    (p.settings->*c.change)();
    EXPECT_EQ(*c.toggle, 0);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 0);
    EXPECT_EQ((p.*c.button)->sprite, "off");
    (p.settings->*c.change)();
    EXPECT_EQ(*c.toggle, 1);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 1);
    EXPECT_EQ((p.*c.button)->sprite, "on");
  }
}

TEST_F(SettingsTest, AStoredValueOtherThanZeroOrOneIsLeftAlone) {
  // 2 is neither on nor off. Loading keeps it, a press does not turn it into 0 or 1, and the
  // button keeps its "scene" picture.
  for (const ToggleCase& c : kToggles) Prefs::SetInt(c.key, 2);
  const Panel p = BootScene(false);
  EXPECT_FALSE(p.glow->enabled()) << "only 1 counts as on";
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ((p.*c.button)->sprite, "scene");
    (p.settings->*c.change)();
    EXPECT_EQ(*c.toggle, 2);
    EXPECT_EQ(Prefs::GetInt(c.key, -1), 2);
    EXPECT_EQ((p.*c.button)->sprite, "scene");
  }
}

// One row of the glow table: what is stored and which kind of scene it is, followed by the state
// the effect should have after the boot.
struct GlowCase {
  const char* name;
  int storedToggle;  // -1: nothing stored
  int lowQuality;    // -1: nothing stored
  bool isMenu;
  bool enabled;
  bool lensFlare;
  GlowEffect::RenderPriority priority;
};

TEST_F(SettingsTest, GlowLevelPerScene) {
  using P = GlowEffect::RenderPriority;
  const GlowCase cases[] = {
      {"fresh run scene", -1, -1, false, true, true, P::Balanced},
      {"fresh menu", -1, -1, true, false, true, P::Balanced},
      {"low quality run", 1, 1, false, true, false, P::Performance},
      {"low quality menu", 1, 1, true, false, true, P::Balanced},
      {"glow off", 0, 1, false, false, true, P::Balanced},
      {"glow toggle 2", 2, 0, false, false, true, P::Balanced},
  };
  int index = 0;
  for (const GlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one test body, so the store and both static fields are put back by hand.
    // Without this a row that stores nothing, marked -1, could inherit the values of the row
    // before it.
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    Settings::GlowToggle = 1;
    GlowController::LowQualityGlow = 0;
    if (c.storedToggle >= 0) Prefs::SetInt("Toggle", c.storedToggle);
    if (c.lowQuality >= 0) Prefs::SetInt("LowQualityGlow", c.lowQuality);
    // Each case boots under its own scene index, 0 to 5.
    const Panel p = BootScene(c.isMenu, true, index++);
    EXPECT_EQ(p.glow->enabled(), c.enabled);
    EXPECT_EQ(p.glow->lensFlare, c.lensFlare);
    EXPECT_EQ(p.glow->renderPriority, c.priority);
    EXPECT_EQ(p.glow->quality, GlowEffect::Quality::High);
  }
}

TEST_F(SettingsTest, GlowOnAndOffActOnlyWhileTheToggleIsOn) {
  // Stored before the boot so that the glow controller can pick it up, and so that GlowOn has a
  // quality to bring back.
  Prefs::SetInt("LowQualityGlow", 1);
  const Panel p = BootScene(false);
  p.settings->GlowOff();
  EXPECT_FALSE(p.glow->enabled());
  p.settings->GlowOn();
  EXPECT_TRUE(p.glow->enabled());
  EXPECT_FALSE(p.glow->lensFlare) << "the stored low quality";

  // The toggle goes from 1 to 0 here while the effect stays as it was. GlowOff then does nothing,
  // because the toggle is no longer on.
  p.settings->ChangeGlow();
  EXPECT_TRUE(p.glow->enabled()) << "flipping the toggle does not switch the effect";
  p.settings->GlowOff();
  EXPECT_TRUE(p.glow->enabled());
}

TEST_F(SettingsTest, GlowComesBackInTheNextSceneAfterTheProbeTurnedItOff) {
  Prefs::SetInt("Toggle", 0);
  Prefs::SetInt("LowQualityGlow", 1);
  Panel p = BootScene(false, true, 0);
  EXPECT_FALSE(p.glow->enabled());
  p.settings->GlowOn();
  EXPECT_FALSE(p.glow->enabled());
  // Flips the toggle from 0 to 1 and stores it, but the effect of the current scene stays off. The
  // change shows in the next scene.
  p.settings->ChangeGlow();
  EXPECT_EQ(Prefs::GetInt("Toggle", -1), 1);
  EXPECT_FALSE(p.glow->enabled());

  // A run scene without a panel follows the published toggle.
  p = BootScene(false, false, 1);
  EXPECT_TRUE(p.glow->enabled());
  EXPECT_FALSE(p.glow->lensFlare);
}

}  // namespace
