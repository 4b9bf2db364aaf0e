#pragma once
// Glyphs of the DejaVu font (regular and bold) as distance fields in one texture, made on first
// use of each character. The font is looked up at run time; without it the game runs without
// text and says so once. The window reads the font with SDL_ttf (FontAtlas.cpp), the browser
// build with stb_truetype (backends/web); the atlas itself is shared (GlyphAtlas.cpp).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/Gpu.h"
#include "backends/sdl/UiBuilder.h"

namespace prismroll::sdl {

// One font file as the text library holds it.
struct FontFace;

struct AtlasGlyph {
  float u0, v0, u1, v1;  // in the atlas, v0 at the glyph's top
  float left, top;       // quad's corner from the pen at the baseline, em units, y up
  float width, height;   // quad size, em units (padding included)
  bool visible;
};

// Where the font files are looked for: $PRISMROLL_FONT_DIR first, then a font shipped in the
// install's share/prismroll/fonts, then the system's fonts (fonts-dejavu-core on Debian).
std::vector<std::string> FontSearchPaths(const char* fileName);

class FontAtlas final : public GlyphSource {
 public:
  static constexpr int kRasterSize = 48;  // pixels per em in the atlas
  static constexpr int kPad = 6;
  static constexpr int kAtlasSize = 1024;

  FontAtlas() = default;
  ~FontAtlas() override;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Opens the fonts; false (with a message naming the paths tried) when the font is missing.
  bool Open(std::string* message);
  bool ready() const override { return regular_ != nullptr; }

  const AtlasGlyph& Glyph(uint32_t codepoint, bool bold) override;
  const Texture& texture() const { return texture_; }
  // Smoothing width of the field edge for a glyph drawn at this many pixels per em.
  static float EdgeSoftness(float pixelsPerEm);

  float Advance(uint32_t codepoint, bool bold) const override;
  float Kerning(uint32_t left, uint32_t right, bool bold) const override;
  float ascent() const override { return ascent_; }
  float descent() const override { return descent_; }
  float lineHeight() const override { return lineHeight_; }

 private:
  FontFace* face(bool bold) const { return bold && bold_ ? bold_ : regular_; }
  AtlasGlyph Rasterise(uint32_t codepoint, bool bold);
  // The pen's advance after a character, in whole raster pixels, from the text library.
  int MeasureAdvance(uint32_t codepoint, bool bold) const;
  // Opens DejaVuSans.ttf and DejaVuSans-Bold.ttf from the first of FontSearchPaths that open
  // takes; without the regular face, false with a message naming the paths tried and the hint.
  bool OpenFaces(FontFace* (*open)(const std::string& path), const char* hint,
                 std::string* message);
  // Clears the atlas texture (after the fonts are open).
  void StartAtlas();
  // Puts a glyph's coverage (w x h, top row first) into the atlas as a distance field; left and
  // top place the coverage's top-left corner from the pen at the baseline, in raster pixels.
  AtlasGlyph Place(const std::vector<uint8_t>& coverage, int w, int h, float left, float top);

  FontFace* regular_ = nullptr;
  FontFace* bold_ = nullptr;
  bool libraryStarted_ = false;
  float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
  Texture texture_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  mutable std::unordered_map<uint64_t, float> advances_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

}  // namespace prismroll::sdl
