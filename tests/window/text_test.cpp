#include <gtest/gtest.h>

#include "backends/sdl/DistanceField.h"
#include "backends/sdl/TextLayout.h"

using namespace prismroll::sdl;
using engine::Rect;
using engine::TextAnchor;

namespace {

// Every character 0.5 em wide, no kerning, ascent 0.8, descent 0.2, lines 1.2 apart.
struct FixedMetrics final : FontMetrics {
  float Advance(uint32_t, bool) const override { return 0.5f; }
  float Kerning(uint32_t, uint32_t, bool) const override { return 0; }
  float ascent() const override { return 0.8f; }
  float descent() const override { return 0.2f; }
  float lineHeight() const override { return 1.2f; }
};

std::vector<PlacedGlyph> Layout(const char* text, TextAnchor a, Rect r, float size = 10) {
  std::vector<PlacedGlyph> out;
  LayoutText(text, size, false, a, r, FixedMetrics{}, out);
  return out;
}

}  // namespace

TEST(Utf8, DecodesValidTextAndReplacesBrokenBytes) {
  struct Case {
    const char* bytes;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC2\xB7", {0xB7}},             // middle dot
      {"\xE2\x98\x85", {0x2605}},       // star
      {"\xF0\x9F\x8E\x89", {0x1F389}},  // four bytes
      {"\xE2\x98", {0xFFFD, 0xFFFD}},   // cut short
      {"\xFF"
       "a",
       {0xFFFD, 'a'}},                             // not a lead byte
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> out;
    DecodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.bytes;
  }
}

TEST(TextLayout, NineAnchorsPlaceTheBlockInsideTheRectangle) {
  const Rect r{100, 200, 300, 100};
  struct Case {
    TextAnchor anchor;
    float x, baseline;
  };
  // "abcd" is 20 units wide, its line 10 high with the baseline 8 below its top; centred in
  // the 100 high rectangle, the line spans 245..255.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 292},    {TextAnchor::UpperCenter, 240, 292},
      {TextAnchor::UpperRight, 380, 292},   {TextAnchor::MiddleLeft, 100, 247},
      {TextAnchor::MiddleCenter, 240, 247}, {TextAnchor::MiddleRight, 380, 247},
      {TextAnchor::LowerLeft, 100, 202},    {TextAnchor::LowerCenter, 240, 202},
      {TextAnchor::LowerRight, 380, 202},
  };
  for (const Case& c : cases) {
    const auto g = Layout("abcd", c.anchor, r);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FLOAT_EQ(g[0].x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(g[0].baseline, c.baseline) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(g[3].x, c.x + 15);
  }
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAtNewlines) {
  // 60 units wide: 12 characters of 5 fit on a line.
  const auto g = Layout("one two three four\nfive", TextAnchor::UpperLeft, {0, 0, 60, 100});
  std::vector<float> lineStarts;
  float lastBaseline = 1e9f;
  std::string text;
  for (const PlacedGlyph& p : g) {
    if (p.baseline != lastBaseline) {
      lineStarts.push_back(p.x);
      text += '|';
      lastBaseline = p.baseline;
    }
    text += static_cast<char>(p.codepoint);
  }
  EXPECT_EQ(text, "|one two|three four|five");
  for (float x : lineStarts) EXPECT_FLOAT_EQ(x, 0);
  // A single word wider than the rectangle keeps its line instead of vanishing.
  EXPECT_EQ(Layout("unbreakableword", TextAnchor::UpperLeft, {0, 0, 20, 20}).size(), 15u);
  EXPECT_TRUE(Layout("", TextAnchor::UpperLeft, {0, 0, 20, 20}).empty());
}

TEST(DistanceField, OutlineSitsAtTheMiddleValue) {
  // A 10 x 10 filled square in a 20 x 20 image.
  std::vector<uint8_t> cover(20 * 20, 0);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) cover[static_cast<size_t>(y * 20 + x)] = 255;
  const int pad = 4;
  const auto field = MakeDistanceField(cover.data(), 20, 20, pad, 4);
  const int W = 20 + 2 * pad;
  ASSERT_EQ(field.size(), static_cast<size_t>(W * W));
  auto at = [&](int x, int y) {
    return static_cast<int>(field[static_cast<size_t>((y + pad) * W + x + pad)]);
  };
  EXPECT_GT(at(10, 10), 200);  // deep inside
  EXPECT_LT(at(0, 0), 30);     // far outside
  // Either side of the square's left edge (between x = 4 and x = 5) straddles 128.
  EXPECT_LT(at(4, 10), 128);
  EXPECT_GT(at(5, 10), 128);
  EXPECT_NEAR((at(4, 10) + at(5, 10)) / 2.0, 128, 2);
  // The value climbs steadily from outside to inside.
  for (int x = 1; x <= 10; ++x) EXPECT_GE(at(x, 10), at(x - 1, 10));
}
