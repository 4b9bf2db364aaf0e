#pragma once
// The scenes the game's code loads by index. Level scenes are named by each level's
// definition (`LevelSettings::SceneTipe`).

namespace scenes {
inline constexpr int kBoot = 0;
inline constexpr int kMenu = 1;
inline constexpr int kTutorialLevel = 2;  // also the neon level scene
inline constexpr int kLevelDusk = 3;
inline constexpr int kLevelDeep = 4;
inline constexpr int kEndless = 5;
}  // namespace scenes
