#include "content/scenes/Looks.h"

#include "game/core/ColorIndex.h"

using engine::Color;
using engine::MakeMaterial;
using engine::ShaderKind;

namespace {

engine::MaterialPtr Glowing(const char* name, Color c, float glow,
                            ShaderKind kind = ShaderKind::Lit) {
  auto m = MakeMaterial(name, c, kind);
  m->emission = c * glow;
  m->emission.a = 1;
  return m;
}

// A road ball's colour: fully saturated and a little to the warm side of its name, so that lit
// by the road's cool lights, glowing and under the bloom it reads as that colour (red 0, yellow
// 60, blue 240, green 120, purple 275 degrees) and apart from its neighbours.
Color BallColour(int index) {
  switch (index) {
    case colors::kRed:
      return {1.0f, 0.06f, 0.06f, 1};
    case colors::kYellow:
      return {1.0f, 0.82f, 0.0f, 1};
    case colors::kBlue:
      return {0.1f, 0.14f, 1.0f, 1};
    case colors::kGreen:
      return {0.22f, 1.0f, 0.0f, 1};
    case colors::kPurple:
      return {0.74f, 0.08f, 1.0f, 1};
    default:
      return colors::NeonColor(index);
  }
}

Looks Make() {
  Looks l;
  // Order of the material list: red, green, blue, yellow, purple, orange, white; each followed by
  // its skin (a darker glossy shell over the glowing core).
  const int order[] = {colors::kRed,    colors::kGreen,  colors::kBlue,
                       colors::kYellow, colors::kPurple, -1,
                       colors::kWhite};
  const char* names[] = {"red", "green", "blue", "yellow", "purple", "orange", "white"};
  for (int i = 0; i < 7; ++i) {
    const Color c = BallColour(order[i]);
    l.ballMaterials.push_back(Glowing(names[i], c, 0.35f));
    // The skin is a thin glossy coat of the same colour: it catches the light at the edge and
    // lets the core's colour through, never washing it out.
    const std::string skin = std::string(names[i]) + "Skin";
    Color coat = c * 0.5f;
    coat.a = 0.3f;
    l.ballMaterials.push_back(Glowing(skin.c_str(), coat, 0.0f));
  }
  l.road = MakeMaterial("Road", Color::Hex(0x12101f));
  l.roadEdge = Glowing("RoadEdge", Color::Hex(0x7a3cff), 1.4f, ShaderKind::Unlit);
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

}  // namespace

const Looks& GameLooks() {
  static const Looks looks = Make();
  return looks;
}
