// Session recordings across the two front doors: a window session steered by the autopilot
// replays headless to the store it left, and a simulated run replays in the window, where it
// can be watched, to the same result.

#include <gtest/gtest.h>

#include <string>

#include "Display.h"
#include "engine/replay/SessionFile.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

const std::string kApp = std::string("'") + PRISMROLL_APP + "'";
const std::string kSim = std::string("'") + PRISMROLL_SIM + "'";

std::string DigestOf(const std::filesystem::path& dir) {
  std::string error;
  auto store = engine::SqliteStore::Open(dir / "progress.db", error);
  EXPECT_TRUE(store) << error;
  return store ? engine::DigestText(engine::StoreDigest(store->Entries())) : "";
}

TEST(WindowReplay, AWindowSessionReplaysHeadlessToTheStoreItLeft) {
  std::string prefix, why;
  if (!WindowCommandPrefix(prefix, why)) GTEST_SKIP() << why;
  TempDir tmp;
  const std::string rec = (tmp / "window.rec").string();
  // Through the tutorial's first panel and into the run, with measured frame times.
  const CommandResult window =
      RunCommandLine(prefix + kApp + " --autoplay --frames 700 --seed 6 --data-dir '" +
                         (tmp / "data").string() + "' --record '" + rec + "'",
                     tmp.path());
  ASSERT_EQ(window.exitCode, 0) << window.messages;

  const CommandResult replayed = RunCommandLine(kSim + " replay '" + rec + "'", tmp.path());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.messages;
  const nlohmann::json r = replayed.Json();
  EXPECT_EQ(r["frames"], 700);
  EXPECT_EQ(r["store_digest"], DigestOf(tmp / "data"));
  EXPECT_EQ(r["reproduced"], true);
  EXPECT_FALSE(r["store"].empty());
}

TEST(WindowReplay, ASimulatedRunReplaysInTheWindowToItsResult) {
  std::string prefix, why;
  if (!WindowCommandPrefix(prefix, why)) GTEST_SKIP() << why;
  TempDir tmp;
  const std::string rec = (tmp / "run.rec").string();
  const CommandResult run = RunCommandLine(
      kSim + " run --autopilot --seed 8 --seconds 4 --record '" + rec + "'", tmp.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;

  const CommandResult watched =
      RunCommandLine(prefix + kApp + " --replay '" + rec + "'", tmp.path());
  ASSERT_EQ(watched.exitCode, 0) << watched.messages;
  const nlohmann::json r = watched.Json();
  EXPECT_EQ(r["frames"], run.Json()["frames"]);
  EXPECT_EQ(r["last_run"]["score"], run.Json()["score"]);
  EXPECT_EQ(r["reproduced"], true);
}

}  // namespace
