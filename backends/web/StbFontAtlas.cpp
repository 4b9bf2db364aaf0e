// The font atlas's text library in the browser: stb_truetype reads the DejaVu files the page
// preloads into its file system (share/prismroll/fonts), at the same size and metrics SDL_ttf gives
// the window.

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "backends/sdl/FontAtlas.h"

namespace prismroll::sdl {

struct FontFace {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;  // font units to raster pixels
};

namespace {

// Characters the font lacks are drawn as this one.
constexpr uint32_t kMissing = '?';

FontFace* OpenFace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto* face = new FontFace;
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    delete face;
    return nullptr;
  }
  face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, FontAtlas::kRasterSize);
  return face;
}

int GlyphOf(const FontFace& f, uint32_t cp) {
  const int g = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
  return g ? g : stbtt_FindGlyphIndex(&f.info, kMissing);
}

}  // namespace

FontAtlas::~FontAtlas() {
  delete regular_;
  delete bold_;
}

bool FontAtlas::Open(std::string* message) {
  if (!OpenFaces(OpenFace, "The page should have brought it along; try loading it again.", message))
    return false;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&regular_->info, &ascent, &descent, &gap);
  const float s = regular_->scale, px = static_cast<float>(kRasterSize);
  // Whole pixels, rounded up, as SDL_ttf reports them.
  ascent_ = std::ceil(static_cast<float>(ascent) * s) / px;
  descent_ = std::ceil(static_cast<float>(-descent) * s) / px;
  lineHeight_ = std::ceil(static_cast<float>(ascent - descent + gap) * s) / px;
  StartAtlas();
  return true;
}

int FontAtlas::MeasureAdvance(uint32_t cp, bool bold) const {
  const FontFace& f = *face(bold);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&f.info, GlyphOf(f, cp), &advance, &bearing);
  return static_cast<int>(std::lround(static_cast<float>(advance) * f.scale));
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, bool bold) const {
  if (!regular_) return 0;
  const FontFace& f = *face(bold);
  const int k = stbtt_GetGlyphKernAdvance(&f.info, GlyphOf(f, left), GlyphOf(f, right));
  return std::round(static_cast<float>(k) * f.scale) / kRasterSize;
}

AtlasGlyph FontAtlas::Rasterise(uint32_t cp, bool bold) {
  if (!regular_ || cp == ' ' || cp == '\t') return {};
  const FontFace& f = *face(bold);
  const int glyph = GlyphOf(f, cp);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f.info, glyph, f.scale, f.scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return {};
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(&f.info, coverage.data(), w, h, w, f.scale, f.scale, glyph);
  // The bitmap box's y runs down from the baseline.
  return Place(coverage, w, h, static_cast<float>(x0), static_cast<float>(-y0));
}

}  // namespace prismroll::sdl
