#pragma once
// The game's scenes by build index: 0 boot, 1 menu, 2 to 4 the level scenes, 5 the endless run.

// Registers every scene with engine::SceneManager. Safe to call more than once.
void RegisterScenes();
