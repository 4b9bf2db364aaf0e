#pragma once
// The cohort report a designer opens in a browser: how far players of each skill got day by
// day, the difficulty curve their plays drew (the share of plays that passed each level),
// where currency and lives came from and went (per player over the cohort's days), and the
// levels where sessions ended without progress. Written as report.html with its pictures as
// SVG, inline and in pictures/*.svg beside it. A second cohort is drawn beside the first, for
// comparing content changes.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

struct ReportedCohort {
  std::string name;  // how the page calls it
  const nlohmann::ordered_json* cohort = nullptr;
};

// False with a message when the files cannot be written.
bool WriteCohortReport(const std::filesystem::path& dir, const ReportedCohort& a,
                       const ReportedCohort* b, std::string& error);
