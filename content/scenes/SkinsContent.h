#pragma once
// The ball's skins and the endless run's milestones: which mesh and picture each skin has, its
// tile colour, what it costs (0: not sold) or how else it is earned.

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderers.h"

struct SkinDefinition {
  std::string_view name;
  engine::MeshKind mesh;
  std::string_view sprite;
  engine::Color tile;
  int price = 0;           // sold in the skins panel when above 0
  bool boxReward = false;  // reward boxes may give it
};

struct MilestoneDefinition {
  int scoreNeed;  // the best endless score that reaches it
  int skin;       // the skin it grants
};

// Skin 0 is the one every player starts with.
const std::vector<SkinDefinition>& GameSkins();
// Rising thresholds, each with a skin that is neither sold nor boxed.
const std::vector<MilestoneDefinition>& EndlessMilestones();
// The endless run's three colours.
inline constexpr int kEndlessColors[3] = {0, 2, 4};
