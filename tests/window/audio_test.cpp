// Runs on OpenAL Soft's null driver (CTest sets ALSOFT_DRIVERS=null): no sound card needed.

#include "game/services/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/AudioDevice.h"
#include "content/scenes/SceneAudio.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Widgets.h"
#include "game/services/AudioList.h"

using namespace prismroll::sdl;
using engine::AudioSource;

// The music is made on the worker's thread: a stream that starts or seeks plays a moment
// later, once its first piece is made.
void Settle(AudioDevice& device) {
  device.Sync();
  for (int i = 0; i < 2000 && device.streamsWaiting(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    device.Sync();
  }
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngine(1);
    engine::SceneManager::Register(0, "Audio", [this](engine::Scene& s) {
      music = s.CreateObject("music")->AddComponent<AudioSource>();
      music->clip = engine::MakeAudioClip("Music0", 338);
      effects = s.CreateObject("fx")->AddComponent<AudioSource>();
      effects->clip = engine::MakeAudioClip("Collect", 0.3f);
    });
    runtime.Boot(0);
    std::string message;
    if (!device.Open(nullptr, &message)) GTEST_SKIP() << message;
  }
  void TearDown() override {
    device.Close();
    engine::ResetEngine(1);
  }

  engine::HeadlessRuntime runtime{1};
  AudioDevice device;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
};

TEST_F(AudioDeviceTest, FollowsPlayPauseStopVolumeAndPitch) {
  music->volume = 0.4f;
  music->pitch = 0.7f;
  music->Play();
  Settle(device);
  AudioDevice::VoiceState s = device.State(music);
  ASSERT_TRUE(s.exists);
  EXPECT_TRUE(s.playing);
  EXPECT_TRUE(s.streamed);
  EXPECT_FLOAT_EQ(s.gain, 0.4f);
  EXPECT_FLOAT_EQ(s.pitch, 0.7f);

  music->Pause();
  Settle(device);
  EXPECT_FALSE(device.State(music).playing);
  music->UnPause();
  Settle(device);
  EXPECT_TRUE(device.State(music).playing);

  // A pitch of 0 holds the sound; a disabled source falls silent.
  music->pitch = 0;
  Settle(device);
  EXPECT_FALSE(device.State(music).playing);
  music->pitch = 1;
  music->SetEnabled(false);
  Settle(device);
  EXPECT_FALSE(device.State(music).playing);
  music->SetEnabled(true);
  music->Stop();
  Settle(device);
  EXPECT_FALSE(device.State(music).playing);
  EXPECT_NEAR(device.State(music).position, 0, 0.01f);
}

// The game reads the music position back to resume it in the next scene, so a seek must land
// where asked, for a streamed track as for a whole clip.
TEST_F(AudioDeviceTest, SeeksLandWhereAskedAndReadBack) {
  music->Play();
  music->SetTime(100);
  Settle(device);
  EXPECT_NEAR(device.State(music).position, 100, 0.05f);
  music->SetTime(337.5f);
  Settle(device);
  EXPECT_NEAR(device.State(music).position, 337.5f, 0.05f);

  effects->Play();
  effects->SetTime(0.2f);
  Settle(device);
  EXPECT_FALSE(device.State(effects).streamed);
  EXPECT_NEAR(device.State(effects).position, 0.2f, 0.02f);

  // OpenAL plays on while the game's clock runs: both move on together.
  music->SetTime(50);
  Settle(device);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  runtime.Step();
  Settle(device);
  const float pos = device.State(music).position;
  EXPECT_GT(pos, 50.0f);
  EXPECT_LT(pos, 52.0f);
}

TEST_F(AudioDeviceTest, OneShotsAreTakenAndPlayed) {
  effects->PlayOneShot(engine::MakeAudioClip("Star1", 0), 0.5f);
  effects->PlayOneShot(engine::MakeAudioClip("Unknown sound", 0));
  Settle(device);
  EXPECT_TRUE(effects->pendingOneShots().empty());
  EXPECT_EQ(device.oneShotsPlayed(), 2);
  // Sources that go away take their voices with them.
  EXPECT_EQ(device.voiceCount(), 2);
  engine::SceneManager::Reset();
  Settle(device);
  EXPECT_EQ(device.voiceCount(), 0);
}

TEST(AudioDeviceSilent, WithoutADeviceTheGameRunsOnSilently) {
  engine::ResetEngine(1);
  AudioSource* src = nullptr;
  engine::SceneManager::Register(0, "Audio", [&](engine::Scene& s) {
    src = s.CreateObject("fx")->AddComponent<AudioSource>();
    src->clip = engine::MakeAudioClip("Collect", 0.3f);
  });
  engine::SceneManager::LoadNow(0);
  AudioDevice device;
  std::string message;
  EXPECT_FALSE(device.Open("no such audio device", &message));
  EXPECT_NE(message.find("silent"), std::string::npos);
  src->Play();
  src->PlayOneShot(src->clip);
  Settle(device);
  EXPECT_TRUE(src->pendingOneShots().empty());
  EXPECT_FALSE(device.State(src).exists);
  EXPECT_TRUE(src->isPlaying());  // the game's own clock is untouched
  engine::ResetEngine(1);
}

// The real run scene on OpenAL: its music streams at the music volume, and a pickup, a switch
// and a star reach their voices, each cutting the one before on its source.
TEST(GameAudio, ARunSceneMusicAndEffectsReachOpenAL) {
  engine::ResetEngine(1);
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  engine::Prefs::SetFloat("MusicSettings", 0.5f);
  RegisterScenes();
  engine::HeadlessRuntime runtime{1};
  runtime.Boot(2);
  runtime.Step();
  AudioDevice device;
  std::string message;
  if (!device.Open(nullptr, &message)) GTEST_SKIP() << message;
  Settle(device);
  const AudioDevice::VoiceState music = device.State(Audio::StaticAudioMusic.get());
  EXPECT_TRUE(music.playing);
  EXPECT_TRUE(music.streamed);
  EXPECT_FLOAT_EQ(music.gain, 0.5f);

  Audio::CollectSound();
  Audio::SwitchSound();
  Audio::PlayEffect(Audio::StaticAudioFx, AudioList::kFirstStar);
  Settle(device);
  for (const auto* source :
       {&Audio::StaticAudioSurce1, &Audio::StaticAudioSourceSwitch, &Audio::StaticAudioFx}) {
    const AudioDevice::VoiceState v = device.State(source->get());
    EXPECT_TRUE(v.playing) << (*source)->clip->name;
    EXPECT_FALSE(v.streamed);
  }
  EXPECT_NEAR(device.State(Audio::StaticAudioSurce1.get()).pitch, 1.03f, 1e-4f);
  runtime.RunSeconds(0.1);
  Settle(device);
  Audio::CollectSound();  // again, from the top
  Settle(device);
  EXPECT_LT(device.State(Audio::StaticAudioSurce1.get()).position, 0.05f);
  device.Close();
  engine::ResetEngine(1);
}

// Every button click sounds, though a click (0.08 s) has played to its end on OpenAL before the
// next: ten clicks of a button wired as every scene wires them start ten sounds.
TEST(GameAudio, EveryButtonClickStartsItsSound) {
  engine::ResetEngine(1);
  engine::Button* button = nullptr;
  engine::AudioSource* clicks = nullptr;
  engine::SceneManager::Register(0, "Clicks", [&](engine::Scene& s) {
    const SceneAudio audio = BuildSceneAudio(s, true);
    clicks = audio.buttons;
    button = s.CreateObject("Button")->AddComponent<engine::Button>();
    AddButtonClicks(s, *audio.audio);
  });
  engine::HeadlessRuntime runtime{1};
  runtime.Boot(0);
  runtime.Step();
  AudioDevice device;
  std::string message;
  if (!device.Open(nullptr, &message)) GTEST_SKIP() << message;
  Settle(device);
  const int before = device.voiceStarts();
  for (int click = 0; click < 10; ++click) {
    button->Click();
    Settle(device);
    EXPECT_TRUE(device.State(clicks).playing) << "click " << click;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // OpenAL plays it to its end
    runtime.RunSeconds(0.15);
    Settle(device);
  }
  EXPECT_EQ(device.voiceStarts() - before, 10);
  device.Close();
  engine::ResetEngine(1);
}
