#include "game/presentation/ColorBlindMode.h"

#include "engine/store/ProgressStore.h"
#include "game/core/ColorIndex.h"
#include "game/core/MaterialList.h"
#include "game/meta/Keys.h"

using engine::Color;

ColorBlindMode::Symbol ColorBlindMode::SymbolOf(int color) {
  switch (color) {
    case colors::kRed:
      return Symbol::Triangle;
    case colors::kYellow:
      return Symbol::Star;
    case colors::kBlue:
      return Symbol::Circle;
    case colors::kWhite:
      return Symbol::Cross;  // the white ball matches every colour
    case colors::kGreen:
      return Symbol::Square;
    case colors::kPurple:
      return Symbol::Diamond;
    default:
      return Symbol::None;
  }
}

Color ColorBlindMode::ToneOf(int color, bool palette) {
  if (!palette) {
    // The road's balls: fully saturated and a little to the warm side of their names, so that
    // lit and glowing they still read as red, yellow, blue, green and purple.
    switch (color) {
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
        return colors::NeonColor(color);
    }
  }
  // From Paul Tol's colour-blind-safe schemes: red, sand, cyan, green and purple keep apart
  // in hue or lightness under protanopia, deuteranopia and tritanopia alike.
  switch (color) {
    case colors::kRed:
      return Color::Hex(0xee6677);
    case colors::kYellow:
      return Color::Hex(0xddcc77);
    case colors::kBlue:
      return Color::Hex(0x66ccee);
    case colors::kGreen:
      return Color::Hex(0x117733);
    case colors::kPurple:
      return Color::Hex(0xaa3377);
    default:
      return colors::NeonColor(color);
  }
}

void ColorBlindMode::Paint(engine::Material& ball, engine::Material& skin, Color tone) {
  ball.color = tone;
  ball.emission = tone * 0.35f;
  ball.emission.a = 1;
  // The skin is a thin glossy coat of the same colour: it catches the light at the edge and lets
  // the core's colour through, never washing it out.
  skin.color = tone * 0.5f;
  skin.color.a = 0.3f;
  skin.emission = Color::black();
}

bool ColorBlindMode::symbolsOn() {
  return engine::Prefs::GetInt(keys::ColorBlind, 0) == 1;
}

bool ColorBlindMode::paletteOn() {
  return engine::Prefs::GetInt(keys::ColorBlindPalette, 0) == 1;
}

void ColorBlindMode::Apply() {
  const bool symbols = symbolsOn(), palette = paletteOn();
  for (int c = 0; c < colors::kCount; ++c) {
    const engine::MaterialPtr ball = MaterialList::BallMaterial(c);
    const engine::MaterialPtr skin = MaterialList::SkinMaterial(c);
    if (!ball || !skin) continue;
    Paint(*ball, *skin, ToneOf(c, palette));
    ball->SetFloat("_Symbol", symbols ? static_cast<float>(SymbolOf(c)) : 0.0f);
  }
}

void ColorBlindSettings::Awake() {
  Show();
  ColorBlindMode::Apply();
}

void ColorBlindSettings::ChangeSymbols() {
  engine::Prefs::SetInt(keys::ColorBlind, ColorBlindMode::symbolsOn() ? 0 : 1);
  Show();
  ColorBlindMode::Apply();
}

void ColorBlindSettings::ChangePalette() {
  engine::Prefs::SetInt(keys::ColorBlindPalette, ColorBlindMode::paletteOn() ? 0 : 1);
  Show();
  ColorBlindMode::Apply();
}

void ColorBlindSettings::Show() const {
  if (engine::Image* b = SymbolsButton.get())
    b->sprite = ColorBlindMode::symbolsOn() ? TrueImage : FalseImage;
  if (engine::Image* b = PaletteButton.get())
    b->sprite = ColorBlindMode::paletteOn() ? TrueImage : FalseImage;
}
