#include "backends/sdl/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "backends/sdl/DistanceField.h"
#include "engine/platform/InstallPrefix.h"

namespace prismroll::sdl {
namespace {

uint64_t Key(uint32_t codepoint, bool bold) {
  return (static_cast<uint64_t>(bold) << 32) | codepoint;
}

// Characters the font lacks are drawn as this one.
constexpr uint32_t kMissing = '?';

}  // namespace

std::vector<std::string> FontSearchPaths(const char* fileName) {
  std::vector<std::string> paths;
  if (const char* dir = std::getenv("PRISMROLL_FONT_DIR"); dir && *dir)
    paths.push_back(std::string(dir) + "/" + fileName);
  // A font shipped with the game, in its install's share/prismroll/fonts.
  if (const std::filesystem::path share = engine::ShareDirectory(); !share.empty())
    paths.push_back((share / "fonts" / fileName).string());
  for (const char* dir :
       {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts/truetype/dejavu",
        "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"})
    paths.push_back(std::string(dir) + "/" + fileName);
  return paths;
}

FontAtlas::~FontAtlas() {
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (ttfStarted_) TTF_Quit();
}

bool FontAtlas::Open(std::string* message) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      if (message) *message = std::string("text drawing could not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  std::string tried;
  auto open = [&](const char* file) -> TTF_Font* {
    for (const std::string& path : FontSearchPaths(file)) {
      if (TTF_Font* f = TTF_OpenFont(path.c_str(), kRasterSize)) return f;
      tried += "\n  " + path;
    }
    return nullptr;
  };
  regular_ = open("DejaVuSans.ttf");
  if (!regular_) {
    if (message)
      *message =
          "the DejaVu font (DejaVuSans.ttf) was not found, so no text will be shown. "
          "Install the fonts-dejavu-core package or set PRISMROLL_FONT_DIR. Looked in:" +
          tried;
    return false;
  }
  bold_ = open("DejaVuSans-Bold.ttf");
  const float px = static_cast<float>(kRasterSize);
  ascent_ = static_cast<float>(TTF_FontAscent(regular_)) / px;
  descent_ = static_cast<float>(-TTF_FontDescent(regular_)) / px;
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(regular_)) / px;
  std::vector<uint8_t> zero(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  texture_.Allocate(kAtlasSize, kAtlasSize, GL_R8, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  return true;
}

float FontAtlas::EdgeSoftness(float pixelsPerEm) {
  // One screen pixel in field units: the field spans 2 * kPad raster pixels over 0..1.
  const float rasterPerScreen = static_cast<float>(kRasterSize) / std::max(pixelsPerEm, 1.0f);
  return std::clamp(rasterPerScreen / (2.0f * kPad), 0.01f, 0.5f);
}

float FontAtlas::Advance(uint32_t cp, bool bold) const {
  if (!regular_) return 0.5f;
  const uint64_t key = Key(cp, bold);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  int minx, maxx, miny, maxy, advance = 0;
  TTF_Font* f = font(bold);
  if (TTF_GlyphMetrics32(f, TTF_GlyphIsProvided32(f, cp) ? cp : kMissing, &minx, &maxx, &miny,
                         &maxy, &advance) != 0)
    advance = kRasterSize / 2;
  const float a = static_cast<float>(advance) / kRasterSize;
  advances_.emplace(key, a);
  return a;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, bool bold) const {
  if (!regular_) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font(bold), left, right)) / kRasterSize;
}

const AtlasGlyph& FontAtlas::Glyph(uint32_t cp, bool bold) {
  const uint64_t key = Key(cp, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Rasterise(cp, bold)).first->second;
}

AtlasGlyph FontAtlas::Rasterise(uint32_t cp, bool bold) {
  AtlasGlyph g{};
  TTF_Font* f = font(bold);
  if (!f || cp == ' ' || cp == '\t') return g;
  if (!TTF_GlyphIsProvided32(f, cp)) cp = kMissing;
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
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
  const std::vector<uint8_t> field = MakeDistanceField(coverage.data(), w, h, kPad, kPad);
  const int fw = w + 2 * kPad, fh = h + 2 * kPad;
  if (shelfX_ + fw + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + fh + 1 > kAtlasSize) {
    // Full: start over; glyphs already placed stay valid until overwritten, which is rare
    // enough (thousands of distinct characters) to accept.
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    glyphs_.clear();
  }
  texture_.Bind(0);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, fw, fh, GL_RED, GL_UNSIGNED_BYTE,
                    field.data());
  const float inv = 1.0f / kAtlasSize, px = 1.0f / kRasterSize;
  g.u0 = static_cast<float>(shelfX_) * inv;
  g.v0 = static_cast<float>(shelfY_) * inv;
  g.u1 = static_cast<float>(shelfX_ + fw) * inv;
  g.v1 = static_cast<float>(shelfY_ + fh) * inv;
  // A glyph reaching left of the pen (negative minx) starts the surface there.
  g.left = (static_cast<float>(std::min(minx, 0)) - kPad) * px;
  g.top = (static_cast<float>(TTF_FontAscent(f)) + kPad) * px;
  g.width = static_cast<float>(fw) * px;
  g.height = static_cast<float>(fh) * px;
  g.visible = true;
  shelfX_ += fw + 1;
  shelfHeight_ = std::max(shelfHeight_, fh);
  return g;
}

}  // namespace prismroll::sdl
