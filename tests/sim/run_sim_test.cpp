// prismroll-sim run answering the death panel through the run's own buttons, across a level
// that restarts itself, and reporting its own speed.

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

const std::string kSim = std::string("'") + PRISMROLL_SIM + "'";

TEST(SimRun, TheDeathPanelIsAnsweredInEveryRunItOpensIn) {
  const struct {
    const char* options;
    const char* result;
    int livesRevives, advertRevives, minDeaths;
  } cases[] = {
      // Two deaths: the first paid with lives, the second ends the level with too few.
      {"--level-number 3 --seconds 120 --autopilot --skill 0.5 --seed 9 --revive lives --lives 2",
       "died", 1, 0, 2},
      // Nobody steers: the advert pays the first revive, the second death ends the level.
      {"--level-number 5 --seconds 60 --seed 4", "died", 0, 1, 2},
      // Level 1 restarts itself after every death, a new scene each time, until the clock runs
      // out.
      {"--level-number 1 --seconds 120 --autopilot --skill 0.3 --seed 5", "time out", 0, 0, 3},
  };
  TempDir tmp;
  for (const auto& c : cases) {
    const CommandResult run = RunCommandLine(kSim + " run " + c.options, tmp.path());
    ASSERT_EQ(run.exitCode, 0) << c.options << run.messages;
    const nlohmann::json r = run.Json();
    EXPECT_EQ(r["result"], c.result) << c.options;
    EXPECT_EQ(r["revives"]["lives"], c.livesRevives) << c.options;
    EXPECT_EQ(r["revives"]["advert"], c.advertRevives) << c.options;
    EXPECT_GE(r["deaths"].get<int>(), c.minDeaths) << c.options;
  }
}

TEST(SimRun, ReportsItsFramesPerSecondAndIsOtherwiseTheSameForASeed) {
  TempDir tmp;
  const std::string line = kSim + " run --level-number 7 --seconds 20 --autopilot --seed 3";
  nlohmann::json first = RunCommandLine(line, tmp.path()).Json();
  nlohmann::json second = RunCommandLine(line, tmp.path()).Json();
  ASSERT_TRUE(first.is_object() && second.is_object());
  const double frames = first["frames"].get<double>();
  const double wall = first["wall_seconds"].get<double>();
  ASSERT_GT(frames, 1000);
  ASSERT_GT(wall, 0);
  EXPECT_NEAR(first["frames_per_second"].get<double>(), frames / wall, frames / wall * 1e-9);
  for (nlohmann::json* r : {&first, &second}) {
    r->erase("wall_seconds");
    r->erase("frames_per_second");
  }
  EXPECT_EQ(first, second);
}

}  // namespace
