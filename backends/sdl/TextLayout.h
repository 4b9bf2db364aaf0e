#pragma once
// Text layout in canvas units: UTF-8 decoding, word wrapping inside a widget's rectangle and
// the nine alignments. Independent of how glyphs are drawn, so it is tested without a window.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Widgets.h"

namespace prismroll::sdl {

// Decodes UTF-8; malformed bytes become U+FFFD, so no input can break the layout.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

// Glyph advances and vertical metrics of a font at an em size of 1.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(uint32_t codepoint, bool bold) const = 0;
  virtual float Kerning(uint32_t left, uint32_t right, bool bold) const = 0;
  virtual float ascent() const = 0;      // above the baseline, positive
  virtual float descent() const = 0;     // below the baseline, positive
  virtual float lineHeight() const = 0;  // baseline to baseline
};

struct PlacedGlyph {
  uint32_t codepoint;
  float x, baseline;  // pen position in canvas units, y up
};

// Places the text in rect (canvas units, y up) at the given em size; lines break at '\n' and
// wrap at spaces when a word would cross the right edge. A word wider than the rectangle keeps
// its own line. Appends to out.
void LayoutText(std::string_view text, float fontSize, bool bold, engine::TextAnchor alignment,
                const engine::Rect& rect, const FontMetrics& metrics,
                std::vector<PlacedGlyph>& out);

}  // namespace prismroll::sdl
