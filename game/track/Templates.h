#pragma once
// Templates the scene author hands to the generator and the props: shared prefab recipes.

#include <memory>
#include <vector>

#include "engine/scene/Prefab.h"

using PrefabPtr = std::shared_ptr<const engine::Prefab>;
using PrefabList = std::vector<PrefabPtr>;
