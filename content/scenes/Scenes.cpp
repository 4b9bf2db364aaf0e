#include "content/scenes/Scenes.h"

#include "content/data/Levels.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/TrackPrefabs.h"
#include "engine/scene/SceneManager.h"

void RegisterScenes() {
  using engine::SceneManager;
  SceneManager::Register(0, "Boot", BuildBootScene);
  SceneManager::Register(1, "Menu", [](engine::Scene& s) { BuildMenuScene(s, GameLevels()); });
  // The level scenes share one road; they differ only in their look.
  SceneManager::Register(2, "Level", [](engine::Scene& s) { BuildRunScene(s, RunLook::kNeon); });
  SceneManager::Register(3, "LevelDusk",
                         [](engine::Scene& s) { BuildRunScene(s, RunLook::kDusk); });
  SceneManager::Register(4, "LevelDeep",
                         [](engine::Scene& s) { BuildRunScene(s, RunLook::kDeep); });
  SceneManager::Register(5, "Endless", [](engine::Scene& s) { BuildRunScene(s, RunLook::kNeon); });
  // A bad content file stops start-up here, naming the file, the path inside it and the problem,
  // rather than when the first run scene is built.
  GameLevels();
  GameTrackPrefabs();
}
