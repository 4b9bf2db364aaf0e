#include "engine/media/Media.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/time/Time.h"

using namespace engine;

// Headless runs move playback positions on real time, as the window's audio does, so the code
// that reads the music position and changes tracks behaves the same without a window.
TEST_F(EngineTest, HeadlessRunsAdvanceAudioAndVideoOnRealTime) {
  AudioSource* music = nullptr;
  VideoPlayer* backdrop = nullptr;
  Boot([&](Scene& s) {
    GameObject* go = s.CreateObject("audio");
    music = go->AddComponent<AudioSource>();
    music->clip = MakeAudioClip("track1", 3.0f);
    backdrop = go->AddComponent<VideoPlayer>();
    backdrop->clip = std::make_shared<const VideoClip>(VideoClip{"clip0", 0, false, 20.0f});
    backdrop->playbackSpeed = 0.5f;
  });
  music->Play();
  backdrop->Play();
  Time::timeScale = 0;  // a pause or an advert: the music plays on
  runtime.RunSeconds(1);
  EXPECT_NEAR(music->time(), 1.0f, 0.02f);
  EXPECT_NEAR(backdrop->time(), 0.5, 0.01);

  backdrop->Pause();
  runtime.RunSeconds(3);
  EXPECT_TRUE(backdrop->isPaused());
  EXPECT_NEAR(backdrop->time(), 0.5, 0.01);
  EXPECT_FALSE(music->isPlaying()) << "a track that is not looping ends";
  EXPECT_EQ(music->time(), 0.0f);
}

// A source keeps its place in the clip it plays; a clip put on it afterwards is not heard from
// that place but from its own start, unless a seek says otherwise.
TEST_F(EngineTest, ANewClipOnASourcePlaysFromItsStart) {
  AudioSource* source = nullptr;
  Boot([&](Scene& s) { source = s.CreateObject("audio")->AddComponent<AudioSource>(); });
  const AudioClipPtr first = MakeAudioClip("first", 1.3f), second = MakeAudioClip("second", 1.3f);
  source->clip = first;
  source->Play();
  runtime.RunSeconds(0.4);
  source->Pause();
  source->Play();
  EXPECT_NEAR(source->time(), 0.4f, 0.02f) << "the same clip goes on";
  const uint32_t seeks = source->seekCount();
  source->clip = second;
  source->Play();
  EXPECT_EQ(source->time(), 0);
  EXPECT_GT(source->seekCount(), seeks) << "the backend hears the jump";
  source->clip = first;
  source->SetTime(0.7f);  // the music resumed where the last scene left it
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.7f);
}
