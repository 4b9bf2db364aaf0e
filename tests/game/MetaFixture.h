#pragma once
// The menu scene booted headless on a fresh in-memory store, with a small map of test levels
// and silent stand-ins for the run scenes, so the map, the panel and the launch can be watched
// without playing a run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "content/data/Levels.h"
#include "content/scenes/MenuScene.h"
#include "engine/anim/Animation.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "tests/engine/EngineFixture.h"
// Twelve levels: score, combo, colour and timer goals in turn, level 5 hard, level 8 a long
// timer; level 3 plays in scene 3, the rest in scene 2.
inline std::vector<LevelDefinition> TestLevels() {
  std::vector<LevelDefinition> levels;
  for (int n = 1; n <= 12; ++n) {
    LevelDefinition d;
    d.LevelValue = n;
    d.SceneTipe = n == 3 ? 3 : 2;
    d.LevelPurpose = (n - 1) % 4;
    d.RequiredScore = d.LevelPurpose == 3 ? 90 : 100 + n;
    d.Speed = 6 + n / 3;
    d.HardLevel = n == 5;
    d.Colors = {0, 2, n % 6};
    d.Clip = n % 6;
    d.Distance = 1.0f + 0.05f * static_cast<float>(n);
    levels.push_back(d);
  }
  levels[7].RequiredScore = 600;
  return levels;
}

class MetaTest : public ::testing::Test, private FreshEngine {
 protected:
  void SetUp() override {
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    RegisterTestScenes();
  }
  void TearDown() override { engine::ResetEngine(1); }

  // As a new process of the game would: the engine and the game's statics start over, the
  // store keeps what it holds.
  void NewProcess() {
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    RegisterTestScenes();
  }
  void RegisterTestScenes() {
    engine::SceneManager::Register(0, "Boot", BuildBootScene);
    engine::SceneManager::Register(1, "Menu",
                                   [this](engine::Scene& s) { BuildMenuScene(s, levels); });
    for (int i = 2; i <= 5; ++i)
      engine::SceneManager::Register(i, "Run" + std::to_string(i), [](engine::Scene&) {});
  }

  engine::ProgressStore& store() { return engine::Prefs::store(); }

  // Loads the menu now and runs its first frame.
  void BootMenu() {
    runtime.Boot(1);
    runtime.Step();
  }
  int activeScene() const {
    const engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->buildIndex() : -1;
  }
  MapManager* map() const {
    return engine::SceneManager::GetActiveScene()->Find("MapManager")->GetComponent<MapManager>();
  }
  Menu* menu() const { return Menu::menu.get(); }
  LevelSettings* level(int n) const { return map()->levelSettings[static_cast<size_t>(n)].get(); }
  LevelPanel* panel() const { return level(1)->levelpanel.get(); }
  bool shown(const engine::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }

  std::vector<LevelDefinition> levels = TestLevels();
  // Keeps every event in order.
  engine::RecordingAnalytics& analytics =
      engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
  engine::HeadlessRuntime runtime{1};
};
