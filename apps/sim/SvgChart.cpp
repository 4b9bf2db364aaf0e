/*
 * Builds each chart as one SVG string, appended in drawing order. A Frame is measured from the
 * series first and turns values into pixels for everything after it; the axes, grid and legend
 * come next, then the category labels, and the lines or bars last so that they lie over the grid.
 * Axes opens the svg element and leaves it open, so both chart functions must append the closing
 * tag. They differ in where a category sits: lines spread the categories from edge to edge, bars
 * centre each one in a slot.
 */
#include "apps/sim/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Margins in pixels around the plotting area, with the legend's column taken from the right. A 900
// by 420 chart keeps 900 - 70 - 20 - 180 = 630 by 420 - 40 - 90 = 290 for plotting.
constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 90, kLegend = 180;

struct Frame {
  double x0, y0, w, h;  // the plotting area
  double low, high;     // the value axis
  double step;          // between its ticks
  // SVG's y grows downwards, so `low` lands on the bottom edge and `high` on the top. With y0 40,
  // h 290 and an axis from 0 to 100, 50 gives 40 + 290 - 145 = 185. Needs high > low.
  double Y(double v) const { return y0 + h - (v - low) / (high - low) * h; }
};

// A round step for about five ticks.
double NiceStep(double span) {
  // The span must be positive for the logarithm. A span of 37 gives raw 7.4 and magnitude 1; 7.4
  // exceeds 5, so the step is 10. A span of 0.9 gives raw 0.18 and magnitude 0.1, so the step is
  // 0.2.
  const double raw = span / 5;
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0})
    if (raw <= m * magnitude) return m * magnitude;
  return 10 * magnitude;
}

std::string Number(double v) {
  char text[32];
  // Tick values carry rounding errors: -0.6 + 3 * 0.2 is about 1e-16, which would be printed as
  // such instead of 0.
  std::snprintf(text, sizeof text, "%.6g", std::abs(v) < 1e-12 ? 0.0 : v);
  return text;
}

std::string Fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

Frame FrameOf(const Chart& chart, bool fromZero) {
  // The first value present sets both ends, so the initial zeros do not count as data; missing
  // values are skipped.
  double low = 0, high = 0;
  bool any = false;
  for (const ChartSeries& s : chart.series)
    for (const std::optional<double>& v : s.values)
      if (v) {
        low = any ? std::min(low, *v) : *v;
        high = any ? std::max(high, *v) : *v;
        any = true;
      }
  if (fromZero || !any) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  // Equal values would leave a zero span, which neither NiceStep nor Frame::Y can divide by. A
  // chart with no values gets an axis from 0 to 1 this way.
  if (high - low < 1e-9) high = low + 1;
  const double step = NiceStep(high - low);
  // Both ends move outwards to multiples of the step, so ticks start exactly on the axis ends: -3
  // to 37 has step 10 and becomes -10 to 40.
  Frame f{kLeft,
          kTop,
          chart.width - kLeft - kRight - kLegend,
          chart.height - kTop - kBottom,
          std::floor(low / step) * step,
          std::ceil(high / step) * step,
          step};
  return f;
}

// The title, the value axis with its grid, the axis labels and the legend.
std::string Axes(const Chart& chart, const Frame& f) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"" +
                    std::to_string(chart.width) + "\" height=\"" + std::to_string(chart.height) +
                    "\" viewBox=\"0 0 " + std::to_string(chart.width) + " " +
                    std::to_string(chart.height) +
                    "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + Fixed(chart.width / 2.0) +
         "\" y=\"22\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" +
         EscapeXml(chart.title) + "</text>\n";
  // The loop's limit lies half a step beyond `high`, so a rounding error cannot drop the top tick.
  const double step = f.step;
  // A handful of ticks at most, whatever the values were.
  for (int tick = 0; tick <= 20 && f.low + tick * step <= f.high + step / 2; ++tick) {
    const double v = f.low + tick * step;
    const std::string y = Fixed(f.Y(v));
    // The tick within half a step of zero can only be zero itself, as ticks are multiples of the
    // step; its line is darker.
    svg += "<line x1=\"" + Fixed(f.x0) + "\" x2=\"" + Fixed(f.x0 + f.w) + "\" y1=\"" + y +
           "\" y2=\"" + y + "\" stroke=\"" + (std::abs(v) < step / 2 ? "#555555" : "#dddddd") +
           "\"/>\n<text x=\"" + Fixed(f.x0 - 6) + "\" y=\"" + Fixed(f.Y(v) + 4) +
           "\" text-anchor=\"end\">" + Number(v) + "</text>\n";
  }
  svg += "<text x=\"" + Fixed(f.x0 + f.w / 2) + "\" y=\"" + Fixed(chart.height - 8.0) +
         "\" text-anchor=\"middle\">" + EscapeXml(chart.xLabel) + "</text>\n";
  svg += "<text transform=\"translate(16 " + Fixed(f.y0 + f.h / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + EscapeXml(chart.yLabel) + "</text>\n";
  double y = f.y0 + 10;
  for (const ChartSeries& s : chart.series) {
    const double x = f.x0 + f.w + 16;
    svg += "<line x1=\"" + Fixed(x) + "\" x2=\"" + Fixed(x + 24) + "\" y1=\"" + Fixed(y) +
           "\" y2=\"" + Fixed(y) + "\" stroke=\"" + s.color + "\" stroke-width=\"4\"" +
           (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n<text x=\"" + Fixed(x + 30) +
           "\" y=\"" + Fixed(y + 4) + "\">" + EscapeXml(s.name) + "</text>\n";
    y += 20;
  }
  return svg;
}

// Category labels under the plotting area, every nth one, slanted when long.
std::string CategoryLabels(const Chart& chart, const Frame& f, double slot, bool centred) {
  size_t longest = 1;
  for (const std::string& c : chart.categories) longest = std::max(longest, c.size());
  // A slanted label needs 16 pixels, a short one 7 per byte plus 6. Two-byte labels in slots of 10
  // pixels need 20, so every second one is drawn. The minimum of 1 keeps the loop advancing.
  const size_t every = std::max<size_t>(
      1, static_cast<size_t>(std::ceil((longest > 3 ? 16.0 : 7.0 * longest + 6) / slot)));
  std::string svg;
  for (size_t i = 0; i < chart.categories.size(); i += every) {
    const double x = f.x0 + slot * (static_cast<double>(i) + (centred ? 0.5 : 0));
    const double y = f.y0 + f.h + 16;
    svg += longest > 3
               ? "<text transform=\"translate(" + Fixed(x) + " " + Fixed(y) +
                     ") rotate(-35)\" text-anchor=\"end\">"
               : "<text x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" text-anchor=\"middle\">";
    svg += EscapeXml(chart.categories[i]) + "</text>\n";
  }
  return svg;
}

}  // namespace

std::string EscapeXml(std::string_view text) {
  std::string out;
  // One pass over the input, so the & of an entity just written is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string LineChartSvg(const Chart& chart) {
  const Frame f = FrameOf(chart, true);
  std::string svg = Axes(chart, f);
  const size_t n = chart.categories.size();
  // n points have n - 1 gaps between them: ten categories over 630 pixels stand 70 apart. A single
  // one stays at the left edge and avoids a division by zero.
  const double slot = n > 1 ? f.w / static_cast<double>(n - 1) : f.w;
  svg += CategoryLabels(chart, f, slot, false);
  for (const ChartSeries& s : chart.series) {
    std::string points;
    // Ends the current unbroken stretch as its own polyline, which is what leaves a gap at a
    // missing value. A stretch of one point shows only through its circle.
    auto flush = [&] {
      if (points.empty()) return;
      svg += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"2.5\"" +
             (s.dashed ? " stroke-dasharray=\"6 4\"" : "") + " points=\"" + points + "\"/>\n";
      points.clear();
    };
    for (size_t i = 0; i < n && i < s.values.size(); ++i) {
      if (!s.values[i]) {
        flush();
        continue;
      }
      const double x = f.x0 + slot * static_cast<double>(i), y = f.Y(*s.values[i]);
      points += (points.empty() ? "" : " ") + Fixed(x) + "," + Fixed(y);
      svg += "<circle cx=\"" + Fixed(x) + "\" cy=\"" + Fixed(y) + "\" r=\"2.5\" fill=\"" + s.color +
             "\"/>\n";
    }
    // The last stretch has no missing value after it to end it.
    flush();
  }
  return svg + "</svg>\n";
}

std::string BarChartSvg(const Chart& chart) {
  const Frame f = FrameOf(chart, true);
  std::string svg = Axes(chart, f);
  const size_t n = std::max<size_t>(1, chart.categories.size());
  const double slot = f.w / static_cast<double>(n);
  svg += CategoryLabels(chart, f, slot, true);
  // The bars of a category share 80% of its slot, leaving a tenth free on either side. Two series
  // in a slot of 63 pixels get 25.2 each.
  const double bar = slot * 0.8 / static_cast<double>(std::max<size_t>(1, chart.series.size()));
  for (size_t k = 0; k < chart.series.size(); ++k) {
    const ChartSeries& s = chart.series[k];
    for (size_t i = 0; i < chart.categories.size() && i < s.values.size(); ++i) {
      if (!s.values[i]) continue;
      // A bar spans from zero to its value, so -5 has its top at zero and its bottom at -5. This
      // relies on the frame being made with zero on its axis.
      const double top = f.Y(std::max(0.0, *s.values[i]));
      const double bottom = f.Y(std::min(0.0, *s.values[i]));
      svg +=
          "<rect x=\"" +
          Fixed(f.x0 + slot * static_cast<double>(i) + slot * 0.1 + bar * static_cast<double>(k)) +
          "\" y=\"" + Fixed(top) + "\" width=\"" + Fixed(bar) + "\" height=\"" +
          Fixed(std::max(0.5, bottom - top)) + "\" fill=\"" + s.color + "\"" +
          (s.dashed ? " fill-opacity=\"0.55\"" : "") + "><title>" +
          EscapeXml(s.name + ", " + chart.categories[i] + ": " + Number(*s.values[i])) +
          "</title></rect>\n";
    }
  }
  return svg + "</svg>\n";
}
