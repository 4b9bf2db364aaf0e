/*
 * Makes an instance of a prefab within one scene build, placing the root before the recipe runs so
 * that the recipe can read its position.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, Scene& scene, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  scene.BeginBuild();
  const bool renewing = prefab.recycle && scene.BeginRenewing(prefab);
  GameObject* root = scene.CreateObject(prefab.name, parent);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  if (prefab.build) prefab.build(*root);
  if (renewing) scene.EndRenewing();
  // Only the address is kept, so a recycling prefab must outlive its instances.
  if (prefab.recycle) root->recycleAs_ = &prefab;
  scene.EndBuild();
  return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  // A parent decides the scene, even when another is active.
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
  if (!scene) return nullptr;
  return Instantiate(prefab, *scene, position, rotation, parent);
}

}  // namespace engine
