#pragma once
// A prefab is a recipe that builds an object tree. Instantiating it creates the root, runs the
// recipe inside a build (so creation hooks see every field the recipe sets), then places it.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Scene;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  // Opt in to recycling: a destroyed instance is kept by its scene and the next Instantiate
  // renews it in place (see Scene::BeginRenewing), so a prefab made and destroyed all the time
  // costs no allocations once warm. Code still reads as Instantiate and Destroy.
  bool recycle = false;
};

// A prefab handed around and kept by the objects that instantiate it.
using PrefabPtr = std::shared_ptr<const Prefab>;

// Instantiates into the parent's scene, or the active scene without a parent. The position and
// rotation are world values.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Scene& scene, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);

}  // namespace engine
