// Sound effects and music: the pickup pitch climb and its fall back, the currency sequence, the
// alternating switch sounds, the effects' sources, the track change and its wait for the death
// panel, the music position across pauses and scene changes, and the settings' volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/SceneAudio.h"
#include "content/scenes/Scenes.h"
#include "engine/media/Media.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Coin.h"
#include "game/meta/Keys.h"
#include "game/services/Audio.h"
#include "game/services/AudioList.h"
#include "game/services/Settings.h"
#include "tests/engine/EngineFixture.h"

namespace {

std::string ClipOf(const engine::Ref<engine::AudioSource>& source) {
  return source && source->clip ? source->clip->name : "";
}

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    Moving::ridespeed = 8;
    Coin::isDeath = false;
  }

  // A run scene's audio alone; edit() may change the clip lists before the scene wakes.
  void BootRunAudio(const std::function<void(AudioList&)>& edit = nullptr) {
    Boot([edit](engine::Scene& s) {
      BuildSceneAudio(s, false);
      if (edit) edit(*s.Find("AudioList")->GetComponent<AudioList>());
    });
    runtime.Step();
  }

  // Runs frames until the condition holds; false after the given seconds.
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += runtime.step()) {
      if (done()) return true;
      runtime.Step();
    }
    return done();
  }
};

TEST_F(AudioTest, PickupsClimbInPitchAndFallBackOnTheThirdQuietTick) {
  BootRunAudio();
  EXPECT_FLOAT_EQ(Audio::wait, 0.75f);  // start speed 8
  engine::AudioSource* pickups = Audio::StaticAudioSurce1.get();
  ASSERT_NE(pickups, nullptr);
  for (const float expected : {1.03f, 1.06f, 1.09f, 1.12f}) {
    Audio::CollectSound();
    EXPECT_NEAR(pickups->pitch, expected, 1e-4f);
    EXPECT_EQ(ClipOf(Audio::StaticAudioSurce1), "Collect");
    runtime.RunSeconds(0.2);
  }
  const double last = engine::Time::timeAsDouble() - 0.2;
  ASSERT_TRUE(RunUntil(3, [&] { return pickups->pitch == 1; }));
  EXPECT_EQ(Audio::TicksSinceCollect, 3);
  EXPECT_LE(engine::Time::timeAsDouble() - last, 2.25 + runtime.step());

  // A long series stops climbing once the pitch has passed 1.6: 21 steps.
  for (int i = 0; i < 30; ++i) Audio::CollectSound();
  EXPECT_NEAR(pickups->pitch, 1.0f + 21 * 0.03f, 1e-3f);
  // A death puts the pitch back at once.
  Audio::DeathSound();
  EXPECT_FLOAT_EQ(pickups->pitch, 1);
  EXPECT_EQ(ClipOf(Audio::StaticAudioSurce1), "Death");
}

TEST_F(AudioTest, CurrencyPickupsClimbTheSamplesAndStartOverAfterAQuietSpell) {
  BootRunAudio([](AudioList& list) { list.CurrencySampler.resize(5); });
  std::vector<std::string> played;
  for (int i = 0; i < 6; ++i) {
    Audio::CurrencySound();
    played.push_back(ClipOf(Audio::StaticAudioCurrency));
  }
  EXPECT_EQ(played,
            (std::vector<std::string>{"Coin1", "Coin2", "Coin3", "Coin4", "Coin4", "Coin4"}));
  runtime.RunSeconds(3 * 0.75 + 0.1);
  Audio::CurrencySound();
  EXPECT_EQ(ClipOf(Audio::StaticAudioCurrency), "Coin1");
}

TEST_F(AudioTest, SwitchesAlternateUntilAPauseOfSevenTicks) {
  BootRunAudio();
  std::vector<std::string> played;
  for (int i = 0; i < 3; ++i) {
    Audio::SwitchSound();
    played.push_back(ClipOf(Audio::StaticAudioSourceSwitch));
    runtime.RunSeconds(0.75 * 6);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Switch0", "Switch1", "Switch0"}));
  runtime.RunSeconds(0.75 * 7 + 0.1);  // the last one was the first sound; a pause starts over
  Audio::SwitchSound();
  EXPECT_EQ(ClipOf(Audio::StaticAudioSourceSwitch), "Switch0");
}

TEST_F(AudioTest, EachEffectPlaysOnItsSourceFromItsStart) {
  BootRunAudio();
  Audio* audio = runtime.scene()->Find("Audio")->GetComponent<Audio>();
  const engine::Ref<engine::AudioSource> buttons = audio->AudioButtons;
  struct Case {
    std::function<void()> play;
    const engine::Ref<engine::AudioSource>& source;
    std::vector<std::string> clips;  // any of these
  };
  const Case cases[] = {
      {&Audio::BonusActivateSound, Audio::StaticAudioCurrency, {"BonusActivate"}},
      {&Audio::BonusPicUpSound, Audio::StaticAudioCurrency, {"BonusGrab0", "BonusGrab1"}},
      {[audio] { audio->RewardBoxSound(); }, buttons, {"RewardBox"}},
      {[audio] { audio->ButtonsSound(); }, buttons, {"Click0", "Click1", "Click2"}},
      {&Audio::CollectSound, Audio::StaticAudioSurce1, {"Collect"}},
  };
  for (const Case& c : cases) {
    c.play();
    runtime.RunSeconds(0.05);
    c.play();  // the second cuts the first and starts from the top
    engine::AudioSource* s = c.source.get();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), ClipOf(c.source)), c.clips.end())
        << ClipOf(c.source);
  }
  EXPECT_FLOAT_EQ(Audio::StaticAudioCurrency->pitch, 1);
}

// Track 0 from 100 s has 238 s left; a change of track waits while the death panel is up.
TEST_F(AudioTest, TrackZeroFromAHundredSecondsChangesAfter238SecondsOrAfterTheDeathPanel) {
  engine::Prefs::SetFloat(keys::MusicTime, 100);
  int starts = 0;
  for (const bool deathPanel : {false, true}) {
    SCOPED_TRACE(deathPanel);
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    Coin::isDeath = false;
    starts = 0;
    engine::AudioSource::onPlay = [&starts](engine::AudioSource& s) {
      if (s.clip && s.clip->name.rfind("Music", 0) == 0) ++starts;
    };
    BootRunAudio([](AudioList& list) { list.Musicaudioclip.resize(1); });
    engine::AudioSource* music = Audio::StaticAudioMusic.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(ClipOf(Audio::StaticAudioMusic), "Music0");
    EXPECT_NEAR(music->time(), 100, 0.1);
    EXPECT_EQ(Audio::CurrentMusicDuration, 238);
    EXPECT_EQ(starts, 1);
    runtime.RunSeconds(237.5);
    EXPECT_EQ(starts, 1);
    if (deathPanel) Coin::isDeath = true;
    runtime.RunSeconds(1);
    EXPECT_EQ(starts, deathPanel ? 1 : 2);
    if (deathPanel) {
      runtime.RunSeconds(10);
      EXPECT_EQ(starts, 1) << "not while the death panel is up";
      Coin::isDeath = false;
      runtime.RunSeconds(1.05);
      EXPECT_EQ(starts, 2);
    }
    EXPECT_EQ(Audio::MusicTime, 0);
    EXPECT_LT(music->time(), 1.1f);
  }
}

// The real run scene: the settings' volumes on its sources, the sound slider reaching every
// effect at once, and the music position forgotten on an app pause, saved again on leaving.
TEST_F(AudioTest, RunSceneSourcesFollowTheSettingsAndTheMusicPositionIsKeptAtSavePoints) {
  engine::Prefs::SetFloat(keys::SoundSettings, 0.3f);
  engine::Prefs::SetFloat(keys::MusicSettings, 0.5f);
  engine::Prefs::SetFloat(keys::MusicTime, 12);
  RegisterScenes();
  runtime.Boot(2);
  runtime.Step();
  for (const auto* s : {&Audio::StaticAudioFx, &Audio::StaticAudioSurce1,
                        &Audio::StaticAudioCurrency, &Audio::StaticAudioSourceSwitch})
    EXPECT_FLOAT_EQ((*s)->volume, 0.3f);
  engine::AudioSource* music = Audio::StaticAudioMusic.get();
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 12, 0.1);

  Settings* settings = nullptr;
  for (engine::GameObject* root : runtime.scene()->GetRootGameObjects())
    if (!settings) settings = root->GetComponentInChildren<Settings>(true);
  ASSERT_NE(settings, nullptr);
  settings->Sound->SetValue(0.9f);
  for (const auto* s : {&Audio::StaticAudioFx, &Audio::StaticAudioSurce1,
                        &Audio::StaticAudioCurrency, &Audio::StaticAudioSourceSwitch})
    EXPECT_FLOAT_EQ((*s)->volume, 0.9f);
  settings->Music->SetValue(0.2f);
  EXPECT_FLOAT_EQ(music->volume, 0.2f);

  runtime.RunSeconds(2);
  engine::FrameLoop::ApplicationPause(true);
  EXPECT_EQ(engine::Prefs::GetFloat(keys::MusicTime, -1), 0);
  EXPECT_EQ(Audio::MusicTime, 0);
  engine::FrameLoop::ApplicationPause(false);
  EXPECT_EQ(engine::Prefs::GetFloat(keys::MusicTime, -1), 0);
  Game::game->BackToMenu();
  EXPECT_NEAR(engine::Prefs::GetFloat(keys::MusicTime, -1), 14, 0.2);
}

}  // namespace
