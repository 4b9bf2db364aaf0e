// Recorded simulator sessions played back by prismroll-sim replay, each command its own
// process: the replay ends with the recorded session's store, bit for bit; a damaged,
// cut-off or foreign file is refused with a message.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/replay/SessionFile.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

// The quotes keep a path with spaces as one word in the shell.
const std::string kSim = std::string("'") + PRISMROLL_SIM + "'";

// The digest and the keys and values of a data directory's store, read from its file.
struct StoreOnDisk {
  std::string digest;
  nlohmann::json values = nlohmann::json::object();
};

// A store that can't be opened fails the test through the EXPECT and comes back with an empty
// digest and no values, so the caller still has something to compare.
StoreOnDisk ReadStore(const std::filesystem::path& dir) {
  std::string error;
  auto store = engine::SqliteStore::Open(dir / "progress.db", error);
  EXPECT_TRUE(store) << error;
  StoreOnDisk out;
  if (!store) return out;
  const auto entries = store->Entries();
  out.digest = engine::DigestText(engine::StoreDigest(entries));
  // An entry's value is a variant. The generic lambda stores whichever type it holds, so numbers
  // stay numbers in the JSON and can be compared with the replay's own report.
  for (const auto& e : entries) std::visit([&](const auto& v) { out.values[e.key] = v; }, e.value);
  return out;
}

TEST(SimReplay, ThreeLevelsPlayedInARowReplayToTheStoresTheyLeft) {
  TempDir tmp;
  // The levels share one data directory, so level 2 starts from the store level 1 left. The replay
  // is given no directory and has to start from what the recording carries.
  for (int level = 1; level <= 3; ++level) {
    const std::string rec = (tmp / ("level" + std::to_string(level) + ".rec")).string();
    const CommandResult played =
        RunCommandLine(kSim + " play --level " + std::to_string(level) + " --autopilot --seed " +
                           std::to_string(level) + " --data-dir '" + (tmp / "data").string() +
                           "' --record '" + rec + "'",
                       tmp.path());
    ASSERT_EQ(played.exitCode, 0) << played.messages;
    // Read once the playing process has ended and before the next level changes the store: this is
    // the state that this level's recording must lead to.
    const StoreOnDisk after = ReadStore(tmp / "data");

    const CommandResult replayed = RunCommandLine(kSim + " replay '" + rec + "'", tmp.path());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.messages;
    const nlohmann::json r = replayed.Json();
    EXPECT_EQ(r["store_digest"], after.digest) << "level " << level;
    EXPECT_EQ(r["store"], after.values) << "level " << level;
    EXPECT_EQ(r["reproduced"], true);
    EXPECT_EQ(r["scene"], 1);  // back on the map
    EXPECT_EQ(r["last_run"]["result"], played.Json()["result"]);
    EXPECT_EQ(r["last_run"]["stars"], played.Json()["stars"]);
  }
}

TEST(SimReplay, ARecordedRunReplaysToItsResultAndNeverOverwritesProgress) {
  TempDir tmp;
  const std::string rec = (tmp / "run.rec").string();
  const CommandResult run = RunCommandLine(
      kSim +
          " run --level-number 12 --purpose 1 --required 20 --speed 7 --colors 1,3,5 "
          "--autopilot --skill 0.7 --seed 5 --seconds 40 --revive advert --record '" +
          rec + "'",
      tmp.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  const nlohmann::json ran = run.Json();

  // The directory "fresh" has not been used before, so the replay may write its store there, and
  // the digest it reports can be checked against the file on disk.
  const CommandResult replayed = RunCommandLine(
      kSim + " replay '" + rec + "' --data-dir '" + (tmp / "fresh").string() + "'", tmp.path());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.messages;
  const nlohmann::json r = replayed.Json();
  EXPECT_EQ(r["frames"], ran["frames"]);
  for (const char* field : {"goal", "score", "counter", "stars"})
    EXPECT_EQ(r["last_run"][field], ran[field]) << field;
  EXPECT_EQ(r["reproduced"], true);
  EXPECT_EQ(ReadStore(tmp / "fresh").digest, r["store_digest"]);

  // The directory now holds progress: a second replay into it is refused, and leaves it be.
  const CommandResult again = RunCommandLine(
      kSim + " replay '" + rec + "' --data-dir '" + (tmp / "fresh").string() + "'", tmp.path());
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.messages.find("already holds progress"), std::string::npos) << again.messages;
}

TEST(SimReplay, DamagedCutOffAndForeignFilesAreRefusedWithAMessage) {
  TempDir tmp;
  const std::string rec = (tmp / "good.rec").string();
  ASSERT_EQ(RunCommandLine(kSim + " run --seed 2 --seconds 10 --autopilot --record '" + rec + "'",
                           tmp.path())
                .exitCode,
            0);
  std::ifstream in(rec, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), {});
  // Makes sure the middle of the file, where it is cut and changed below, lies at least 200 bytes
  // in, well clear of the byte at offset 8.
  ASSERT_GT(good.size(), 400u);

  std::string flipped = good;
  // An XOR with a value other than zero always changes the byte: 0x00 becomes 0x5A, and 0x5A
  // becomes 0x00. The length stays the same, so this is told apart from a cut-off file.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5A);
  std::string newer = good;
  // The byte at offset 8 is expected to come back as the format number in the message, "session
  // format 9".
  newer[8] = 9;
  const struct {
    const char* name;
    // A std::string and not a C string, because a binary recording may contain zero bytes, which
    // would end a C string early.
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut", good.substr(0, good.size() / 2 + 1), "is cut off"},
      {"flipped", flipped, "is damaged"},
      {"newer", newer, "session format 9"},
      {"text", "{\"frames\": 3}\n", "is not a session recording"},
      {"empty", "", "is not a session recording"},
  };
  for (const auto& c : cases) {
    const std::string file = (tmp / (std::string(c.name) + ".rec")).string();
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the replay process opens it.
    std::ofstream(file, std::ios::binary) << c.bytes;
    const CommandResult r = RunCommandLine(kSim + " replay '" + file + "'", tmp.path());
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.name << ": " << r.messages;
    // Standard output must stay empty on a refusal, so that a reader of the JSON never gets half a
    // result.
    EXPECT_TRUE(r.out.empty()) << c.name;
  }
}

}  // namespace
