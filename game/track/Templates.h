#pragma once
// Lists of templates the scene author hands to the generator: shared prefab recipes.

#include <vector>

#include "engine/scene/Prefab.h"

using PrefabList = std::vector<engine::PrefabPtr>;
