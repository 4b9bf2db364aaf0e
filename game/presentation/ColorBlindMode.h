#pragma once
// Telling the ball colours apart without seeing them well. With the "ColorBlind" setting on,
// each colour carries a symbol of its own shape, drawn over every ball painted with that
// colour's material: the gate balls, the player's ball, the switchers' offered colour, the
// colour goal's ball in the display and the tutorial's sample balls. With "ColorBlindPalette"
// on, the colours take tones from Paul Tol's colour-blind-safe schemes, which stay apart under
// protanopia, deuteranopia and tritanopia. Both are off by default and take effect at once.

#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class ColorBlindMode {
 public:
  // The shapes, as the material property "_Symbol" names them for the renderer.
  enum class Symbol : uint8_t { None, Circle, Triangle, Square, Diamond, Star, Cross };

  static Symbol SymbolOf(int color);
  // A colour's tone: the neon look, or the colour-blind palette's.
  static engine::Color ToneOf(int color, bool palette);
  // Paints a colour's ball material (a glowing core) and skin (a paler, softer shell).
  static void Paint(engine::Material& ball, engine::Material& skin, engine::Color tone);

  static bool symbolsOn();
  static bool paletteOn();
  // Paints the published ball materials (MaterialList) as the stored settings ask.
  static void Apply();
};

// The two settings' rows of the settings panel: shows them, flips and stores them on a tap.
class ColorBlindSettings : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Image> SymbolsButton;
  engine::Ref<engine::Image> PaletteButton;
  std::string TrueImage;
  std::string FalseImage;

  void Awake() override;
  void ChangeSymbols();
  void ChangePalette();

 private:
  void Show() const;
};
