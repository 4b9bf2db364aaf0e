// The rating prompt on the real menu: when it shows (runs, frontier, time since launch), its
// three answers through the overlay's buttons, and the run count kept across processes. The
// menu's music and button clicks are checked here too, on the same menu.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Services.h"
#include "engine/time/Time.h"
#include "game/meta/Keys.h"
#include "game/services/Audio.h"
#include "game/services/RateGame.h"
#include "game/services/Settings.h"
#include "tests/game/MetaFixture.h"

namespace {

// An empty scene in which time can pass before the menu, which is scene 1, opens.
constexpr int kIdleScene = 9;

class RateTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    // Level 12 is the lowest that lets the prompt show, so tests that are not about the level
    // already meet that condition. A test that calls DeleteAll loses this value and must set it
    // again.
    store().SetInt(keys::CurrentLevel, 12);
  }

  // The menu opens this many seconds after the app started.
  void OpenMenuAfter(double seconds) {
    engine::SceneManager::Register(kIdleScene, "Idle", [](engine::Scene&) {});
    runtime.Boot(kIdleScene);
    // The wait is spent outside the menu because the prompt depends on the time since launch at
    // the moment the menu opens. The clock must carry on through the boot that follows.
    runtime.RunSeconds(seconds);
    BootMenu();
  }
  // A later visit of the menu, as coming back from a run.
  void ReopenMenu() {
    engine::SceneManager::LoadScene(1);
    runtime.Step();
    runtime.Step();
  }

  // Looked up afresh on each call, because reopening the menu builds a new scene and an old
  // pointer would dangle. The overlay has to exist even while hidden, as callers use the result
  // without a null check.
  engine::GameObject* Overlay() const {
    return engine::SceneManager::GetActiveScene()->Find("RateOverlay");
  }
  bool PromptShown() const { return Overlay()->activeInHierarchy(); }
  void Answer(const char* button) {
    // Passing true includes inactive buttons. A name that matches no button clicks nothing, and
    // the checks after the call then fail.
    for (engine::Button* b : Overlay()->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject()->name == button) b->Click();
  }
};

TEST_F(RateTest, ShowsOnceEnoughRunsTheTwelfthLevelAndHalfAMinuteHaveCome) {
  struct Case {
    int sessions, asqAfter, frontier;
    double uptime;
    int rated;
    bool shown;
  };
  // Each hidden row misses just one condition: 11 runs instead of 12, frontier 11 instead of 12,
  // 29 s of uptime, or already rated. The last two rows show that the postponement adds to the run
  // limit: with 10 stored, 12 + 10 = 22 runs are needed, so 21 is too few.
  const Case cases[] = {
      {11, 0, 12, 31, 0, false}, {12, 0, 12, 31, 0, true},  {40, 0, 11, 31, 0, false},
      {12, 0, 12, 29, 0, false}, {30, 0, 20, 31, 1, false}, {21, 10, 12, 31, 0, false},
      {22, 10, 12, 31, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.sessions << " runs, frontier " << c.frontier << ", " << c.uptime << " s");
    // Resets the in-memory state and the time since launch, without which the 29 s row would
    // inherit earlier waits. The store outlives a process, so it is wiped separately before the
    // row's values go in.
    NewProcess();
    store().DeleteAll();
    store().SetInt(keys::SessionCount, c.sessions);
    store().SetInt(keys::AsqAfterValue, c.asqAfter);
    store().SetInt(keys::CurrentLevel, c.frontier);
    store().SetInt(keys::AllreadyRated, c.rated);
    OpenMenuAfter(c.uptime);
    EXPECT_EQ(PromptShown(), c.shown);
  }
}

TEST_F(RateTest, LaterAsksAgainAfterTenMoreRuns) {
  store().SetInt(keys::SessionCount, 15);
  OpenMenuAfter(31);
  ASSERT_TRUE(PromptShown());
  Answer("Later");
  EXPECT_FALSE(PromptShown());
  // The count drops from 15 back to 12 while the postponement becomes 10, so the next prompt comes
  // at 22 runs, ten from now, and not at 25.
  EXPECT_EQ(store().GetInt(keys::SessionCount, 0), 12);
  EXPECT_EQ(store().GetInt(keys::AsqAfterValue, 0), 10);
  EXPECT_EQ(analytics.events.back().name, "RateLater");

  ReopenMenu();
  EXPECT_FALSE(PromptShown());
  store().SetInt(keys::SessionCount, 22);
  ReopenMenu();
  EXPECT_TRUE(PromptShown());
}

TEST_F(RateTest, RateAndNeverAreFinal) {
  for (const char* answer : {"Rate", "Never"}) {
    SCOPED_TRACE(answer);
    NewProcess();
    store().DeleteAll();
    store().SetInt(keys::CurrentLevel, 12);
    store().SetInt(keys::SessionCount, 12);
    // Installed anew for each answer, so the list of opened pages starts empty.
    auto& opener = engine::Services::Install(std::make_unique<engine::RecordingUrlOpener>());
    opener.succeeds = false;  // the answer counts even if the store page did not open
    OpenMenuAfter(31);
    ASSERT_TRUE(PromptShown());
    Answer(answer);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(store().GetInt(keys::AllreadyRated, 0), 1);
    // Compares the text; comparing the bare char pointers would not.
    const bool rate = std::string_view(answer) == "Rate";
    EXPECT_EQ(analytics.events.back().name, rate ? "Rate" : "DontRate");
    // An assertion that stops the test, because the element read below must exist.
    ASSERT_EQ(opener.opened.size(), rate ? 1u : 0u);
    if (rate) {
      EXPECT_EQ(opener.opened[0], engine::Services::config().storePageUrl);
    }

    // Far above any run limit used here, so only the stored rated flag can keep the prompt hidden.
    store().SetInt(keys::SessionCount, 100);
    ReopenMenu();
    EXPECT_FALSE(PromptShown());
  }
}

// A new process starts counting runs where the last one stopped.
TEST_F(RateTest, TheRunCountIsCarriedAcrossProcesses) {
  store().SetInt(keys::SessionCount, 7);
  BootMenu();
  EXPECT_EQ(RateGame::SessionCount, 7);
  NewProcess();
  // The static count is gone with the process while the store still holds 7. Opening the menu
  // loads it again and does not itself count as a run.
  EXPECT_EQ(RateGame::SessionCount, 0);
  BootMenu();
  EXPECT_EQ(RateGame::SessionCount, 7);
}

TEST_F(RateTest, TheMenuPlaysMusicAtTheMusicVolumeAndItsButtonsClick) {
  // Two different volumes, so a source that follows the wrong setting is noticed.
  store().SetFloat(keys::MusicSettings, 0.4f);
  store().SetFloat(keys::SoundSettings, 0.7f);
  BootMenu();
  engine::AudioSource* music = Audio::StaticAudioMusic.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  EXPECT_EQ(music->time(), 0) << "the first menu of a process starts from the top";
  Audio* audio = engine::SceneManager::GetActiveScene()->Find("Audio")->GetComponent<Audio>();
  engine::AudioSource* clicks = audio->AudioButtons.get();
  EXPECT_FLOAT_EQ(clicks->volume, 0.7f);
  // Silent before the click, so the playing state seen afterwards must come from the button.
  EXPECT_FALSE(clicks->isPlaying());
  engine::GameObject* shop = engine::SceneManager::GetActiveScene()->Find("Shop");
  shop->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(clicks->isPlaying());
  // Only the prefix is compared, as the click sound is one of several numbered clips.
  EXPECT_EQ(clicks->clip->name.rfind("Click", 0), 0u);
}

}  // namespace
