// prismroll-sim validate-levels against its own plays counted by hand: a pass is a play that
// stored at least one star, a three-star play stored all three, a crown is stars on the
// level's first result.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/sim/Command.h"

namespace {

namespace fs = std::filesystem;

TEST(SimValidateLevels, RatesAreThePlaysCountedByHandAtEachSkill) {
  const fs::path scratch = fs::temp_directory_path() / "prismroll-validate-hand-count";
  fs::create_directories(scratch);
  const CommandResult r = RunCommandLine(
      std::string(PRISMROLL_SIM) + " validate-levels --level 17 --runs 8 --skills 0.5,0.95 --plays",
      scratch);
  ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.messages;
  struct Count {
    int plays = 0, passed = 0, three = 0, crowns = 0;
  };
  std::map<double, Count> counted;
  std::map<double, nlohmann::json> reported;
  std::istringstream lines(r.output);
  for (std::string text; std::getline(lines, text);) {
    const nlohmann::json line = nlohmann::json::parse(text);
    const double skill = line["skill"];
    if (!line.contains("play")) {
      reported[skill] = line;
      continue;
    }
    const int code = line["star_code"];
    Count& c = counted[skill];
    ++c.plays;
    c.passed += code >= 2 ? 1 : 0;              // 2..4 one to three stars, 5..7 with the crown
    c.three += code == 4 || code == 7 ? 1 : 0;  // three stars
    c.crowns += code >= 5 ? 1 : 0;
  }
  ASSERT_EQ(reported.size(), 2u);
  for (const auto& [skill, line] : reported) {
    const Count& c = counted[skill];
    EXPECT_EQ(line["plays"], 8);
    EXPECT_EQ(c.plays, 8);
    EXPECT_DOUBLE_EQ(line["pass_rate"].get<double>(), c.passed / 8.0) << skill;
    EXPECT_DOUBLE_EQ(line["three_star_rate"].get<double>(), c.three / 8.0) << skill;
    EXPECT_DOUBLE_EQ(line["crown_rate"].get<double>(), c.crowns / 8.0) << skill;
    EXPECT_EQ(line["wall"].get<bool>(), c.passed / 8.0 < 0.05) << skill;
  }
  // Level 17 is passed with one or two stars more often than with three by a weak player, and
  // a strong one passes it more often.
  EXPECT_GT(reported[0.5]["pass_rate"].get<double>(),
            reported[0.5]["three_star_rate"].get<double>());
  EXPECT_GT(reported[0.95]["pass_rate"].get<double>(), reported[0.5]["pass_rate"].get<double>());
  fs::remove_all(scratch);
}

TEST(SimValidateLevels, ASkillOutOfRangeIsRefused) {
  const fs::path scratch = fs::temp_directory_path() / "prismroll-validate-refused";
  fs::create_directories(scratch);
  const CommandResult r =
      RunCommandLine(std::string(PRISMROLL_SIM) + " validate-levels --skills 0.5,2", scratch);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.messages.find("--skills"), std::string::npos) << r.messages;
  fs::remove_all(scratch);
}

}  // namespace
