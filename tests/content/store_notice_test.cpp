// The line over every scene while the progress cannot be kept: it comes up when the file
// starts refusing the game's changes, not only when the game starts.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "content/scenes/StoreNotice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

namespace {

// Runs the notice against a real SQLite file whose inserts are made to fail by a trigger, so the
// refusal comes from the database and not from a fake store. The band must stay hidden after a
// first frame and show one frame after a refused write.
class StoreNoticeTest : public EngineTest {};

TEST_F(StoreNoticeTest, AFileThatStartsRefusingWritesPutsTheLineUp) {
  TempDir dir;
  const auto file = dir / "progress.db";
  std::string error;
  // This first opening leaves a prefs table in the file for the trigger to attach to; the returned
  // store is dropped at once.
  ASSERT_TRUE(engine::SqliteStore::Open(file, error)) << error;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // A trigger is saved in the database file, so it outlives this connection and also aborts
  // inserts made through the store opened below.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, "
                         "'no'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  engine::Prefs::Install(engine::SqliteStore::Open(file, error));
  Boot([](engine::Scene&) {});
  ShowStoreNotice();
  engine::GameObject* band = engine::SceneManager::persistent().Find("Band");
  ASSERT_NE(band, nullptr);
  runtime.Step();
  EXPECT_FALSE(band->activeSelf()) << "the file keeps everything so far";

  ::testing::internal::CaptureStderr();
  // The trigger aborts this insert; the band is checked only after the next step, which gives the
  // notice a frame to react.
  engine::Prefs::SetInt("TotalCurrency", 150);
  ::testing::internal::GetCapturedStderr();
  runtime.Step();
  EXPECT_TRUE(band->activeSelf());
  const auto* line = band->GetComponentInChildren<engine::Text>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, kStoreRefusingNotice);
}

}  // namespace
