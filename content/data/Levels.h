#pragma once
// The level definitions of the map (content/data/levels.json), validated when loaded.

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct LevelDefinition {
  int LevelValue = 0;
  int SceneTipe = 0;
  int LevelPurpose = 0;
  int RequiredScore = 0;
  int Speed = 0;
  bool HardLevel = false;
  std::array<int, 3> Colors{};
  int Clip = 0;
  float Distance = 1;
  bool OnlyMoving = false;  // the road is made of moving segments only
};

// What a level may name outside the file, asked of the game's scenes and road.
struct LevelRules {
  // A scene index that plays levels.
  std::function<bool(int sceneIndex)> isLevelScene;
  // The road of this level carries pair gates or double switchers, which need a second colour.
  std::function<bool(const LevelDefinition&)> needsTwoColors;
  // The road of this level carries three-colour rows, which lay the colour set across the lanes.
  std::function<bool(const LevelDefinition&)> hasThreeColorRows;
};

// Throws ContentError naming the file, the level and the field.
std::vector<LevelDefinition> ParseLevels(const std::string& file, const nlohmann::json& doc,
                                         const LevelRules& rules);
std::vector<LevelDefinition> LoadLevels(const std::string& file, const LevelRules& rules);

struct TrackData;
// Whether the road lists a level rides carry pair gates or double switchers.
bool RoadNeedsTwoColors(const TrackData& track, const LevelDefinition& level);
// Whether the road lists a level rides carry three-colour rows.
bool RoadHasThreeColorRows(const TrackData& track, const LevelDefinition& level);

// The rules of the game's own scenes and road; the scenes must be registered first.
LevelRules GameLevelRules();

// The game's levels, loaded from the content folder on first use.
const std::vector<LevelDefinition>& GameLevels();
// The game's level with this number, or null.
const LevelDefinition* FindLevel(int levelValue);
std::string LevelsFile();
