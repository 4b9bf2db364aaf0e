/*
 * A stored OverallPoints above 0, such as the 1000 that MapManager::ResetProgress writes, sends
 * Start through the wipe coroutine; otherwise the menu loads at once.
 */
#include "game/meta/FirstLaunchControl.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"
#include "game/meta/SceneIndex.h"

using engine::Prefs;

void FirstLaunchControl::Start() {
  OverallPoints = Prefs::GetInt(keys::OverallPoints, OverallPoints);
  if (OverallPoints <= 0) {
    engine::SceneManager::LoadScene(scenes::kMenu);
    return;
  }
  StartCoroutine(DeletePPrefs());
}

engine::Routine FirstLaunchControl::DeletePPrefs() {
  {
    engine::StoreTransaction reset;
    Prefs::DeleteAll();
    // MapManager::Start skips the first skin grant and the tutorial while this is not 0.
    OverallPoints = 0;
    Prefs::SetInt(keys::OverallPoints, OverallPoints);
  }
  co_await engine::Wait(0.5);
  engine::SceneManager::LoadScene(scenes::kMenu);
}

void FirstLaunchControl::ResetStatics() {
  OverallPoints = 0;
}
