/*
 * Reduces one or two cohort JSON documents to per-player means and draws them as an HTML page with
 * SVG charts. Summarise walks the players once, handing each day to AddDay, which in turn uses
 * AddFlows for the money and lives. The chart builders and DayTable then read only the resulting
 * Summary objects, held in a list of Side with the first cohort at index 0 and the optional second
 * at index 1. That index also picks colours and labels, so the order must hold throughout.
 * WriteCohortReport runs it all and writes the pictures before the page.
 */
#include "apps/sim/CohortReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "apps/sim/SvgChart.h"
#include "engine/core/JsonText.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kBandColors[3] = {"#d62728", "#1f77b4", "#2ca02c"};
// Indexed by a cohort's place in the list of sides, so two entries allow at most two cohorts.
constexpr const char* kCohortColors[2] = {"#4e79a7", "#f28e2b"};

// A cohort's figures, per skill band (three equal parts of its skill range) where they differ
// by skill.
struct Summary {
  int players = 0, days = 0, levels = 0;
  std::vector<std::string> bands;
  std::vector<std::vector<double>> frontier;              // [band][day], mean
  std::vector<int> bandPlayers;                           // [band]: players in it
  std::vector<std::map<int, std::pair<int, int>>> plays;  // [band]: level -> plays, passed
  // Summed over all the cohort's days, unlike byDay, which keeps each day apart.
  std::map<std::string, double> currency, lives;          // "+source" / "-sink": per player
  std::map<int, double> blocked;                          // level -> blocked sessions per player
  std::vector<std::map<std::string, double>> byDay;       // [day]: means of the day's figures
};

int BandOf(double skill, double low, double high, int bands) {
  if (bands <= 1 || high <= low) return 0;
  return std::clamp(static_cast<int>((skill - low) / (high - low) * bands), 0, bands - 1);
}

std::string Range(double a, double b) {
  char text[48];
  std::snprintf(text, sizeof text, "skill %.2f-%.2f", a, b);
  return text;
}

// The sign in the key keeps a name that is both a source and a sink as two entries. Sinks are
// subtracted, so a sink of 100 for one player among four, at weight 0.25, adds -25 to its entry.
void AddFlows(std::map<std::string, double>& into, const ordered_json& flows, double weight) {
  for (const auto& [name, v] : flows["sources"].items())
    into["+" + name] += v.get<double>() * weight;
  for (const auto& [name, v] : flows["sinks"].items()) into["-" + name] -= v.get<double>() * weight;
}

// The weight is one over the number of players, so these running sums are already means once the
// last player is added. The keys written into m must match the columns DayTable prints.
void AddDay(Summary& s, const ordered_json& day, size_t d, double weight) {
  std::map<std::string, double>& m = s.byDay[d];
  for (const char* key : {"frontier", "stars", "crowns", "currency", "lives", "boxes", "skins",
                          "sessions", "sessions_blocked", "endless_best"})
    m[key] += day[key].get<double>() * weight;
  // Adverts are stored as a count per kind; the table shows one total.
  double adverts = 0;
  for (const auto& [kind, n] : day["adverts"].items()) adverts += n.get<double>();
  m["adverts"] += adverts * weight;
  AddFlows(s.currency, day["currency_flows"], weight);
  AddFlows(s.lives, day["lives_flows"], weight);
  // The day's money in and out, beside the wallet it left.
  for (const auto& [purse, prefix] :
       {std::pair{"currency_flows", "coins"}, {"lives_flows", "lives"}})
    for (const auto& [side, suffix] : {std::pair{"sources", "_in"}, {"sinks", "_out"}})
      for (const auto& [name, v] : day[purse][side].items())
        m[std::string(prefix) + suffix] += v.get<double>() * weight;
  // JSON object keys are text, so the level has to be parsed back into a number.
  for (const auto& [level, n] : day["blocked_at"].items())
    s.blocked[std::stoi(level)] += n.get<double>() * weight;
}

Summary Summarise(const ordered_json& cohort) {
  Summary s;
  const ordered_json& c = cohort["cohort"];
  const double low = c["skills"][0], high = c["skills"][1];
  // A cohort whose players share one skill gets a single band, since splitting an empty range
  // means nothing.
  const int bands = high > low ? 3 : 1;
  s.days = c["days"];
  s.players = static_cast<int>(cohort["players"].size());
  for (int b = 0; b < bands; ++b)
    s.bands.push_back(
        bands == 1 ? Range(low, high)
                   : Range(low + (high - low) * b / bands, low + (high - low) * (b + 1) / bands));
  s.frontier.assign(static_cast<size_t>(bands), std::vector<double>(static_cast<size_t>(s.days)));
  s.bandPlayers.assign(static_cast<size_t>(bands), 0);
  s.plays.resize(static_cast<size_t>(bands));
  s.byDay.resize(static_cast<size_t>(s.days));
  // Divides by the whole cohort, not by a band. A player with fewer days than the cohort therefore
  // counts as zero on the missing ones. An empty cohort gets weight 0 instead of a division by
  // zero.
  const double weight = s.players ? 1.0 / s.players : 0;
  for (const ordered_json& p : cohort["players"]) {
    const auto band = static_cast<size_t>(BandOf(p["skill"], low, high, bands));
    ++s.bandPlayers[band];
    // The second bound guards frontier and byDay, which hold exactly s.days entries, against a
    // player with more days than the cohort declares.
    for (size_t d = 0; d < p["days"].size() && d < static_cast<size_t>(s.days); ++d) {
      s.frontier[band][d] += p["days"][d]["frontier"].get<double>();
      AddDay(s, p["days"][d], d, weight);
    }
    for (const ordered_json& l : p["levels"]) {
      auto& [plays, passed] = s.plays[band][l["level"].get<int>()];
      plays += l["plays"].get<int>();
      passed += l["passed"].get<int>();
      // The highest level listed for a player sets the length of the level axes.
      s.levels = std::max(s.levels, l["level"].get<int>());
    }
  }
  // The frontier was added up unweighted because its mean is per band, and a band's size is known
  // only after the last player. The floor of 1 avoids 0 / 0 in a band without players.
  for (size_t b = 0; b < s.frontier.size(); ++b)
    for (double& f : s.frontier[b]) f /= std::max(1, s.bandPlayers[b]);
  return s;
}

std::vector<std::string> Numbers(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(std::to_string(i));
  return out;
}

struct Side {
  std::string name;
  Summary summary;
};

std::string Label(const std::vector<Side>& sides, size_t k, const std::string& what) {
  return sides.size() > 1 ? sides[k].name + ": " + what : what;
}

Chart FrontierChart(const std::vector<Side>& sides) {
  Chart chart{"Frontier level by day", "day", "mean frontier level", {}, {}};
  // The category count carries the running maximum, so the axis covers the longer of two cohorts.
  for (const Side& side : sides)
    chart.categories =
        Numbers(std::max(static_cast<int>(chart.categories.size()), side.summary.days));
  for (size_t k = 0; k < sides.size(); ++k)
    for (size_t b = 0; b < sides[k].summary.bands.size(); ++b) {
      // Cohorts share colours by band index, so the label and the k == 1 flag are what tell their
      // lines apart.
      ChartSeries line{Label(sides, k, sides[k].summary.bands[b]), kBandColors[b], k == 1, {}};
      for (double f : sides[k].summary.frontier[b]) line.values.push_back(f);
      // A band with no players would draw a false line at zero, so it is left out.
      if (sides[k].summary.bandPlayers[b] > 0) chart.series.push_back(line);
    }
  return chart;
}

Chart DifficultyChart(const std::vector<Side>& sides) {
  Chart chart{"Difficulty curve: share of plays that passed", "level", "pass rate", {}, {}};
  int levels = 0;
  for (const Side& side : sides) levels = std::max(levels, side.summary.levels);
  chart.categories = Numbers(levels);
  for (size_t k = 0; k < sides.size(); ++k)
    for (size_t b = 0; b < sides[k].summary.bands.size(); ++b) {
      ChartSeries line{Label(sides, k, sides[k].summary.bands[b]), kBandColors[b], k == 1, {}};
      for (int level = 1; level <= levels; ++level) {
        // A level the band never played has no pass rate and gets an empty value, because 0 would
        // read as every play failing. Otherwise 5 passes in 20 plays give 0.25; the cast prevents
        // integer division.
        const auto it = sides[k].summary.plays[b].find(level);
        if (it == sides[k].summary.plays[b].end() || it->second.first == 0)
          line.values.push_back(std::nullopt);
        else
          line.values.push_back(static_cast<double>(it->second.second) / it->second.first);
      }
      if (sides[k].summary.bandPlayers[b] > 0) chart.series.push_back(line);
    }
  return chart;
}

// The member pointer chooses which flows of a Summary to draw, so currency and lives share this
// code.
Chart FlowChart(const std::vector<Side>& sides, const std::string& what,
                std::map<std::string, double> Summary::*flows) {
  Chart chart{what + " by source (+) and sink (-)",
              "",
              what + " per player over the cohort's days",
              {},
              {}};
  // Joins the names of both cohorts, so each set of bars lines up with the same categories. The
  // set sorts them, and as '+' comes before '-' in ASCII, sources stand ahead of sinks.
  std::set<std::string> names;
  for (const Side& side : sides)
    for (const auto& [name, v] : side.summary.*flows) names.insert(name);
  chart.categories.assign(names.begin(), names.end());
  for (size_t k = 0; k < sides.size(); ++k) {
    ChartSeries bars{sides[k].name, kCohortColors[k], false, {}};
    for (const std::string& name : chart.categories) {
      // A flow that only the other cohort has becomes 0, keeping the values in step with the
      // categories.
      const auto it = (sides[k].summary.*flows).find(name);
      bars.values.push_back(it == (sides[k].summary.*flows).end() ? 0.0 : it->second);
    }
    chart.series.push_back(bars);
  }
  return chart;
}

Chart BlockedChart(const std::vector<Side>& sides) {
  Chart chart{"Where players are blocked: sessions without progress",
              "frontier level",
              "blocked sessions per player",
              {},
              {}};
  int levels = 0;
  for (const Side& side : sides) levels = std::max(levels, side.summary.levels);
  chart.categories = Numbers(levels);
  for (size_t k = 0; k < sides.size(); ++k) {
    ChartSeries bars{sides[k].name, kCohortColors[k], false, {}};
    for (int level = 1; level <= levels; ++level) {
      const auto it = sides[k].summary.blocked.find(level);
      bars.values.push_back(it == sides[k].summary.blocked.end() ? 0.0 : it->second);
    }
    chart.series.push_back(bars);
  }
  return chart;
}

// One row per cohort and day, the second cohort's rows following the first's. Column names double
// as the keys looked up in byDay, so a new column needs a matching entry in AddDay.
std::string DayTable(const std::vector<Side>& sides) {
  static constexpr const char* kColumns[] = {
      "frontier",  "stars",   "crowns",   "currency",         "coins_in",
      "coins_out", "lives",   "lives_in", "lives_out",        "skins",
      "boxes",     "adverts", "sessions", "sessions_blocked", "endless_best"};
  std::string html = "<table><tr><th>cohort</th><th>day</th>";
  for (const char* c : kColumns) html += std::string("<th>") + c + "</th>";
  html += "</tr>\n";
  for (const Side& side : sides)
    for (size_t d = 0; d < side.summary.byDay.size(); ++d) {
      html += "<tr><td>" + EscapeXml(side.name) + "</td><td>" + std::to_string(d + 1) + "</td>";
      for (const char* c : kColumns) {
        char cell[32];
        const auto it = side.summary.byDay[d].find(c);
        // A flow total such as coins_out has no entry on a day without such flows, and prints as
        // 0.00.
        std::snprintf(cell, sizeof cell, "%.2f",
                      it == side.summary.byDay[d].end() ? 0 : it->second);
        html += std::string("<td>") + cell + "</td>";
      }
      html += "</tr>\n";
    }
  return html + "</table>\n";
}

std::string Describe(const Side& side, const ordered_json& cohort) {
  const ordered_json& c = cohort["cohort"];
  char text[200];
  // uint64_t is not the same type on every platform, so the seed is cast to what %llu expects.
  std::snprintf(text, sizeof text, "%d players, %d days, skills %.2f to %.2f, seed %llu",
                side.summary.players, side.summary.days, c["skills"][0].get<double>(),
                c["skills"][1].get<double>(),
                static_cast<unsigned long long>(c["seed"].get<uint64_t>()));
  // The content name may be absent, but shard must be present, if only as null: operator[] on a
  // const JSON object cannot add a missing key.
  const std::string content = c.value("content", std::string());
  return "<li><b>" + EscapeXml(side.name) + "</b>: " + text +
         (content.empty() ? "" : ", content " + EscapeXml(content)) +
         (cohort["shard"].is_null() ? "" : " (shard " + engine::JsonText(cohort["shard"]) + ")") +
         "</li>\n";
}

// Closing before the test flushes the buffer, so a failure of the last write is caught as well as
// a failed open. Binary mode keeps line ends the same on every platform.
bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) error = "could not write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace

bool WriteCohortReport(const std::filesystem::path& dir, const ReportedCohort& a,
                       const ReportedCohort* b, std::string& error) {
  std::vector<Side> sides{{a.name, Summarise(*a.cohort)}};
  if (b) sides.push_back({b->name, Summarise(*b->cohort)});
  const std::pair<const char*, std::string> pictures[] = {
      {"frontier", LineChartSvg(FrontierChart(sides))},
      {"difficulty", LineChartSvg(DifficultyChart(sides))},
      {"currency", BarChartSvg(FlowChart(sides, "Currency", &Summary::currency))},
      {"lives", BarChartSvg(FlowChart(sides, "Lives", &Summary::lives))},
      {"blocked", BarChartSvg(BlockedChart(sides))}};
  std::error_code ec;
  // The error code is not examined here; if the directory is missing, the first WriteText fails
  // and reports it.
  std::filesystem::create_directories(dir / "pictures", ec);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<title>Prismroll cohort report</title>\n<style>body{font-family:'DejaVu Sans',sans-serif;"
      "margin:24px;color:#222}svg{display:block;margin:12px 0 28px}table{border-collapse:"
      "collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px 7px;text-align:right}"
      "</style></head><body>\n<h1>Prismroll cohort report</h1>\n<ul>\n";
  html += Describe(sides[0], *a.cohort);
  if (b) html += Describe(sides[1], *b->cohort);
  html += "</ul>\n";
  for (const auto& [name, svg] : pictures) {
    if (!WriteText(dir / "pictures" / (std::string(name) + ".svg"), svg, error)) return false;
    html += "<section id=\"" + std::string(name) + "\">\n" + svg + "</section>\n";
  }
  html += "<h2>Day by day (means per player)</h2>\n" + DayTable(sides) + "</body></html>\n";
  return WriteText(dir / "report.html", html, error);
}
