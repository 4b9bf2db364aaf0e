#pragma once
// The boot scene (0) and the menu scene (1): the wallet, the scrolling level map, the feature
// entries, the shop notice and the level start panel, laid out for a phone in portrait.

#include <vector>

#include "content/data/Levels.h"
#include "content/data/Rewards.h"

namespace engine {
class Scene;
}

void BuildBootScene(engine::Scene& scene);
// Builds the map for these levels (level i is the i-th level button) and boxes.
void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels,
                    const RewardContent& rewards);
// The same with the game's boxes that stand between these levels.
void BuildMenuScene(engine::Scene& scene, const std::vector<LevelDefinition>& levels);

// The menu's layout: one map slot every 300 units (a level or a reward box), the first one
// this far above the bottom of the map's content.
inline constexpr float kMapSlotSpacing = 300;
inline constexpr float kMapFirstSlot = 160;
