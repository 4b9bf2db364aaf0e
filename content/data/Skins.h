#pragma once
// The ball's skins and the endless run's milestones (content/data/skins.json): each skin's mesh,
// picture and tile colour, its price (0: not sold) or whether reward boxes give it; each
// milestone's best score and skin; the endless run's colours. Checked on load: a bad file stops
// start-up with a ContentError naming the path and the problem.

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderers.h"

struct SkinDefinition {
  std::string name;
  engine::MeshKind mesh = engine::MeshKind::Sphere;
  std::string sprite;
  engine::Color tile;
  int price = 0;           // sold in the skins panel when above 0
  bool boxReward = false;  // reward boxes may give it
};

struct MilestoneDefinition {
  int scoreNeed = 0;  // the best endless score that reaches it
  int skin = 0;       // the skin it grants
};

struct SkinsData {
  std::vector<SkinDefinition> skins;  // skin 0 is the one every player starts with
  std::vector<MilestoneDefinition> milestones;
  std::array<int, 3> endlessColors{};
};

// Skins are distinct meshes and pictures; sold and boxed skins are apart; milestones rise and
// each grants a skin that is neither sold, boxed nor skin 0.
SkinsData ParseSkins(const std::string& file, const nlohmann::json& doc);
SkinsData LoadSkins(const std::string& file);

const SkinsData& GameSkinsData();
inline const std::vector<SkinDefinition>& GameSkins() {
  return GameSkinsData().skins;
}
inline const std::vector<MilestoneDefinition>& EndlessMilestones() {
  return GameSkinsData().milestones;
}
