// The part of the font atlas that does not depend on the text library: the glyph cache, the
// shelves of the texture and the edge softness.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "backends/sdl/DistanceField.h"
#include "backends/sdl/FontAtlas.h"
#include "engine/platform/InstallPrefix.h"

namespace prismroll::sdl {
namespace {

// Bold goes in bit 32, above any code point: 'A' is 65 in regular and 4294967361 in bold.
uint64_t Key(uint32_t codepoint, bool bold) {
  return (static_cast<uint64_t>(bold) << 32) | codepoint;
}

}  // namespace

std::vector<std::string> FontSearchPaths(const char* fileName) {
  std::vector<std::string> paths;
  // An empty variable counts as unset; otherwise the root directory would be searched.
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

bool FontAtlas::OpenFaces(FontFace* (*open)(const std::string& path), const char* hint,
                          std::string* message) {
  std::string tried;
  auto find = [&](const char* file) -> FontFace* {
    for (const std::string& path : FontSearchPaths(file)) {
      if (FontFace* f = open(path)) return f;
      tried += "\n  " + path;
    }
    return nullptr;
  };
  regular_ = find("DejaVuSans.ttf");
  if (!regular_) {
    if (message)
      *message = std::string(
                     "the DejaVu font (DejaVuSans.ttf) was not found, so no text will be "
                     "shown. ") +
                 hint + " Looked in:" + tried;
    return false;
  }
  // A missing bold face is not an error: bold_ stays null and face() falls back to the regular
  // one.
  bold_ = find("DejaVuSans-Bold.ttf");
  return true;
}

void FontAtlas::StartAtlas() {
  std::vector<uint8_t> zero(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  texture_.Allocate(kAtlasSize, kAtlasSize, GL_R8, GL_RED, GL_UNSIGNED_BYTE, zero.data());
}

float FontAtlas::EdgeSoftness(float pixelsPerEm) {
  // One screen pixel in field units: the field spans 2 * kPad raster pixels over 0..1.
  const float rasterPerScreen = static_cast<float>(kRasterSize) / std::max(pixelsPerEm, 1.0f);
  // At 48 pixels per em this gives 1 / 12, about 0.083; at 12 it gives 4 / 12. The upper limit is
  // reached at 8 and the lower one at 400.
  return std::clamp(rasterPerScreen / (2.0f * kPad), 0.01f, 0.5f);
}

float FontAtlas::Advance(uint32_t cp, bool bold) const {
  // Half an em lets text be laid out without a font. It is not cached, so real widths are used
  // once a font opens.
  if (!regular_) return 0.5f;
  const uint64_t key = Key(cp, bold);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  const float a = static_cast<float>(MeasureAdvance(cp, bold)) / kRasterSize;
  advances_.emplace(key, a);
  return a;
}

const AtlasGlyph& FontAtlas::Glyph(uint32_t cp, bool bold) {
  const uint64_t key = Key(cp, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Rasterise finishes before the insertion, so a cache clear inside Place cannot drop the new
  // glyph. Such a clear does invalidate references returned earlier, so don't hold one across
  // another call.
  return glyphs_.emplace(key, Rasterise(cp, bold)).first->second;
}

AtlasGlyph FontAtlas::Place(const std::vector<uint8_t>& coverage, int w, int h, float left,
                            float top) {
  AtlasGlyph g{};
  const std::vector<uint8_t> field = MakeDistanceField(coverage.data(), w, h, kPad, kPad);
  const int fw = w + 2 * kPad, fh = h + 2 * kPad;
  // One texel stays free between neighbours. A field 48 wide advances the shelf by 49, so 20 of
  // them fit before a new shelf starts below the tallest glyph of this one.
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
  // The rows are tightly packed bytes. With the default alignment of 4, a field 45 wide would be
  // read as if its rows were 48 bytes apart.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, fw, fh, GL_RED, GL_UNSIGNED_BYTE,
                    field.data());
  const float inv = 1.0f / kAtlasSize, px = 1.0f / kRasterSize;
  g.u0 = static_cast<float>(shelfX_) * inv;
  g.v0 = static_cast<float>(shelfY_) * inv;
  g.u1 = static_cast<float>(shelfX_ + fw) * inv;
  g.v1 = static_cast<float>(shelfY_ + fh) * inv;
  // The padding moves the corner out by 6 / 48 = 0.125 em, left and up, so the outline itself
  // stays where the pen expects it.
  g.left = (left - kPad) * px;
  g.top = (top + kPad) * px;
  g.width = static_cast<float>(fw) * px;
  g.height = static_cast<float>(fh) * px;
  g.visible = true;
  shelfX_ += fw + 1;
  shelfHeight_ = std::max(shelfHeight_, fh);
  return g;
}

}  // namespace prismroll::sdl
