#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Config.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/InstallPrefix.h"
#include "engine/store/BrowserStore.h"
#include "engine/store/SqliteStore.h"

using namespace engine;
using namespace std::string_literals;

namespace {

// EXPECT_TRUE records a failure but does not stop the test, so a null store is still returned. A
// caller that would dereference it after a failed open needs its own ASSERT_TRUE.
std::unique_ptr<SqliteStore> OpenOrFail(const std::filesystem::path& file) {
  std::string error;
  auto store = SqliteStore::Open(file, error);
  EXPECT_TRUE(store) << error;
  return store;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
  // bytes are in the file before the caller opens it.
  std::ofstream(file, std::ios::binary) << bytes;
}

// PRAGMA integrity_check on its own connection.
std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Opened read-write because a process killed in mid-write can leave a journal behind, and SQLite
  // needs write access to recover from it before it can check the pages.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    // A sound database gives a single row, "ok"; otherwise the first row describes a problem. The
    // text belongs to the statement, so it is copied into result before the finalize.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  // Runs after a failed open too, since SQLite may hand back a handle that still has to be
  // released. The statement is finalized first because sqlite3_close refuses a connection with
  // live statements.
  sqlite3_close(db);
  return result;
}

}  // namespace

// The same contract for the file store and the memory store.
template <class T>
class StoreContractTest : public ::testing::Test {
 protected:
  std::unique_ptr<ProgressStore> Make() {
    if constexpr (std::is_same_v<T, SqliteStore>)
      return OpenOrFail(dir / "progress.db");
    else
      return std::make_unique<MemoryStore>();
  }
  // As a fixture member it outlives the store local to a test body, so the database is closed
  // before its directory object goes away.
  TempDir dir;
};
using StoreKinds = ::testing::Types<SqliteStore, MemoryStore>;
TYPED_TEST_SUITE(StoreContractTest, StoreKinds);

TYPED_TEST(StoreContractTest, ValuesComeBackAsStoredAndEverythingElseReadsAsTheDefault) {
  auto store = this->Make();
  ASSERT_TRUE(store);
  store->SetInt("TotalLives", -7);
  // 12.375 is 12 + 3/8, which binary floating point holds exactly, so the exact comparison below
  // is fair.
  store->SetFloat("MusicTime", 12.375f);
  store->SetString("LastRewardTime", "2026-12-23T10:00:00.0000000+01:00");
  store->SetInt("Wide", INT32_MIN);

  EXPECT_EQ(store->GetInt("TotalLives", 3), -7);
  EXPECT_EQ(store->GetInt("Wide", 3), INT32_MIN);
  EXPECT_EQ(store->GetFloat("MusicTime", 0), 12.375f);
  EXPECT_EQ(store->GetString("LastRewardTime", ""), "2026-12-23T10:00:00.0000000+01:00");

  // Absent, another case, or another type: the default.
  EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
  EXPECT_EQ(store->GetInt("totallives", 3), 3);
  EXPECT_FALSE(store->HasKey("totallives"));
  // The key holds the integer -7. A getter of another type must neither convert it to -7.0 nor
  // report an error, but act as if the key were absent.
  EXPECT_EQ(store->GetFloat("TotalLives", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("TotalLives", "none"), "none");
  EXPECT_EQ(store->GetInt("MusicTime", 4), 4);
  EXPECT_EQ(store->GetInt("LastRewardTime", 5), 5);

  // A set replaces the value and its type.
  store->SetString("TotalLives", "three");
  EXPECT_EQ(store->GetInt("TotalLives", 3), 3);
  EXPECT_EQ(store->GetString("TotalLives", ""), "three");
}

TYPED_TEST(StoreContractTest, KeysAndValuesAreTakenLiterally) {
  auto store = this->Make();
  ASSERT_TRUE(store);
  // The s suffix keeps the whole three-character key a, NUL, b; as a plain literal it would end at
  // the NUL and become "a". The other entries probe SQL quoting, non-ASCII text and the wildcards
  // of LIKE and GLOB.
  const std::string odd[] = {
      "'); DROP TABLE prefs; --", "key with spaces", "Ünïcødé ✓", "", "a\0b"s, "%_*?"};
  // Everything is stored before anything is read, so two keys that wrongly collapsed into one
  // would show up as an overwritten value.
  for (size_t i = 0; i < std::size(odd); ++i) store->SetString(odd[i], odd[i] + "!");
  for (size_t i = 0; i < std::size(odd); ++i)
    EXPECT_EQ(store->GetString(odd[i], "missing"), odd[i] + "!") << i;
  EXPECT_EQ(store->GetString("a", "missing"), "missing") << "a key ends at its length, not a NUL";
  store->SetString("Empty", "");
  EXPECT_EQ(store->GetString("Empty", "default"), "") << "an empty string is a value";
  // NaN compares unequal to itself, hence isnan below. It needs its own case because SQLite turns
  // a NaN bound as a double into NULL, so a plain bind would not bring it back.
  const float nan = std::nanf("");
  store->SetFloat("NaN", nan);
  EXPECT_TRUE(std::isnan(store->GetFloat("NaN", 0)));
  store->SetFloat("Inf", -INFINITY);
  EXPECT_EQ(store->GetFloat("Inf", 0), -INFINITY);
}

TYPED_TEST(StoreContractTest, DeletingOneKeyOrAll) {
  auto store = this->Make();
  ASSERT_TRUE(store);
  // LastReward is a prefix of LastRewardTime, so a delete that matched by prefix would take both.
  // Deleting a key that was never stored must do nothing.
  for (const char* key : {"LastReward", "LastRewardTime", "DebugTime", "TotalCurrency"})
    store->SetInt(key, 1);
  store->DeleteKey("LastReward");
  store->DeleteKey("NeverStored");
  EXPECT_FALSE(store->HasKey("LastReward"));
  EXPECT_TRUE(store->HasKey("LastRewardTime"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("TotalCurrency"));
  EXPECT_EQ(store->GetInt("TotalCurrency", 9), 9);
  // The stored 0 differs from the default 5, so a store that treated zero as absent would fail
  // here.
  store->SetInt("OverallPoints", 0);
  EXPECT_EQ(store->GetInt("OverallPoints", 5), 0) << "the store works after a wipe";
}

TEST(SqliteStoreTest, ProgressOutlivesTheProcessThatWroteIt) {
  TempDir dir;
  {
    auto store = OpenOrFail(dir / "progress.db");
    store->SetInt("TotalCurrency", 250);
    store->SetFloat("SoundSettings", 0.25f);
    store->SetString("LastRewardTime", "then");
    // Written and then deleted before the close, to show that a deletion is as lasting as a write.
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
  }
  auto store = OpenOrFail(dir / "progress.db");
  EXPECT_EQ(store->GetInt("TotalCurrency", 0), 250);
  EXPECT_EQ(store->GetFloat("SoundSettings", 1), 0.25f);
  EXPECT_EQ(store->GetString("LastRewardTime", ""), "then");
  EXPECT_FALSE(store->HasKey("Gone"));
}

TEST(SqliteStoreTest, FilesThatCannotServeAreRefusedWithTheirPathAndReason) {
  TempDir dir;
  // A store that has been written and then damaged in its table page.
  const auto damaged = dir / "damaged.db";
  {
    auto store = OpenOrFail(damaged);
    for (int i = 0; i < 40; ++i) store->SetInt("RecivedStars" + std::to_string(i), i);
  }
  {
    // in together with out opens the file without truncating it; out alone would empty it and
    // leave nothing to damage.
    std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
    // With SQLite's default 4096-byte pages this is 8 bytes into the second page: the leaf page
    // header survives and the array of cell offsets behind it is overwritten. The file header on
    // page one stays intact, so the damage shows up only when the table itself is looked at.
    f.seekp(4096 + 8);
    f << std::string(200, '\x5a');
  }
  WriteFile(dir / "text.db", "TotalCurrency=250\nTotalLives=3\n" + std::string(200, 'x'));
  std::filesystem::create_directory(dir / "folder.db");

  struct Case {
    std::string file;
    std::string reason;
  } cases[] = {
      {"text.db", "not a database"},
      {"damaged.db", "damaged"},
      {"folder.db", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(dir / c.file, error)) << c.file;
    EXPECT_NE(error.find((dir / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // An empty file (a crash before the first write) is a fresh store.
  WriteFile(dir / "empty.db", "");
  auto fresh = OpenOrFail(dir / "empty.db");
  EXPECT_EQ(fresh->GetInt("TotalLives", 3), 3);
}

TEST(SqliteStoreTest, ASecondCopyOfTheGameIsToldTheStoreIsLocked) {
  TempDir dir;
  auto first = OpenOrFail(dir / "progress.db");
  std::string error;
  bool inUse = false;
  EXPECT_FALSE(SqliteStore::Open(dir / "progress.db", error, &inUse));
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  EXPECT_TRUE(inUse);
  // The game then runs on a memory store that says why, so it can tell the player.
  ::testing::internal::CaptureStderr();
  // Opens progress.db in the same directory while first still holds it. The returned store is a
  // temporary that dies with this statement, so it cannot affect the reopening below.
  EXPECT_EQ(OpenProgressStore(dir.path())->keeping(), StoreKeeping::kMemoryFileInUse);
  ::testing::internal::GetCapturedStderr();
  // Destroying the first store gives up the lock, after which the same path opens normally.
  first.reset();
  EXPECT_TRUE(SqliteStore::Open(dir / "progress.db", error)) << error;
}

// Runs SQL on a database of its own connection, as another program would have written it.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // An ASSERT in a helper returns from the helper alone; the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SqliteStoreTest, ADatabaseOfAnotherProgramIsRefusedUntouched) {
  TempDir dir;
  const std::string prefs =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
      "NULL, value) WITHOUT ROWID;";
  struct Case {
    std::string name, sql, reason;
  } cases[] = {
      {"other-table.db", "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine');",
       "not a progress store of this game"},
      {"extra-table.db", prefs + "CREATE TABLE notes(body TEXT);",
       "not a progress store of this game"},
      {"other-program.db", prefs + "PRAGMA application_id=1234;",
       "not a progress store of this game"},
      {"newer.db",
       prefs + "PRAGMA application_id=" + std::to_string(SqliteStore::ApplicationId()) +
           "; PRAGMA user_version=" + std::to_string(SqliteStore::kFormatVersion + 1) + ";",
       "newer version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / c.name;
    MakeDatabase(file, c.sql);
    const std::string before = ReadBytes(file);
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(file, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), before) << "the file was changed";
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  }
}

TEST(SqliteStoreTest, AStoreFromBeforeTheMarkIsReadAsStoredAndMarked) {
  TempDir dir;
  const auto file = dir / "progress.db";
  MakeDatabase(file,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
               "WITHOUT ROWID; INSERT INTO prefs VALUES('TotalCurrency', 0, 2147483647);");
  {
    auto store = OpenOrFail(file);
    EXPECT_EQ(store->GetInt("TotalCurrency", 0), 2147483647);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), SqliteStore::ApplicationId());
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST(SqliteStoreTest, TheGameFallsBackToAMemoryStoreWithOneMessage) {
  TempDir dir;
  // A regular file where a parent directory is wanted makes "file/below" impossible to create.
  WriteFile(dir / "file", "");
  std::filesystem::create_directory(dir / "corrupt");
  WriteFile(dir / "corrupt" / "progress.db", std::string(4096, 'q'));

  struct Case {
    std::filesystem::path dataDir;
    bool onDisk;
    std::string named;  // what the message names
  } cases[] = {
      {dir / "new" / "nested", true, ""},
      {dir / "file" / "below", false, (dir / "file" / "below").string()},
      {dir / "corrupt", false, (dir / "corrupt" / "progress.db").string()},
      {"", false, "--data-dir"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    auto store = OpenProgressStore(c.dataDir);
    const std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store);
    store->SetInt("TotalLives", 4);
    EXPECT_EQ(store->GetInt("TotalLives", 3), 4) << "the session still keeps its progress";
    // OpenProgressStore returns the base type, and both kinds of store pass the set and get above,
    // so the dynamic type is what tells disk from memory.
    EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()) != nullptr, c.onDisk) << c.dataDir;
    if (c.onDisk) {
      EXPECT_TRUE(message.empty()) << message;
      EXPECT_TRUE(std::filesystem::exists(c.dataDir / "progress.db"));
    } else {
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
  }
}

// The child lowers its file-size limit to 64 KiB, so saving the 256 KiB value fails. That write
// and the next one stay pending, which gives 2, while reads already return the new values although
// the file still holds TotalCurrency 1. Once the limit is restored, the next SetInt also writes
// the backlog and the count drops to 0. Reopening shows that all three values reached the file.
TEST(SqliteStoreDeathTest, WritesThatCannotReachTheDiskAreKeptAndRetried) {
  // Ignoring SIGXFSZ turns an oversized write into an error return; by default the signal would
  // kill the child. Just the soft limit is lowered, so it can be raised again without privileges.
  // Exit codes 10 to 14 tell which step failed.
  TempDir dir;
  const auto file = dir / "progress.db";
  // In a child process: a file-size limit stands in for a full disk.
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_IGN);
        std::string error;
        auto store = SqliteStore::Open(file, error);
        if (!store) _exit(10);
        store->SetInt("TotalCurrency", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit saved = limit;
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(256 * 1024, 'b');
        store->SetString("Big", big);
        store->SetInt("TotalCurrency", 2);
        if (store->pendingWrites() != 2) _exit(11);
        if (store->GetString("Big", "") != big || store->GetInt("TotalCurrency", 0) != 2) _exit(12);
        setrlimit(RLIMIT_FSIZE, &saved);
        store->SetInt("TotalLives", 5);
        if (store->pendingWrites() != 0) _exit(13);
        store.reset();
        store = SqliteStore::Open(file, error);
        if (!store || store->GetString("Big", "") != big ||
            store->GetInt("TotalCurrency", 0) != 2 || store->GetInt("TotalLives", 0) != 5)
          _exit(14);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "could not save a value in the progress store");
}

// A writer killed at random moments, again and again, on the same file: every write it had
// acknowledged is there afterwards and the file is sound.
TEST(SqliteStoreTest, AKilledWriterLosesNoAcknowledgedWrite) {
  TempDir dir;
  const auto file = dir / "progress.db";
  // A fixed seed repeats the same targets and delays on each run, though the exact point of the
  // kill still depends on scheduling.
  std::mt19937 rng(20261223);
  int32_t next = 0;
  std::vector<int32_t> acknowledged;
  for (int round = 0; round < 20; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child must never return into the test framework, so it leaves through _exit or the
      // parent's SIGKILL.
      close(fds[0]);
      std::string error;
      auto store = SqliteStore::Open(file, error);
      if (!store) _exit(3);
      // A value goes down the pipe after both of its writes have returned, so reading it in the
      // parent proves that "k<v>" and "last" were acknowledged. A pipe transfers four bytes in one
      // piece, so the kill cannot split a value.
      for (int32_t v = next;; ++v) {
        store->SetInt("k" + std::to_string(v), v);
        store->SetString("last", std::to_string(v));
        if (write(fds[1], &v, sizeof v) != sizeof v) _exit(4);
      }
    }
    // While the parent held a write end, read would never report end of file, and the loops below
    // would hang once the child was gone.
    close(fds[1]);
    // Let it acknowledge a few writes, then kill it somewhere inside a later one.
    const size_t target = acknowledged.size() + 2 + rng() % 20;
    int32_t v;
    while (acknowledged.size() < target && read(fds[0], &v, sizeof v) == sizeof v)
      acknowledged.push_back(v);
    usleep(rng() % 1500);
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting until the child is gone ensures that its file lock has been released and that the
    // pipe holds its last acknowledgements, which are drained next.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    while (read(fds[0], &v, sizeof v) == sizeof v) acknowledged.push_back(v);
    close(fds[0]);
    // If 17 was the last acknowledged value, the next child starts at 18, which the killed one may
    // already have stored; writing it again simply replaces it.
    if (!acknowledged.empty()) next = acknowledged.back() + 1;

    ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << round;
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // Goes through the values of earlier rounds as well, so a later crash must not damage older
    // progress.
    for (int32_t a : acknowledged)
      ASSERT_EQ(store->GetInt("k" + std::to_string(a), -1), a) << "round " << round;
    if (!acknowledged.empty()) {
      // The last value was acknowledged, or written and killed before its acknowledgement.
      const int last = std::stoi(store->GetString("last", "-1"));
      EXPECT_GE(last, acknowledged.back());
      EXPECT_LE(last, acknowledged.back() + 1);
    }
  }
}

// A batch is read back at once, joins an outer batch, and reaches the file in one commit at the
// outermost end; a process that dies inside it leaves the file as it was before it.
TEST(SqliteStoreTest, ABatchIsOneCommitOrNothing) {
  TempDir dir;
  const auto file = dir / "progress.db";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string error;
    auto store = SqliteStore::Open(file, error);
    if (!store) _exit(3);
    store->SetInt("TotalCurrency", 100);
    store->BeginBatch();
    store->SetInt("TotalCurrency", 250);
    store->BeginBatch();
    store->SetInt("LastReward", 1);
    store->DeleteKey("DebugTime");
    store->EndBatch();
    if (store->GetInt("TotalCurrency", 0) != 250 || store->commits() != 1) _exit(4);
    _exit(0);  // killed before the outer batch ends
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCurrency", 0), 100);
    EXPECT_FALSE(store->HasKey("LastReward"));
    store->BeginBatch();
    store->SetInt("TotalCurrency", 250);
    store->SetInt("LastReward", 1);
    store->BeginBatch();
    store->SetString("LastRewardTime", "now");
    store->EndBatch();
    EXPECT_EQ(store->commits(), 0u);
    store->EndBatch();
    EXPECT_EQ(store->commits(), 1u);
  }
  auto store = OpenOrFail(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("TotalCurrency", 0), 250);
  EXPECT_EQ(store->GetInt("LastReward", 0), 1);
  EXPECT_EQ(store->GetString("LastRewardTime", ""), "now");
}

// A batch the file refuses in part is refused whole: nothing of it is in the file.
TEST(SqliteStoreTest, ABatchTheFileRefusesInPartLeavesNothingOfIt) {
  TempDir dir;
  const auto file = dir / "progress.db";
  OpenOrFail(file)->SetInt("TotalCurrency", 100);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'TotalLives' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    ::testing::internal::CaptureStderr();
    store->BeginBatch();
    store->SetInt("TotalCurrency", -200);
    store->SetInt("TotalLives", 6);
    store->EndBatch();
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("could not save the progress"), std::string::npos) << message;
    EXPECT_EQ(store->pendingWrites(), 2u);
    EXPECT_EQ(store->GetInt("TotalLives", 0), 6);  // read back while it waits
  }
  auto store = OpenOrFail(file);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("TotalCurrency", 0), 100);
  EXPECT_FALSE(store->HasKey("TotalLives"));
}

LedgerRow Row(const char* purse, int amount, int balance, const char* source) {
  return {"2026-12-24T10:00:00.0000000+01:00", purse, amount, balance, source};
}

// A store of the first format is taken as stored and gains the ledger; the ledger's rows go in
// the commit of the batch around them and leave with the rest of the progress.
TEST(SqliteStoreTest, TheLedgerArrivesByMigrationAndCommitsWithItsBatch) {
  TempDir dir;
  const auto file = dir / "progress.db";
  MakeDatabase(file,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
               "WITHOUT ROWID; INSERT INTO prefs VALUES('TotalCurrency', 0, 40);"
               "PRAGMA application_id=1347572557; PRAGMA user_version=1;");
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCurrency", 0), 40);
    EXPECT_TRUE(store->Ledger().empty());
    store->BeginBatch();
    store->SetInt("TotalCurrency", 190);
    store->AppendLedger(Row("currency", 150, 190, "daily:1"));
    store->AppendLedger(Row("lives", 1, 4, "daily:1"));
    EXPECT_EQ(store->Ledger().size(), 2u);  // read back before the commit
    store->EndBatch();
    EXPECT_EQ(store->commits(), 1u);
  }
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Ledger(), (std::vector<LedgerRow>{Row("currency", 150, 190, "daily:1"),
                                                       Row("lives", 1, 4, "daily:1")}));
    store->DeleteAll();
    EXPECT_TRUE(store->Ledger().empty());
  }
  EXPECT_TRUE(OpenOrFail(file)->Ledger().empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), SqliteStore::kFormatVersion);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// A long ledger keeps its length: the oldest rows make way for one opening row a purse, whose
// balance carries on where they ended. The same in memory and on disk.
TEST(SqliteStoreTest, ALongLedgerDropsItsOldestRowsForOpeningBalances) {
  TempDir dir;
  auto file = OpenOrFail(dir / "progress.db");
  ASSERT_TRUE(file);
  MemoryStore memory;
  for (ProgressStore* store :
       {static_cast<ProgressStore*>(file.get()), static_cast<ProgressStore*>(&memory)}) {
    store->AppendLedger(Row("lives", -1, 2, "revive:lives"));
    for (int i = 1; i <= static_cast<int>(kLedgerLength) * 2; ++i)
      store->AppendLedger(Row("currency", 1, i, "run:endless"));
    const std::vector<LedgerRow> rows = store->Ledger();
    ASSERT_LE(rows.size(), kLedgerLength + kLedgerLength / 10);
    ASSERT_GE(rows.size(), kLedgerLength);
    EXPECT_EQ(rows[0], Row("lives", 0, 2, "opening"));
    EXPECT_EQ(rows[1].source, "opening");
    EXPECT_EQ(rows[1].balance + static_cast<int>(rows.size()) - 2,
              static_cast<int>(kLedgerLength) * 2);
    EXPECT_EQ(rows.back(), Row("currency", 1, static_cast<int>(kLedgerLength) * 2, "run:endless"));
  }
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store whose quick check passes but whose full check fails (a key renamed in place, so the
// keys are out of order and the value reads as absent) is moved aside untouched, and what
// still reads is salvaged into a fresh store in its place.
TEST(SqliteStoreTest, ADamagedStoreIsMovedAsideAndItsReadableValuesSalvaged) {
  TempDir dir;
  const auto file = dir / "progress.db";
  {
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    store->SetInt("CurrentLevel", 12);
    store->SetInt("TotalCurrency", 5000);
    store->SetString("LastRewardTime", "2026-12-24T10:00:00.0000000+01:00");
    store->AppendLedger(Row("currency", 150, 5000, "daily:1"));
  }
  // Folded into the file, then the key renamed in place.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string bytes = ReadFile(file);
  const size_t at = bytes.find("CurrentLevel");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'Z';
  WriteFile(file, bytes);
  ASSERT_NE(IntegrityCheck(file), "ok");

  ::testing::internal::CaptureStderr();
  auto store = OpenProgressStore(dir.path());
  const std::string message = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(store->keeping(), StoreKeeping::kFile) << message;
  EXPECT_EQ(store->salvaged(), 3u);
  EXPECT_NE(message.find("3 values were recovered"), std::string::npos) << message;
  EXPECT_EQ(store->GetInt("TotalCurrency", 0), 5000);
  EXPECT_EQ(store->GetInt("ZurrentLevel", 0), 12);  // as it reads now
  EXPECT_EQ(store->Ledger().size(), 1u);
  std::vector<std::filesystem::path> aside;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with("progress.db.damaged-")) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bytes) << "the damaged file is kept as it was";
  store.reset();
  EXPECT_EQ(IntegrityCheck(file), "ok");
}

// The bytes of a database, its log and its shared-memory file ("none" for a file that is not
// there).
std::string Snapshot(const std::filesystem::path& file) {
  std::string out;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string name = file.string() + suffix;
    out += std::filesystem::exists(name) ? ReadBytes(name) : std::string("none");
    out += '|';
  }
  return out;
}

// A database written by a process that stopped without closing it: its log (and index) stay
// beside it, some of its tables only in the log.
void MakeLoggedDatabase(const std::filesystem::path& file, const std::string& sql) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(3);
    const std::string all = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + sql;
    _exit(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
}

// The two ways in that once changed a database of another program before refusing it: an
// unmarked file whose prefs looked like the store's, and a database whose log was beside it.
// The file, its log and its shared-memory file keep every byte.
TEST(SqliteStoreTest, ForeignFilesKeepTheirBytesTheirLogAndTheirIndex) {
  TempDir dir;
  const struct {
    const char* name;
    bool logged;
    std::string sql;
    bool emptyFile = false;  // every page in the log, none in the file yet
  } cases[] = {
      {"prefs-view.db", false, "CREATE VIEW prefs AS SELECT 'a' AS key, 0 AS type, 1 AS value;"},
      {"prefs-view-over-table.db", false,
       "CREATE TABLE t(key, type, value); CREATE VIEW prefs AS SELECT * FROM t;"},
      {"prefs-without-key.db", false, "CREATE TABLE prefs(key TEXT, type INTEGER, value);"},
      {"logged-only.db", true, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine');"},
      {"logged-into-an-empty-file.db", true,
       "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine');", true},
      {"logged-marked.db", true,
       "PRAGMA application_id=1234; CREATE TABLE notes(body TEXT); PRAGMA wal_checkpoint;"
       "INSERT INTO notes VALUES('later');"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / c.name;
    if (c.logged)
      MakeLoggedDatabase(file, c.sql);
    else
      MakeDatabase(file, c.sql);
    if (c.emptyFile) std::filesystem::resize_file(file, 0);
    const std::string before = Snapshot(file);
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(file, error));
    EXPECT_NE(error.find("not a progress store of this game"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(file), before) << "the file, its log or its index changed";
  }
}

// Players' files carry the game's names: its folder, its configuration file, its store's mark
// and its browser slots. The engine takes every one of them from the identity the game sets, so
// another identity names other files, and the game's own never change.
TEST(AppIdentityTest, TheFilesAreNamedByTheGamesIdentity) {
  EXPECT_EQ(Identity().name, "prismroll");
  EXPECT_EQ(GameConfig::FileName(), "prismroll.json");
  EXPECT_EQ(SqliteStore::ApplicationId(), 0x5052534D);  // "PRSM"
  EXPECT_EQ(BrowserStore::Prefix(), "prismroll.");
  EXPECT_EQ(GameConfig{}.storePageUrl, "market://details?id=org.prismroll.game");

  AppIdentity game = Identity();  // a copy: setting another identity replaces the one held
  struct PutBack {
    const AppIdentity& game;
    ~PutBack() { SetAppIdentity(game); }
  } putBack{game};
  AppIdentity other = game;
  other.name = "othergame";
  other.configFileName = "other.json";
  other.storeMark = 0x4f544852;
  other.analyticsAppId = "other";
  SetAppIdentity(other);
  const char* home = std::getenv("HOME");
  const std::string keepHome = home ? home : "";
  setenv("HOME", "/h", 1);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string keepXdg = xdg ? xdg : "";
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(ResolveDataDirectory(std::nullopt), "/h/.local/share/othergame");
  EXPECT_EQ(ShareDirectory().filename(), "othergame");
  EXPECT_EQ(GameConfig::FileName(), "other.json");
  EXPECT_EQ(GameConfig{}.analyticsAppId, "other");
  EXPECT_EQ(BrowserStore::BatchSlot(), "othergame:batch");
  TempDir dir;
  { OpenOrFail(dir / "progress.db")->SetInt("Coins", 3); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "progress.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 0x4f544852);
  sqlite3_finalize(s);
  sqlite3_close(db);
  // The game's own store is not the other game's.
  SetAppIdentity(game);
  std::string error;
  EXPECT_FALSE(SqliteStore::Open(dir / "progress.db", error));
  if (home) setenv("HOME", keepHome.c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
}

TEST(DataDirectoryTest, TheOptionThenXdgThenHome) {
  const char* saved[] = {std::getenv("XDG_DATA_HOME"), std::getenv("HOME")};
  // setenv may invalidate the pointers that getenv returned, so the text is copied here.
  // Afterwards saved serves only to tell whether a variable was set at all.
  const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : ""};
  struct Case {
    std::vector<const char*> args;
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {{"prismroll", "--data-dir", "/srv/p"}, "/x", "/h", "/srv/p"},
      {{"prismroll", "--data-dir=rel/dir"}, "/x", "/h", "rel/dir"},
      {{"prismroll", "--autoplay"}, "/x", "/h", "/x/prismroll"},
      {{"prismroll"}, "relative", "/h", "/h/.local/share/prismroll"},
      {{"prismroll"}, nullptr, "/h", "/h/.local/share/prismroll"},
  };
  // The option wins in both spellings and its path is kept as given, even a relative one.
  // XDG_DATA_HOME counts only when absolute: "relative" leads to the same result as an unset
  // variable.
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(ResolveDataDirectory(static_cast<int>(c.args.size()), c.args.data()).string(),
              c.expected);
  }
  const char* dangling[] = {"prismroll", "--data-dir"};
  // An option given last, with no value after it, still yields an engaged optional, which differs
  // from std::nullopt.
  EXPECT_EQ(FindDataDirOption(2, dangling), std::optional<std::string>(""));
  // The checks above are EXPECTs, which do not leave the test, so the environment is restored even
  // after a failure. A variable that was unset is removed again, not set to an empty value.
  for (int i = 0; i < 2; ++i) {
    const char* name = i == 0 ? "XDG_DATA_HOME" : "HOME";
    if (saved[i])
      setenv(name, keep[i].c_str(), 1);
    else
      unsetenv(name);
  }
}
