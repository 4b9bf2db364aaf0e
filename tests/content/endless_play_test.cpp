// The endless run played from the menu's panel with the real scenes, as prismroll-sim does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/tools/LevelPlaythrough.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/data/Skins.h"
#include "content/scenes/Scenes.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "game/meta/Keys.h"
#include "game/meta/SkinSwap.h"

namespace {

// Starts on an empty store, where the run must be refused, then seeds a player who has reached
// level 6 and plays one run to its end. The fixed seed and skill belong to the expected death;
// running out of the 400 seconds would not give it.
TEST(EndlessPlaythrough, ARunFromThePanelRecordsTheBestScoreAndTheMenuGrantsItsMilestones) {
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  engine::ProgressStore& store = engine::Prefs::store();
  PlaythroughOptions options;
  options.seed = 4;
  options.skill = 0.9;
  options.maxSeconds = 400;
  EndlessPlaythroughResult r;
  std::string error;
  EXPECT_FALSE(PlayEndlessThroughMenu(options, r, error));
  EXPECT_EQ(error, "the endless run is locked until level 6: the frontier is level 1");

  store.SetInt(keys::FirstLaunch, 1);
  store.SetInt(keys::CurrentLevel, 6);
  // Skin 0 is owned and counted once, which is the 1 in the skin total checked at the end.
  store.SetInt(keys::AvalibleSkinKey(0), 1);
  store.SetInt(keys::TotalReceivedSkins, 1);
  store.SetInt(keys::CurrentSkin, 0);
  ASSERT_TRUE(PlayEndlessThroughMenu(options, r, error)) << error;
  ASSERT_EQ(r.result, "died") << "a steady player still meets a wrong ball in time";
  EXPECT_GT(r.score, 0);
  EXPECT_EQ(r.highScore, r.score);
  // The store held no best score before this run, so any score becomes the record. The default of
  // -1 tells a key that was never written from a stored zero.
  EXPECT_EQ(store.GetInt(keys::HighScore, -1), r.score);
  int reached = 0;
  // Each comparison adds 0 or 1, so a score equal to scoreNeed counts as reached.
  for (const MilestoneDefinition& m : EndlessMilestones()) reached += r.score >= m.scoreNeed;
  EXPECT_EQ(static_cast<int>(r.milestonesGranted.size()), reached);
  EXPECT_EQ(r.skinsOwned, 1 + reached);
}

// The ball of every run scene wears the chosen skin.
TEST(EndlessPlaythrough, TheBallOfEveryRunSceneWearsTheChosenSkin) {
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  for (int scene : {2, 3, 4, 5}) {
    // Each pass starts from a reset engine, so the scenes are registered and the skin chosen again
    // before Boot.
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    RegisterScenes();
    SkinSwap::CurrentSkin = 5;
    engine::HeadlessRuntime runtime(1);
    runtime.Boot(scene);
    runtime.Step();
    engine::GameObject* visual = engine::SceneManager::GetActiveScene()->Find("BallVisual");
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->GetComponent<engine::MeshRenderer>()->mesh, GameSkins()[5].mesh)
        << "scene " << scene;
    engine::SceneManager::Reset();
  }
}

}  // namespace
