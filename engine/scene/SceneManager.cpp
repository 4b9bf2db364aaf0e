/*
 * Runs one active scene beside a persistent one made on first use. LoadScene only notes an index;
 * ApplyPendingLoad later passes it to LoadNow, which swaps the scenes. The free functions hand
 * moves and destruction to the scene that owns the object.
 */
#include "engine/scene/SceneManager.h"

#include <cstdio>

#include "engine/platform/AppIdentity.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  registry_[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) {
  return registry_.count(buildIndex) != 0;
}

int SceneManager::sceneCountInBuildSettings() {
  // The map is ordered by index, so its last key decides and gaps count: scenes 0 and 4 alone give
  // 5.
  return registry_.empty() ? 0 : registry_.rbegin()->first + 1;
}

void SceneManager::LoadScene(int buildIndex) {
  pending_ = buildIndex;
}

Scene& SceneManager::persistent() {
  if (!persistent_) persistent_ = new Scene(-1, "DontDestroyOnLoad");
  return *persistent_;
}

bool SceneManager::LoadNow(int buildIndex) {
  auto it = registry_.find(buildIndex);
  if (it == registry_.end()) {
    std::fprintf(stderr, "%s: no scene with build index %d\n", Identity().name.c_str(), buildIndex);
    return false;
  }
  // An unknown index has returned by now, so it leaves the old scene running.
  if (active_) active_->Unload();
  delete active_;
  active_ = new Scene(buildIndex, it->second.name);
  ++loads_;
  active_->BeginBuild();
  it->second.builder(*active_);
  active_->EndBuild();
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (pending_ < 0) return;
  const int index = pending_;
  // Cleared before the load, so a LoadScene call made by the builder stays noted for the next
  // round.
  pending_ = -1;
  LoadNow(index);
}

void SceneManager::Reset() {
  if (active_) active_->Unload();
  delete active_;
  active_ = nullptr;
  if (persistent_) persistent_->Unload();
  delete persistent_;
  persistent_ = nullptr;
  registry_.clear();
  pending_ = -1;
}

void DontDestroyOnLoad(GameObject* root) {
  if (!root || !root->scene()) return;
  Scene& target = SceneManager::persistent();
  if (root->scene() == &target) return;
  root->scene()->MoveRootTo(root, target);
}

void Destroy(GameObject* object) {
  if (object) object->scene()->QueueDestroy(object);
}

void Destroy(Component* component) {
  if (component) component->scene()->QueueDestroy(component);
}

}  // namespace engine
