/*
 * Implements the SDL_ttf side of the atlas: opening the faces, measuring characters and drawing
 * them to coverage images. Open must succeed before characters can be measured or drawn, and it
 * takes the line metrics from the regular face. Rasterise draws one character, keeps only its
 * alpha, and hands that to Place, which builds the field and uploads it.
 */
#include "backends/sdl/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace prismroll::sdl {

struct FontFace {
  TTF_Font* font;
};

namespace {

// Characters the font lacks are drawn as this one.
constexpr uint32_t kMissing = '?';

}  // namespace

FontAtlas::~FontAtlas() {
  // The fonts must be closed before TTF_Quit, which runs only if this object started the library,
  // so another user of SDL_ttf keeps it.
  for (FontFace* f : {regular_, bold_}) {
    if (f) TTF_CloseFont(f->font);
    delete f;
  }
  if (libraryStarted_) TTF_Quit();
}

bool FontAtlas::Open(std::string* message) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      if (message) *message = std::string("text drawing could not start: ") + TTF_GetError();
      return false;
    }
    libraryStarted_ = true;
  }
  // Captures nothing, because OpenFaces takes a plain function pointer.
  auto open = [](const std::string& path) -> FontFace* {
    TTF_Font* f = TTF_OpenFont(path.c_str(), kRasterSize);
    return f ? new FontFace{f} : nullptr;
  };
  if (!OpenFaces(open, "Install the fonts-dejavu-core package or set PRISMROLL_FONT_DIR.", message))
    return false;
  const float px = static_cast<float>(kRasterSize);
  ascent_ = static_cast<float>(TTF_FontAscent(regular_->font)) / px;
  // SDL_ttf reports the descent as a negative number below the baseline; it is stored positive, in
  // em units.
  descent_ = static_cast<float>(-TTF_FontDescent(regular_->font)) / px;
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(regular_->font)) / px;
  StartAtlas();
  return true;
}

int FontAtlas::MeasureAdvance(uint32_t cp, bool bold) const {
  int minx, maxx, miny, maxy, advance = 0;
  TTF_Font* f = face(bold)->font;
  if (TTF_GlyphMetrics32(f, TTF_GlyphIsProvided32(f, cp) ? cp : kMissing, &minx, &maxx, &miny,
                         &maxy, &advance) != 0)
    advance = kRasterSize / 2;
  return advance;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, bool bold) const {
  if (!regular_) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face(bold)->font, left, right)) /
         kRasterSize;
}

AtlasGlyph FontAtlas::Rasterise(uint32_t cp, bool bold) {
  AtlasGlyph g{};
  // The zeroed glyph has visible false; it is also the result of each failure below.
  if (!regular_ || cp == ' ' || cp == '\t') return g;
  TTF_Font* f = face(bold)->font;
  if (!TTF_GlyphIsProvided32(f, cp)) cp = kMissing;
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  // RGBA32 fixes the byte order in memory on every platform, so alpha is byte 3 of each pixel.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!s) return g;
  // The rendered surface is one line high (ascent at its top); keep the glyph's columns.
  const int w = s->w, h = s->h;
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < w; ++x) coverage[static_cast<size_t>(y) * w + x] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  // A glyph reaching left of the pen (negative minx) starts the surface there.
  return Place(coverage, w, h, static_cast<float>(std::min(minx, 0)),
               static_cast<float>(TTF_FontAscent(f)));
}

}  // namespace prismroll::sdl
