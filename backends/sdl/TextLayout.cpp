/*
 * Turns a string into positioned glyphs in three passes: decode to codepoints, split into line
 * ranges, then place each line by the anchor. Lines are index ranges into the decoded codepoints,
 * so no text is copied. Both scratch lists are kept per thread and reused, so a FontMetrics
 * implementation must not call LayoutText itself.
 */
#include "backends/sdl/TextLayout.h"

namespace prismroll::sdl {

using engine::TextAnchor;

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
  constexpr uint32_t kReplacement = 0xFFFD;
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const size_t at = i + static_cast<size_t>(k);
      if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
    }
    // The smallest value each sequence length may encode, indexed by extra bytes. It rejects
    // overlong forms: C0 80 decodes to 0, below 0x80.
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Skipping one byte rather than the whole sequence keeps a good character after a cut-off
      // one: E2 41 yields U+FFFD and then 'A'.
      ++i;  // resynchronise on the next byte
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

namespace {

struct Line {
  size_t begin, end;  // codepoint range, trailing spaces excluded
  float width;
};

// Kerning counts only between pairs inside the range, the same sum the placement loop makes, so
// aligned edges agree with the drawn glyphs.
float Width(const std::vector<uint32_t>& cps, size_t b, size_t e, float size, bool bold,
            const FontMetrics& m) {
  float w = 0;
  for (size_t i = b; i < e; ++i) {
    w += m.Advance(cps[i], bold) * size;
    if (i + 1 < e) w += m.Kerning(cps[i], cps[i + 1], bold) * size;
  }
  return w;
}

}  // namespace

void LayoutText(std::string_view text, float size, bool bold, TextAnchor alignment,
                const engine::Rect& rect, const FontMetrics& m, std::vector<PlacedGlyph>& out) {
  static thread_local std::vector<uint32_t> cps;
  static thread_local std::vector<Line> lines;
  cps.clear();
  lines.clear();
  DecodeUtf8(text, cps);
  if (cps.empty() || size <= 0) return;

  size_t lineBegin = 0;
  size_t i = 0;
  // Running one step past the end lets the newline branch close the last line too. Text ending in
  // a newline therefore gets an empty final line.
  while (i <= cps.size()) {
    if (i == cps.size() || cps[i] == '\n') {
      lines.push_back({lineBegin, i, 0});
      lineBegin = i + 1;
      ++i;
      continue;
    }
    // At the end of a word, wrap before it if it does not fit.
    if (cps[i] != ' ' && (i + 1 == cps.size() || cps[i + 1] == ' ' || cps[i + 1] == '\n')) {
      size_t wordBegin = i;
      while (wordBegin > lineBegin && cps[wordBegin - 1] != ' ') --wordBegin;
      // A word that starts its line is never moved, so an overlong one cannot loop or leave an
      // empty line. With unit advances, no kerning and width 10, "aaaa bbbb cc" measures 12 at its
      // end, so the first line becomes [0, 9) and the next begins at 10. The 0.01 absorbs rounding
      // when text exactly fills the rectangle.
      if (wordBegin > lineBegin &&
          Width(cps, lineBegin, i + 1, size, bold, m) > rect.width + 0.01f) {
        size_t end = wordBegin;
        while (end > lineBegin && cps[end - 1] == ' ') --end;
        lines.push_back({lineBegin, end, 0});
        lineBegin = wordBegin;
      }
    }
    ++i;
  }
  // Trimming comes before measuring so that trailing spaces do not shift centred or right-aligned
  // lines.
  for (Line& l : lines) {
    while (l.end > l.begin && cps[l.end - 1] == ' ') --l.end;
    l.width = Width(cps, l.begin, l.end, size, bold, m);
  }

  const float lineHeight = m.lineHeight() * size;
  const float ascent = m.ascent() * size, descent = m.descent() * size;
  const float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
  // Relies on the anchors being numbered row by row from 0: value 5 gives column 2 and row 1,
  // middle right.
  const int a = static_cast<int>(alignment);
  const int column = a % 3;  // left, centre, right
  const int row = a / 3;     // upper, middle, lower
  // Top edge of the text block, with y up. A block 40 high centred in a rectangle from 0 to 100
  // starts at 70 and ends at 30.
  const float top = row == 0   ? rect.y + rect.height
                    : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                               : rect.y + blockHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = column == 0   ? rect.x
              : column == 1 ? rect.x + (rect.width - l.width) * 0.5f
                            : rect.x + rect.width - l.width;
    const float baseline = top - ascent - lineHeight * static_cast<float>(li);
    for (size_t k = l.begin; k < l.end; ++k) {
      out.push_back({cps[k], x, baseline});
      x += m.Advance(cps[k], bold) * size;
      if (k + 1 < l.end) x += m.Kerning(cps[k], cps[k + 1], bold) * size;
    }
  }
}

}  // namespace prismroll::sdl
