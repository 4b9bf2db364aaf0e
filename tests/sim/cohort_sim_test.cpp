// prismroll-sim cohort end to end on a tiny cohort (two players, two days): the same files
// whatever --jobs is and when its two slices are merged; the players' own stores and logs;
// refused merges; and the report's pictures drawn by headless Chromium.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "backends/sdl/Png.h"
#include "tests/sim/Command.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class CohortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("prismroll-cohort-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  CommandResult Sim(const std::string& arguments) {
    return RunCommandLine(std::string(PRISMROLL_SIM) + " " + arguments, dir);
  }
  // The tiny cohort into dir/name.
  CommandResult Tiny(const std::string& name, const std::string& more) {
    return Sim("cohort --players 2 --days 2 --seed 5 --out '" + (dir / name).string() + "' " +
               more);
  }
  fs::path dir;
};

TEST_F(CohortTest, TheSameForEveryJobsCountAndForItsSlicesMerged) {
  ASSERT_EQ(Tiny("one", "--jobs 1").exitCode, 0);
  ASSERT_EQ(Tiny("two", "--jobs 2").exitCode, 0);
  ASSERT_EQ(Tiny("first", "--jobs 1 --shard 1/2").exitCode, 0);
  ASSERT_EQ(Tiny("second", "--jobs 1 --shard 2/2").exitCode, 0);
  const CommandResult merged =
      Sim("cohort-merge '" + (dir / "second").string() + "' '" + (dir / "first").string() +
          "' --out '" + (dir / "merged").string() + "'");
  ASSERT_EQ(merged.exitCode, 0) << merged.messages;

  const std::string whole = Slurp(dir / "one" / "cohort.json");
  EXPECT_EQ(whole, Slurp(dir / "two" / "cohort.json"));
  EXPECT_EQ(whole, Slurp(dir / "merged" / "cohort.json"));
  EXPECT_EQ(Slurp(dir / "one" / "report.html"), Slurp(dir / "merged" / "report.html"));
  EXPECT_NE(whole, Slurp(dir / "first" / "cohort.json"));  // a slice is only part of it

  const nlohmann::json cohort = nlohmann::json::parse(whole);
  ASSERT_EQ(cohort["players"].size(), 2u);
  for (const auto& player : cohort["players"]) {
    ASSERT_EQ(player["days"].size(), 2u);
    // Every coin and life is booked: each day's wallet is the last one plus what came in,
    // less what went out (a fresh install holds no coins and three lives).
    int currency = 0, lives = 3;
    for (const auto& day : player["days"]) {
      for (const auto& [purse, total] :
           {std::pair{"currency_flows", &currency}, std::pair{"lives_flows", &lives}}) {
        for (const auto& [name, n] : day[purse]["sources"].items()) *total += n.get<int>();
        for (const auto& [name, n] : day[purse]["sinks"].items()) *total -= n.get<int>();
      }
      EXPECT_EQ(day["currency"], currency) << day.dump();
      EXPECT_EQ(day["lives"], lives) << day.dump();
    }
    for (const auto& day : player["days"]) {
      EXPECT_GE(day["sessions"].get<int>(), 2);
      EXPECT_LE(day["sessions"].get<int>(), 3);
      EXPECT_GE(day["frontier"].get<int>(), 2);  // past the tutorial on the first day
      EXPECT_TRUE(day["currency_flows"].contains("sources"));
      // A level's run only earns: nothing buys in it behind the player's back.
      EXPECT_FALSE(day["currency_flows"]["sinks"].contains("run:level")) << day.dump();
    }
    // The calendar's first reward was claimed (a day's reward waits 24 hours after the last).
    bool claimed = false;
    for (const auto& day : player["days"])
      claimed = claimed || day["currency_flows"]["sources"].contains("daily") ||
                day["lives_flows"]["sources"].contains("daily");
    EXPECT_TRUE(claimed) << player.dump();
  }
  // The stronger player (skill 0.95) is at least as far as the weaker one (0.5).
  EXPECT_GE(cohort["players"][1]["days"][1]["frontier"].get<int>(),
            cohort["players"][0]["days"][1]["frontier"].get<int>());
}

TEST_F(CohortTest, EveryPlayerKeepsItsStoreAndALogOfItsSimulatedDays) {
  ASSERT_EQ(Tiny("c", "--jobs 2").exitCode, 0);
  for (const char* player : {"0000", "0001"}) {
    const fs::path home = dir / "c" / "players" / player;
    EXPECT_TRUE(fs::exists(home / "progress.db"));
    const std::string log = Slurp(home / "events.jsonl");
    EXPECT_NE(log.find("\"time\":\"2027-01-04T"), std::string::npos) << player;
    EXPECT_NE(log.find("\"time\":\"2027-01-05T"), std::string::npos) << player;
    EXPECT_EQ(log.find("1970-"), std::string::npos) << player;
  }
}

TEST_F(CohortTest, MergesOfIncompleteOrMixedSlicesAreRefused) {
  ASSERT_EQ(Tiny("first", "--shard 1/2").exitCode, 0);
  ASSERT_EQ(Sim("cohort --players 3 --days 1 --out '" + (dir / "other").string() + "' --shard 2/2")
                .exitCode,
            0);
  const std::string first = "'" + (dir / "first").string() + "'";
  const std::string out = " --out '" + (dir / "merged").string() + "'";
  const CommandResult alone = Sim("cohort-merge " + first + out);
  EXPECT_EQ(alone.exitCode, 1);
  EXPECT_NE(alone.messages.find("1 of the cohort's 2 players"), std::string::npos)
      << alone.messages;
  const CommandResult twice = Sim("cohort-merge " + first + " " + first + out);
  EXPECT_EQ(twice.exitCode, 1);
  const CommandResult mixed =
      Sim("cohort-merge " + first + " '" + (dir / "other").string() + "'" + out);
  EXPECT_EQ(mixed.exitCode, 1);
  EXPECT_NE(mixed.messages.find("another cohort"), std::string::npos) << mixed.messages;
  EXPECT_FALSE(fs::exists(dir / "merged" / "cohort.json"));
}

// Two cohorts side by side: each line of the first comes back dashed for the second.
TEST_F(CohortTest, ACompareReportDrawsBothCohorts) {
  ASSERT_EQ(Tiny("today", "--jobs 2").exitCode, 0);
  ASSERT_EQ(Sim("cohort --players 2 --days 2 --seed 6 --out '" + (dir / "changed").string() + "'")
                .exitCode,
            0);
  const CommandResult r =
      Sim("cohort --compare '" + (dir / "today").string() + "' '" + (dir / "changed").string() +
          "' --out '" + (dir / "both").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.messages;
  const std::string page = Slurp(dir / "both" / "report.html");
  EXPECT_NE(page.find("<b>A today</b>"), std::string::npos);
  EXPECT_NE(page.find("<b>B changed</b>"), std::string::npos);
  EXPECT_NE(Slurp(dir / "both" / "pictures" / "frontier.svg").find("stroke-dasharray"),
            std::string::npos);
  EXPECT_EQ(Sim("cohort --compare '" + (dir / "today").string() + "'").exitCode, 2);
}

// Each picture of the report, opened by headless Chromium, shows its lines or bars in colour.
TEST_F(CohortTest, TheReportsPicturesAreDrawnByABrowser) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
  ASSERT_EQ(Tiny("c", "--jobs 2").exitCode, 0);
  const std::string page = Slurp(dir / "c" / "report.html");
  for (const char* picture : {"frontier", "difficulty", "currency", "lives", "blocked"}) {
    const fs::path svg = dir / "c" / "pictures" / (std::string(picture) + ".svg");
    ASSERT_TRUE(fs::exists(svg)) << picture;
    EXPECT_NE(page.find(Slurp(svg)), std::string::npos) << picture << " is not in the page";
    const fs::path png = dir / (std::string(picture) + ".png");
    const std::string shot =
        "chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
        "--window-size=900,420 --screenshot='" +
        png.string() + "' 'file://" + svg.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(shot.c_str()), 0) << picture;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(prismroll::sdl::ReadPng(png.string(), &width, &height, &rgba, &error)) << error;
    // Pixels of a chart colour: strongly coloured, not the grey of text, axes and grid.
    int colored = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const int hi = std::max({rgba[i], rgba[i + 1], rgba[i + 2]});
      const int lo = std::min({rgba[i], rgba[i + 1], rgba[i + 2]});
      colored += hi - lo > 80 ? 1 : 0;
    }
    EXPECT_GT(colored, 60) << picture << " draws nothing in colour";
  }
}

}  // namespace
