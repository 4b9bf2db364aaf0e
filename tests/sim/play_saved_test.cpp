// prismroll-sim play says "saved" only when the file took the run: a file that refuses every
// write, and a file another copy of the game holds, both fail the command.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/store/SqliteStore.h"
#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

// Checks that the play command admits when progress cannot be written. Each test first puts
// progress.db into a state that blocks saving, then Play runs the simulator on that directory as a
// separate process, and the exit code, JSON and messages are compared. Exec does the blocking
// through plain SQLite, behind the store's back.
CommandResult Play(const TempDir& dir) {
  return RunCommandLine(std::string(PRISMROLL_SIM) + " play --level 1 --autopilot --data-dir '" +
                            dir.path().string() + "'",
                        dir.path());
}

// The connection is closed before returning, so it does not hold the file when Play starts.
void Exec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(PlaySaved, AFileThatRefusesEveryWriteIsNotSaved) {
  // The trigger aborts inserts and updates, the CHECK rejects a type of 0 or more, and the extra
  // column has no default, so an insert that omits it fails.
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"a trigger that aborts writes",
       "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"
       "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"},
      {"a CHECK constraint",
       "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
       "NULL, value, CHECK(type < 0)) WITHOUT ROWID;"},
      {"an extra NOT NULL column",
       "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
       "NULL, value, extra NOT NULL) WITHOUT ROWID;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      std::string error;
      // Opening the store creates the prefs table that the SQL needs; the temporary result is gone
      // before Exec runs.
      ASSERT_TRUE(engine::SqliteStore::Open(dir / "progress.db", error)) << error;
    }
    Exec(dir / "progress.db", c.sql);
    const CommandResult r = Play(dir);
    EXPECT_EQ(r.exitCode, 1) << r.output << r.messages;
    // The fallback is true, so output lacking the field fails too.
    EXPECT_EQ(r.Json().value("saved", true), false) << r.out;
    EXPECT_NE(r.messages.find("could not save"), std::string::npos) << r.messages;
  }
}

TEST(PlaySaved, ASecondCopyIsToldOnceThatNothingWillBeSaved) {
  TempDir dir;
  std::string error;
  // Must stay alive until Play returns, because this open store is what keeps the file held.
  const auto first = engine::SqliteStore::Open(dir / "progress.db", error);
  ASSERT_TRUE(first) << error;
  const CommandResult r = Play(dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, R"({"saved":false})");
  // Counting newlines checks that the message is a single line.
  EXPECT_EQ(std::count(r.messages.begin(), r.messages.end(), '\n'), 1) << r.messages;
  EXPECT_NE(r.messages.find("locked"), std::string::npos) << r.messages;
}

}  // namespace
