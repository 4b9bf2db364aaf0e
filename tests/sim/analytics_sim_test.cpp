// prismroll-sim analytics on a known log: the counts it gives, a damaged line skipped and
// named, and the same numbers as a table.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

// Runs the simulator's analytics command as a separate process on a data directory made for each
// test and checks the JSON on its last output line. The first test writes a fixed log by hand and
// compares each summary with counts that can be traced to single log lines, then asks for the
// table form and for a directory that does not exist. The second makes its data by playing levels
// and claiming a reward through the same program, so the money figures come from a real store. The
// program's path is quoted for the shell, since it may contain spaces.
const std::string kSim = std::string("'") + PRISMROLL_SIM + "'";

// Two players' worth of play, with a torn line (a killed process) and a line of no event; then
// two days of a third: a timer level completed twice in one run, and an endless run.
constexpr const char* kLog = R"({"time":"t","type":"activate"}
{"time":"t","type":"event","name":"TutoroalStarted","parameters":{"value":1}}
{"time":"t","type":"event","name":"LevelStarted","parameters":{"LevelNumber":1,"Purpose":0}}
{"time":"t","type":"event","name":"TutorialStage1Complete","parameters":{"value":1}}
{"time":"t","type":"event","name":"CompleteLevel","parameters":{"LevelNumber":1}}
{"time":"t","type":"event","name":"TutorialComplete","parameters":{"value":1}}
{"time":"t","type":"event","name":"LevelStarted","parameters":{"LevelNumber":2,"Purpose":0}}
{"time":"t","type":"event","name":"Death","parameters":{"Level":2}}
{"time":"t","type":"event","name":"RivevedForLives","parameters":{"RivevedCost":2}}
{"time":"t","type":"event","name":"Death","parameters":{"Level":2}}
{"time":"t","type":"event","name":"RivevedForAds","parameters":{"Riveved":1}}
{"time":"t","type":"event","name":"CompleteLevel","parameters":{"LevelNumber":2}}
{"time":"t","type":"event","name":"TutorialWorks","parameters":{"CompleteLevel2":1}}
{"time":"t","type":"event","name":"LevelStarted","parameters":{"LevelNumber":2,"Purpose":0}}
{"time":"t","type":"event","name":"Death","parameters":{"Le
{"time":"t","type":"event","name":"LivesBought","parameters":{"Value":1}}
{"time":"t","type":"event","name":"AdsRewardBoxRecieved","parameters":{"Value":1}}
{"time":"t","type":"event","name":"DailyRewardRecieved","parameters":{"Day":1}}
{"time":"t","type":"event","name":"DailyRewardRecieved","parameters":{"Day":2}}
{"time":"t","type":"event","name":"DoubleDailyRewardRecieved","parameters":{"Day":2}}
{"time":"t","type":"event","name":"LowFPSForHQGlow","parameters":{"FPS":31.5}}
[1, 2, 3]

{"time":"t","type":"event","name":"TutoroalStarted","parameters":{"value":1}}
{"time":"2027-01-04T10:00:00.0000000+01:00","type":"event","name":"LevelStarted","parameters":{"LevelNumber":3,"Purpose":3}}
{"time":"2027-01-04T10:00:30.0000000+01:00","type":"event","name":"CompleteLevel","parameters":{"LevelNumber":3}}
{"time":"2027-01-04T10:00:40.0000000+01:00","type":"event","name":"CompleteLevel","parameters":{"LevelNumber":3}}
{"time":"2027-01-05T09:00:00.0000000+01:00","type":"event","name":"LevelStarted","parameters":{"LevelNumber":0,"Purpose":4}}
{"time":"2027-01-05T09:01:00.0000000+01:00","type":"event","name":"Death","parameters":{"Level":0}}
{"time":"2027-01-05T09:02:00.0000000+01:00","type":"event","name":"LevelStarted","parameters":{"LevelNumber":3,"Purpose":3}}
{"time":"2027-01-05T09:03:00.0000000+01:00","type":"event","name":"CompleteLevel","parameters":{"LevelNumber":3}}
)";

TEST(SimAnalytics, AKnownLogGivesKnownCountsAndNamesItsDamagedLines) {
  TempDir tmp;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program opens it.
  std::ofstream(tmp / "events.jsonl") << kLog;
  const CommandResult r =
      RunCommandLine(kSim + " analytics --data-dir '" + tmp.path().string() + "'", tmp.path());
  ASSERT_EQ(r.exitCode, 0) << r.messages;
  const nlohmann::json j = r.Json();
  // Counts every line of the log, including the two damaged ones and the blank one.
  EXPECT_EQ(j["lines"], 31);
  EXPECT_EQ(j["activations"], 1);
  EXPECT_EQ(j["damaged_lines"], nlohmann::json::parse("[15, 22]"));
  // Includes the endless start, which the levels list below leaves out: 1 for level 1, 2 for level
  // 2, 2 for level 3 and 1 endless.
  EXPECT_EQ(j["events"]["LevelStarted"], 6);
  // Two deaths on level 2 and one in the endless run; the torn Death line is not counted.
  EXPECT_EQ(j["events"]["Death"], 3);
  // Level 3 has three CompleteLevel lines but 2 completions, because the repeat ten seconds later
  // belongs to the same start. Level 2 shows 2 failures beside 1 completion, as a revived run can
  // fail more than once and still be completed.
  EXPECT_EQ(j["levels"], nlohmann::json::parse(R"([
      {"level": 1, "started": 1, "completed": 1, "failed": 0},
      {"level": 2, "started": 2, "completed": 1, "failed": 2},
      {"level": 3, "started": 2, "completed": 2, "failed": 0}])"));
  EXPECT_EQ(j["endless"], nlohmann::json::parse(R"({"started": 1, "deaths": 1})"));
  // The day's events count raw lines, so the repeated completion makes 3, while completed stays at
  // 1.
  EXPECT_EQ(j["days"][0], nlohmann::json::parse(R"({"date": "2027-01-04", "events": 3,
      "started": 1, "completed": 1, "deaths": 0, "daily_rewards": 0, "advert_rewards": 0})"));
  // Unlike the levels list, a day's starts and deaths include the endless run: 2 starts, one of
  // them endless, and 1 death.
  EXPECT_EQ(j["days"][1], nlohmann::json::parse(R"({"date": "2027-01-05", "events": 4,
      "started": 2, "completed": 1, "deaths": 1, "daily_rewards": 0, "advert_rewards": 0})"));
  // Events whose time cannot be read as a date are kept under one entry, placed after the dated
  // days.
  EXPECT_EQ(j["days"][2]["date"], "unknown");
  EXPECT_EQ(j["days"][2]["daily_rewards"], 2);
  EXPECT_EQ(j["tutorial_funnel"], nlohmann::json::parse(R"([
      {"stage": "TutoroalStarted", "count": 2}, {"stage": "TutorialStage1Complete", "count": 1},
      {"stage": "TutorialComplete", "count": 1}, {"stage": "TutorialWorks", "count": 1}])"));
  EXPECT_EQ(j["revives"], nlohmann::json::parse(R"({"lives": 1, "lives_spent": 2, "advert": 1})"));
  // The revive here is the same event as the advert revive above. Kinds that never occurred are
  // still listed, with 0.
  EXPECT_EQ(j["advert_rewards"], nlohmann::json::parse(R"({"revive": 1, "lives": 1,
      "currency": 0, "reward_box": 1, "double_daily_reward": 1})"));
  EXPECT_EQ(j["daily_rewards"],
            nlohmann::json::parse(R"({"claimed": 2, "by_day": {"1": 1, "2": 1}})"));
  EXPECT_EQ(j["frame_rate_probe"]["high_quality_glow_off"], nlohmann::json::parse("[31.5]"));

  const CommandResult table = RunCommandLine(
      kSim + " analytics --table --data-dir '" + tmp.path().string() + "'", tmp.path());
  ASSERT_EQ(table.exitCode, 0);
  const std::string& text = table.output;
  // The table spans many lines, so this searches the whole output and not just the last line. The
  // row is level 2: 2 started, 1 completed, 2 failed, and 1 / 2 = 50%. Column widths are part of
  // the match.
  EXPECT_NE(text.find("      2        2          1       2         50%"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Damaged lines: [15,22]"), std::string::npos) << text;

  const CommandResult missing =
      RunCommandLine(kSim + " analytics --data-dir '" + (tmp / "none").string() + "'", tmp.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.messages.find("no analytics log"), std::string::npos);
}

}  // namespace

namespace {

// Money comes from the wallet's ledger in the progress store beside the log, split by the day
// of each change.
TEST(SimAnalytics, MoneyComesFromTheWalletsLedgerByDay) {
  TempDir tmp;
  const std::string dir = " --data-dir '" + tmp.path().string() + "'";
  // Each level is played by its own process, so progress passes from one to the next only through
  // the files in the shared data directory. The --now option fixes the date the entries are booked
  // under.
  for (int level : {1, 2, 3})
    ASSERT_EQ(RunCommandLine(kSim + " play --autopilot --skill 1 --level " + std::to_string(level) +
                                 dir + " --now 2027-01-04T09:00:00.0000000+01:00",
                             tmp.path())
                  .exitCode,
              0);
  ASSERT_EQ(RunCommandLine(kSim + " menu --do claim-daily --now 2027-01-05T09:00:00+01:00" + dir,
                           tmp.path())
                .exitCode,
            0);
  const CommandResult r = RunCommandLine(kSim + " analytics" + dir, tmp.path());
  ASSERT_EQ(r.exitCode, 0) << r.messages;
  const nlohmann::json j = r.Json();
  // Must be asserted before the lookups below: j is const, and reading an absent key of a const
  // JSON object with [] is undefined.
  ASSERT_TRUE(j.contains("money")) << r.out;
  EXPECT_EQ(j["money"]["currency"]["sources"]["daily"], 150);
  // Starts false, so the test also fails when the day is absent from the list. The day is found by
  // its date, not by its position, and a missing daily source reads as 0.
  bool dailyOnTheFifth = false;
  for (const auto& day : j["days"])
    if (day["date"] == "2027-01-05")
      dailyOnTheFifth = day["money"]["currency"]["sources"].value("daily", 0) == 150;
  EXPECT_TRUE(dailyOnTheFifth) << j["days"].dump();
}

}  // namespace
