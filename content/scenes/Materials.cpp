/*
 * Creates the materials once and keeps a copy of each one's first state beside it. GameMaterials
 * runs Make and then Remember on its first call; later calls return the same set. ResetStatics
 * copies the remembered states back into the live materials. Scenes share these objects by
 * pointer, so a change made to one shows wherever it is used until that reset.
 */
#include "content/scenes/Materials.h"

#include "game/core/ColorIndex.h"
#include "game/presentation/ColorBlindMode.h"

using engine::Color;
using engine::MakeMaterial;
using engine::ShaderKind;

namespace {

engine::MaterialPtr Glowing(const char* name, Color c, float glow,
                            ShaderKind kind = ShaderKind::Lit) {
  auto m = MakeMaterial(name, c, kind);
  // The glow scales the emission colour; the alpha is then set to 1 so that it does not depend on
  // the glow.
  m->emission = c * glow;
  m->emission.a = 1;
  return m;
}

Materials Make() {
  Materials l;
  // Order of the material list: red, green, blue, yellow, purple, orange, white; each followed by
  // its skin (a darker glossy shell over the glowing core).
  const int order[] = {colors::kRed,    colors::kGreen,  colors::kBlue,
                       colors::kYellow, colors::kPurple, -1,
                       colors::kWhite};
  // Runs parallel to order, so both must change together. Orange has no colour index and takes the
  // -1.
  const char* names[] = {"red", "green", "blue", "yellow", "purple", "orange", "white"};
  for (int i = 0; i < 7; ++i) {
    auto ball = MakeMaterial(names[i]);
    auto skin = MakeMaterial(std::string(names[i]) + "Skin");
    ColorBlindMode::Paint(*ball, *skin, ColorBlindMode::ToneOf(order[i], false));
    // Ball i lands at 2i and its skin at 2i + 1: blue, with i = 2, takes entries 4 and 5.
    l.ballMaterials.push_back(std::move(ball));
    l.ballMaterials.push_back(std::move(skin));
  }
  l.road = MakeMaterial("Road", Color::Hex(0x12101f));
  l.roadEdge = Glowing("RoadEdge", Color::Hex(0x7a3cff), 1.4f, ShaderKind::Unlit);
  // Filled by colour index, unlike the ball materials above, which follow the list's own order.
  // The array has six places, so kCount must not exceed that.
  for (int c = 0; c < colors::kCount; ++c)
    l.roadLights[static_cast<size_t>(c)] =
        Glowing("RoadLight", colors::NeonColor(c), 1.4f, ShaderKind::Unlit);
  l.roadLine = Glowing("RoadLine", Color::Hex(0x2b2450), 0.6f, ShaderKind::Unlit);
  l.switcherOff = MakeMaterial("SwitcherOff", Color::Hex(0x2a2a38));
  l.pad = Glowing("JumpPad", Color::Hex(0x39f5ff), 1.0f);
  l.padGlow = Glowing("RampSide", Color::Hex(0x1b6dff), 0.6f);
  l.coinGold = Glowing("Coin", Color::Hex(0xffc83a), 1.0f);
  l.slideGlow = Glowing("Slide", Color::Hex(0x5a40ff), 0.8f, ShaderKind::Additive);
  l.bonusWhite = Glowing("BonusWhite", Color::white(), 1.2f);
  l.bonusSlow = Glowing("BonusSlow", Color::Hex(0x40c8ff), 1.2f);
  l.bonusDouble = Glowing("BonusDouble", Color::Hex(0xff5ad8), 1.2f);
  l.bonusCurrency = Glowing("BonusCurrency", Color::Hex(0xffc83a), 1.2f);
  l.bonusBox = Glowing("BonusBox", Color::Hex(0x7dff5a), 1.2f);
  l.trail = Glowing("Trail", Color::white(), 1.0f, ShaderKind::Additive);
  l.speedParticle = Glowing("Speed", Color::Hex(0x9fb4ff), 0.8f, ShaderKind::Additive);
  l.burst = Glowing("Burst", Color::white(), 1.0f, ShaderKind::Additive);
  l.sky = MakeMaterial("Sky", Color::Hex(0x0a0620), ShaderKind::Sky);
  l.sky->SetFloat("_Rotation", 0);
  return l;
}

// Every material with its state as made, for the reset.
std::vector<std::pair<engine::MaterialPtr, engine::Material>>& AsMade() {
  static std::vector<std::pair<engine::MaterialPtr, engine::Material>> made;
  return made;
}

// A material field added to Materials has to be listed here too, or ResetStatics will leave it as
// the game last painted it. The pair holds the shared pointer and a copy of the material's value.
void Remember(const Materials& l) {
  std::vector<engine::MaterialPtr> all = l.ballMaterials;
  all.insert(all.end(), {l.road, l.roadEdge, l.roadLine, l.switcherOff, l.pad, l.padGlow,
                         l.coinGold, l.slideGlow, l.bonusWhite, l.bonusSlow, l.bonusDouble,
                         l.bonusCurrency, l.bonusBox, l.trail, l.speedParticle, l.burst, l.sky});
  all.insert(all.end(), l.roadLights.begin(), l.roadLights.end());
  for (const engine::MaterialPtr& m : all) AsMade().emplace_back(m, *m);
}

}  // namespace

const Materials& GameMaterials() {
  // The states are remembered inside the initialiser, before a caller can get hold of a material
  // and repaint it.
  static const Materials made = [] {
    Materials l = Make();
    Remember(l);
    return l;
  }();
  return made;
}

void Materials::ResetStatics() {
  // Assigns into the existing object and does not swap the pointer, so holders of the material see
  // the restored state. Before the first GameMaterials call the list is empty and nothing happens.
  for (auto& [material, made] : AsMade()) *material = made;
}
