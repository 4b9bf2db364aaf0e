#pragma once
// The progress store on disk: one SQLite file in WAL mode, one row per key. Every set is
// committed before it returns, or, inside a batch, with the batch's end, so a killed process
// loses no acknowledged write and leaves no torn store or half an action behind. Keys and values
// only ever reach SQLite as bound parameters.
//
// The file is held with an exclusive lock while the game runs: a second copy of the game on the
// same data directory is refused (and runs on a memory store) instead of racing the first.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/AppIdentity.h"
#include "engine/store/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public ProgressStore {
 public:
  // The file's header marks it as this game's store (the identity's store mark, AppIdentity.h)
  // in this format; a file with another mark, or an unmarked one that holds anything but the
  // store's table, is refused before anything is written to it.
  static int32_t ApplicationId() { return Identity().storeMark; }
  static constexpr int32_t kFormatVersion = 2;  // 2: the ledger table

  // Opens (creating if needed) the store file. On failure returns null and sets error to one
  // line naming the file and what is wrong with it.
  // inUse, when given, tells whether the file was refused because another copy of the game
  // holds it; damaged, whether the file is this game's store but fails its integrity check.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string& error,
                                           bool* inUse = nullptr, bool* damaged = nullptr);
  // A damaged store: moves it aside ("progress.db.damaged-TIME", its log with it), opens a
  // fresh store in its place and copies into it every value and ledger row that still reads.
  static std::unique_ptr<SqliteStore> Salvage(const std::filesystem::path& file,
                                              std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  size_t salvaged() const override { return salvaged_; }
  StoreKeeping keeping() const override {
    return reported_ ? StoreKeeping::kFileRefusing : StoreKeeping::kFile;
  }
  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<StoreEntry> Entries() const override;
  void BeginBatch() override;
  void EndBatch() override;
  void AppendLedger(const LedgerRow& row) override;
  std::vector<LedgerRow> Ledger() const override;

  const std::filesystem::path& path() const { return path_; }
  // Writes that could not be committed (a full disk, say) and wait for the next write to retry.
  // The game keeps reading them back meanwhile.
  size_t pendingWrites() const {
    return pending_.size() + ledgerPending_.size() + (wipePending_ ? 1 : 0);
  }
  // Transactions committed to the file since it was opened.
  uint64_t commits() const { return commits_; }

 private:
  using Value = StoreValue;
  explicit SqliteStore(std::filesystem::path file);

  bool Prepare(std::string& error, bool& inUse);
  // The steps of Prepare, in their order; each refuses the file with a message in error.
  bool OpenFile(std::string& error, bool& inUse);
  bool CheckFile(std::string& error, bool& inUse);
  bool SetUpFile(std::string& error, bool& inUse);
  bool PrepareStatements(std::string& error);
  bool Refuse(std::string& error, const std::string& why) const;
  // SQLite's reason for the last failure in words; inUse tells a file another copy holds.
  std::string SqlError(bool& inUse, int openResult) const;
  // Looks a key up: the pending overlay first, then the file.
  std::optional<Value> Find(std::string_view key) const;
  std::optional<Value> Stored(std::string_view key) const;  // the file alone
  bool Write(std::string_view key, const Value& value);
  bool Erase(std::string_view key);
  bool EraseAll();
  bool AddLedgerRow(const LedgerRow& row);
  std::vector<LedgerRow> StoredLedger() const;
  bool TrimStoredLedger();
  size_t CountLedger() const;
  // Writes every change waiting in pending_ in one transaction; false (and they keep waiting)
  // when the file refuses it.
  bool Commit(const char* what);
  void Committed();
  void Store(std::string_view key, Value value);
  void Report(const char* what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* deleteLedger_ = nullptr;
  sqlite3_stmt* addLedger_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  // Changes not in the file yet: those of an open batch, and those the file refused, which the
  // next change retries. nullopt: a delete.
  std::map<std::string, std::optional<Value>, std::less<>> pending_;
  bool wipePending_ = false;
  std::vector<LedgerRow> ledgerPending_;  // rows not in the file yet, as pending_
  size_t ledgerRows_ = 0;                 // rows in the file
  bool reported_ = false;                 // one message per run of failures
  int depth_ = 0;                         // open batches
  bool damaged_ = false;                  // refused for failing its integrity check
  size_t salvaged_ = 0;                   // values recovered from a damaged store
  uint64_t commits_ = 0;
  // PRISMROLL_KILL_AFTER_COMMIT=N: the process kills itself right after its Nth commit, for the
  // test that proves every player action is kept whole.
  uint64_t killAfterCommit_ = 0;
};

// The store the game runs on: the SQLite file progress.db in dataDir (the directory is created
// if needed; a damaged one is salvaged into a fresh one), or, when that cannot be had, a memory
// store after one message on stderr naming the path and the reason; its keeping() tells whether
// another copy of the game holds the file. An empty dataDir means no file at all.
std::unique_ptr<ProgressStore> OpenProgressStore(const std::filesystem::path& dataDir);

// The commits of the installed store since it was opened (0 for a store without a file).
uint64_t StoreCommits();

}  // namespace engine
