/*
 * Two fixed tables, each built on the first call of its function and returned by reference from
 * then on; the milestones refer to skins by their position in the skin table.
 */
#include "content/scenes/SkinsContent.h"

using engine::Color;
using engine::MeshKind;

const std::vector<SkinDefinition>& GameSkins() {
  // A row's position is its skin number, counted from 0, so inserting or moving a row changes what
  // the milestones grant.
  static const std::vector<SkinDefinition> skins = {
      {"Classic", MeshKind::Sphere, "skin-classic", Color::Hex(0x3b4a8c)},
      {"Gem", MeshKind::SkinGem, "skin-gem", Color::Hex(0x2a7f8f), 150},
      {"Saturn", MeshKind::SkinSaturn, "skin-saturn", Color::Hex(0x8a5a2b), 0, true},
      {"Bands", MeshKind::SkinBands, "skin-bands", Color::Hex(0x7a2f6e), 200},
      {"Studs", MeshKind::SkinStuds, "skin-studs", Color::Hex(0x2f6e3a)},
      {"Cube", MeshKind::SkinCube, "skin-cube", Color::Hex(0x6e5a1f), 300},
      {"Urchin", MeshKind::SkinUrchin, "skin-urchin", Color::Hex(0x1f4f7a), 0, true},
      {"Diamond", MeshKind::SkinDiamond, "skin-diamond", Color::Hex(0x5a2f8f)},
      {"Pumpkin", MeshKind::SkinPumpkin, "skin-pumpkin", Color::Hex(0x9a4a14), 0, true},
      {"Twist", MeshKind::SkinTwist, "skin-twist", Color::Hex(0x1f7a5a)},
      {"Atom", MeshKind::SkinAtom, "skin-atom", Color::Hex(0x23357a)},
      {"Cog", MeshKind::SkinCog, "skin-cog", Color::Hex(0x5f5f6e)},
  };
  return skins;
}

const std::vector<MilestoneDefinition>& EndlessMilestones() {
  // {1000, 4} grants row 4, Studs; like rows 7, 9, 10 and 11 it has no price and no box flag.
  static const std::vector<MilestoneDefinition> milestones = {
      {1000, 4}, {3000, 7}, {6000, 9}, {10000, 10}, {20000, 11}};
  return milestones;
}
