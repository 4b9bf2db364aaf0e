/*
 * Start-up registration: the game's identity and skin meshes, the sound preload, a builder
 * function for each scene index, and finally a load of the data files. Registering a scene only
 * stores its builder.
 */
#include "content/scenes/Scenes.h"

#include "content/data/Levels.h"
#include "content/data/Rewards.h"
#include "content/data/Skins.h"
#include "content/meshes/SkinMeshes.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/SceneAudio.h"
#include "content/scenes/TrackPrefabs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameIdentity.h"
#include "game/meta/SceneIndex.h"

void RegisterScenes() {
  using engine::SceneManager;
  RegisterGameIdentity();
  RegisterSkinMeshes();
  PreloadGameSounds();
  SceneManager::Register(scenes::kBoot, "Boot", BuildBootScene);
  // The lambda supplies the levels that the menu builder needs beyond the scene, and fetches them
  // when the menu is built.
  SceneManager::Register(scenes::kMenu, "Menu",
                         [](engine::Scene& s) { BuildMenuScene(s, GameLevels()); });
  // The level scenes share one road; they differ only in their look.
  SceneManager::Register(scenes::kTutorialLevel, "Level",
                         [](engine::Scene& s) { BuildRunScene(s, RunLook::kNeon); });
  SceneManager::Register(scenes::kLevelDusk, "LevelDusk",
                         [](engine::Scene& s) { BuildRunScene(s, RunLook::kDusk); });
  SceneManager::Register(scenes::kLevelDeep, "LevelDeep",
                         [](engine::Scene& s) { BuildRunScene(s, RunLook::kDeep); });
  // Built exactly like the tutorial level, so nothing in this call sets the endless run apart
  // except its index and name.
  SceneManager::Register(scenes::kEndless, "Endless",
                         [](engine::Scene& s) { BuildRunScene(s, RunLook::kNeon); });
  // A bad levels, rewards or skins file stops start-up here, naming the place and the problem.
  CheckRewardsFit(GameRewards(), static_cast<int>(GameLevels().size()));
  // The results are dropped; these calls are made for the loading alone.
  GameSkinsData();
  GameTrackPrefabs();
}
