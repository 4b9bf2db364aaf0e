#pragma once
// Charts as SVG text, for the cohort report: a line chart (one line per series over the
// categories, a gap where a series has no value) and a grouped bar chart (one bar per series
// in each category, negative values below the zero line). Every text is escaped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChartSeries {
  std::string name;
  std::string color;  // CSS colour, e.g. #1f77b4
  bool dashed = false;
  std::vector<std::optional<double>> values;  // one per category
};

struct Chart {
  std::string title, xLabel, yLabel;
  std::vector<std::string> categories;
  std::vector<ChartSeries> series;
  int width = 900, height = 420;
};

std::string LineChartSvg(const Chart& chart);
std::string BarChartSvg(const Chart& chart);

// & < > " and ' as entities, for text in SVG and HTML.
std::string EscapeXml(std::string_view text);
