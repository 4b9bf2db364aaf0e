// Recorded simulator sessions played back by prismroll-sim replay, each command its own
// process: the replay ends with the recorded session's store, bit for bit; a damaged,
// cut-off or foreign file is refused with a message.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// The endless run is entered through the map's entry and its panel's Play: a recording of it
// holds those taps and replays to the store it left.
TEST(SimReplay, AnEndlessRunPlayedThroughTheMapReplaysToTheStoreItLeft) {
  TempDir tmp;
  const std::string data = (tmp / "data").string();
  for (int level = 1; level <= 6; ++level)
    ASSERT_EQ(RunCommandLine(kSim + " play --level " + std::to_string(level) +
                                 " --autopilot --skill 1 --seed 3 --data-dir '" + data + "'",
                             tmp.path())
                  .exitCode,
              0)
        << "level " << level;
  const std::string rec = (tmp / "endless.rec").string();
  const CommandResult played =
      RunCommandLine(kSim + " play --endless --autopilot --seed 3 --max-seconds 20 --data-dir '" +
                         data + "' --record '" + rec + "'",
                     tmp.path());
  ASSERT_EQ(played.exitCode, 0) << played.messages;
  const StoreOnDisk after = ReadStore(tmp / "data");

  const CommandResult replayed = RunCommandLine(kSim + " replay '" + rec + "'", tmp.path());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.messages;
  const nlohmann::json r = replayed.Json();
  EXPECT_EQ(r["reproduced"], true) << r.value("divergence", "");
  EXPECT_EQ(r["store_digest"], after.digest);
  EXPECT_EQ(r["scene"], 1);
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
  ASSERT_GT(good.size(), 400u);

  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5A);
  std::string newer = good;
  newer[8] = 9;
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      // The last record loses its last byte, wherever the records fall for this seed.
      {"cut", good.substr(0, good.size() - 1), "is cut off"},
      {"flipped", flipped, "is damaged"},
      {"newer", newer, "session format 9"},
      {"text", "{\"frames\": 3}\n", "is not a session recording"},
      {"empty", "", "is not a session recording"},
  };
  for (const auto& c : cases) {
    const std::string file = (tmp / (std::string(c.name) + ".rec")).string();
    std::ofstream(file, std::ios::binary) << c.bytes;
    const CommandResult r = RunCommandLine(kSim + " replay '" + file + "'", tmp.path());
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.name << ": " << r.messages;
    EXPECT_TRUE(r.out.empty()) << c.name;
  }
}

// A recording of `command` (run or play), read back.
engine::Session Recorded(const TempDir& tmp, const std::string& command, const std::string& name) {
  const std::string rec = (tmp / name).string();
  const CommandResult r =
      RunCommandLine(kSim + " " + command + " --record '" + rec + "'", tmp.path());
  EXPECT_EQ(r.exitCode, 0) << r.messages;
  std::string error;
  auto session = engine::ReadSession(rec, error);
  EXPECT_TRUE(session) << error;
  return session ? *session : engine::Session{};
}

// Damaged and edited recordings, each replayed in its own process: a replay that goes its own way
// fails naming the first frame that differs (and the content, when it differs); launch values the
// options refuse are refused with the options' messages; a boot scene that is none, an unknown
// adverts mode and a file too long to hold are refused; bytes that are not UTF-8 in a recording
// end in valid JSON.
TEST(SimReplay, EditedRecordingsAreRefusedOrFailWithWhatDiffered) {
  TempDir tmp;
  const engine::Session run = Recorded(tmp, "run --seed 2 --seconds 10 --autopilot", "run.rec");
  const engine::Session play = Recorded(
      tmp, "play --level 1 --autopilot --data-dir '" + (tmp / "data").string() + "'", "play.rec");
  using Header = engine::SessionHeader;
  const auto launch = [](const char* field, nlohmann::json value) {
    return [field, value](Header& h) {
      nlohmann::json j = nlohmann::json::parse(h.launch);
      j["run"][field] = value;
      h.launch = j.dump();
    };
  };
  const auto pastTutorial = [](Header& h) {
    h.store.push_back({"FirstLaunch", int32_t{1}});
    std::sort(h.store.begin(), h.store.end(), [](auto& a, auto& b) { return a.key < b.key; });
  };
  const struct {
    const char* name;
    const engine::Session& from;
    std::function<void(Header&)> edit;
    int exitCode;
    const char* message;
  } cases[] = {
      {"diverged", play, pastTutorial, 1, "the replay went its own way at frame "},
      {"other-content", play,
       [&](Header& h) {
         pastTutorial(h);
         h.contentDigest ^= 0x5A;
       },
       1, "; the content differs from the recording's (digest "},
      {"distance-0", run, launch("distance", 0), 1,
       "the recorded launch value --distance needs a number from 0.01 to 100, not \"0\""},
      {"speed-1e38", run, launch("speed", 1e38), 1,
       "the recorded launch value --speed needs a number from 0 to 100, not \"1e+38\""},
      {"level-999999", run, launch("level_number", 999999), 1,
       "--level-number needs an integer from 1 to 100000, not \"999999\""},
      {"lives-negative", run, launch("lives", -1), 1,
       "--lives needs an integer from 0 to 9999, not \"-1\""},
      {"stock-negative", run, launch("bonus_stock", {0, -2, 1}), 1,
       "--bonus-stock needs three counts 0..99, as 1,0,2, not \"[0,-2,1]\""},
      {"colours", run, launch("colors", {0, 1}), 1, "--colors needs three colour indices 0..5"},
      {"boot-2^40", run, [](Header& h) { h.bootScene = int64_t{1} << 40; }, 1,
       "the recorded boot scene 1099511627776 is not a scene of this game"},
      {"adverts", run, [](Header& h) { h.config.adverts = "sometimes"; }, 1,
       "the recorded \"adverts\" must be one of ready, never, finish, skip and fail"},
      {"ball-colour", run, [](Header& h) { h.launch = R"({"ball_colour":"pink"})"; }, 1,
       "--ball-colour needs red, yellow, blue, white, green or purple, not \"pink\""},
      {"not-utf8", play,
       [](Header& h) {
         h.store.push_back({"Name\xFF", std::string("\xFF\xFE\xC0")});
       },
       1, "the replay ended with another store than the session (digest "},
  };
  for (const auto& c : cases) {
    Header header = c.from.header;
    c.edit(header);
    const std::string file = (tmp / (std::string(c.name) + ".rec")).string();
    std::string error;
    ASSERT_TRUE(engine::CopySession(c.from, header, file, error)) << error;
    const CommandResult r = RunCommandLine(kSim + " replay '" + file + "'", tmp.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.messages;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.name << ": " << r.messages;
    // A replay that played prints its summary as JSON, whatever bytes the store holds.
    if (r.messages.find("the replay ") != std::string::npos) {
      EXPECT_FALSE(r.Json().is_discarded()) << c.name << ": " << r.out;
    }
  }
}

// A recording holds at most a replay's worth: a file past the limit is refused before it is read,
// a device or a pipe is refused without waiting, and a million quit records play in the bytes
// they take.
TEST(SimReplay, OversizedAndSpecialFilesAreRefusedAndManyRecordsPlay) {
  TempDir tmp;
  const engine::Session run = Recorded(tmp, "run --seed 2 --seconds 1", "run.rec");
  const std::string quits = (tmp / "quits.rec").string();
  {
    engine::SessionWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(quits, run.header, error)) << error;
    for (int i = 0; i < 999'999; ++i) w.Quit();
  }
  const std::string big = (tmp / "big.rec").string();
  std::filesystem::copy_file(quits, big);
  std::filesystem::resize_file(big, engine::kMaxSessionBytes + 1);
  const std::string fifo = (tmp / "fifo.rec").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string file;
    int exitCode;
    const char* message;
  } cases[] = {
      {quits, 0, "stops after frame 0 without its end"},
      {big, 1, "it is larger than 16777216 bytes"},
      {fifo, 1, "it is not a regular file"},
      {"/dev/zero", 1, "it is not a regular file"},
      {(tmp / "missing.rec").string(), 1, "there is no such file"},
  };
  for (const auto& c : cases) {
    const CommandResult r = RunCommandLine(kSim + " replay '" + c.file + "'", tmp.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.file << ": " << r.messages;
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.file << ": " << r.messages;
  }
}

// A store whose texts are not UTF-8, played and recorded, replays to the same store and prints
// valid JSON (the bytes shown as U+FFFD).
TEST(SimReplay, AStoreWithBytesThatAreNotUtf8PlaysRecordsAndReplays) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "data");
  {
    std::string error;
    auto store = engine::SqliteStore::Open(tmp / "data" / "progress.db", error);
    ASSERT_TRUE(store) << error;
    store->SetString("LastRewardTime", "\xFF\xFE\xC0");
    store->SetInt("Bad\xFFKey", 1);
  }
  const engine::Session played = Recorded(
      tmp, "play --level 1 --autopilot --data-dir '" + (tmp / "data").string() + "'", "bad.rec");
  const CommandResult r =
      RunCommandLine(kSim + " replay '" + (tmp / "bad.rec").string() + "'", tmp.path());
  ASSERT_EQ(r.exitCode, 0) << r.messages;
  const nlohmann::json j = r.Json();
  ASSERT_FALSE(j.is_discarded()) << r.out;
  EXPECT_EQ(j["reproduced"], true);
  EXPECT_EQ(j["store"]["Bad\uFFFDKey"], 1);
}

}  // namespace
