#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <system_error>

namespace engine {
namespace {

// The stored type of a row; a read as another type yields the reader's default.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr int kBusyTimeoutMs = 250;

int BindKey(sqlite3_stmt* s, int index, std::string_view key) {
  // Keys and values far beyond any real size are cut rather than overflowing the length.
  const int n = static_cast<int>(std::min<size_t>(key.size(), INT_MAX));
  return sqlite3_bind_text(s, index, key.data(), n, SQLITE_STATIC);
}

// Runs a statement that returns no rows we need; resets it for the next use.
int StepOnce(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  while (rc == SQLITE_ROW) rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

// The first column of the first row of a query that only reads; false on an SQLite error.
bool ReadNumber(sqlite3* db, const char* sql, int& out) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) out = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  return rc == SQLITE_ROW;
}

bool ReadText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    out = text ? text : "";
  }
  sqlite3_finalize(s);
  return rc == SQLITE_ROW;
}

std::string Quote(const std::filesystem::path& p) {
  std::string out = p.string();
  out.insert(out.begin(), '"');
  out.push_back('"');
  return out;
}

constexpr const char* kForeignFile =
    "the file is not a progress store of this game; it was left untouched";
constexpr const char* kNewerFile =
    "the file was written by a newer version of the game; it was left untouched";

enum class Verdict { kEmpty, kOurs, kForeign, kNewer, kUnreadable };

// What a database is to the store, read without writing: empty, a progress store of this game
// (or one written before the mark: the one table, keyed by its key, and nothing else), someone
// else's, or one of a newer version of the game.
Verdict Judge(sqlite3* db) {
  int pages = 0, applicationId = 0, version = 0, objects = 0;
  if (!ReadNumber(db, "PRAGMA page_count;", pages) ||
      !ReadNumber(db, "PRAGMA application_id;", applicationId) ||
      !ReadNumber(db, "PRAGMA user_version;", version) ||
      !ReadNumber(db, "SELECT count(*) FROM sqlite_schema;", objects))
    return Verdict::kUnreadable;
  if (applicationId == SqliteStore::ApplicationId())
    return version > SqliteStore::kFormatVersion ? Verdict::kNewer : Verdict::kOurs;
  if (applicationId != 0 || version != 0) return Verdict::kForeign;
  if (pages == 0 || objects == 0) return Verdict::kEmpty;
  int prefsTable = 0, columns = 0;
  if (!ReadNumber(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs';",
                  prefsTable) ||
      !ReadNumber(db,
                  "SELECT count(*) FROM pragma_table_info('prefs') WHERE (name = 'key' AND pk = 1) "
                  "OR (name IN ('type', 'value') AND pk = 0);",
                  columns))
    return Verdict::kUnreadable;
  return objects == 1 && prefsTable == 1 && columns == 3 ? Verdict::kOurs : Verdict::kForeign;
}

// A file name as an SQLite URI's path.
std::string UriPath(const std::filesystem::path& file) {
  std::string out = "file:";
  for (const unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

Verdict JudgeFile(const std::string& uri, int flags) {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::kUnreadable;
  if (sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
    verdict = Judge(db);
  if (db) sqlite3_close(db);
  return verdict;
}

// A look at a file before it is opened for writing, so that someone else's database is refused
// with its bytes, its log and its shared-memory file as they were: an immutable connection
// takes no lock and reads neither log. When the file's tables are all still in its log, the
// file and its log are looked at in a copy; an empty file with a log beside it is refused. False,
// with the message, for a file to refuse; unreadable files go on to the opening, which names what
// is wrong with them.
bool LooksLikeOurs(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return true;
  std::filesystem::path log = file;
  log += "-wal";
  const bool logged = std::filesystem::exists(log, ec);
  const bool emptyFile = std::filesystem::file_size(file, ec) == 0;
  if (emptyFile && !logged) return true;
  // SQLite would throw away a log beside an empty file; the store never leaves one there.
  Verdict verdict =
      emptyFile ? (std::filesystem::file_size(log, ec) > 0 ? Verdict::kForeign : Verdict::kEmpty)
                : JudgeFile(UriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY);
  if (verdict == Verdict::kEmpty && logged) {
    std::string copy =
        (std::filesystem::temp_directory_path() / (Identity().name + "-look-XXXXXX")).string();
    if (mkdtemp(copy.data())) {
      const std::filesystem::path dir = copy;
      std::filesystem::copy_file(file, dir / "look.db", ec);
      if (!ec) std::filesystem::copy_file(log, dir / "look.db-wal", ec);
      if (!ec) verdict = JudgeFile(UriPath(dir / "look.db"), SQLITE_OPEN_READWRITE);
      std::filesystem::remove_all(dir, ec);
    }
  }
  if (verdict != Verdict::kForeign && verdict != Verdict::kNewer) return true;
  error = "cannot use the progress store " + Quote(file) + ": " +
          (verdict == Verdict::kForeign ? kForeignFile : kNewerFile);
  return false;
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : path_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* s :
       {get_, set_, delete_, deleteAll_, deleteLedger_, addLedger_, begin_, commit_, rollback_})
    sqlite3_finalize(s);
  if (db_) sqlite3_close(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file,
                                               std::string& error, bool* inUse, bool* damaged) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(file));
  if (const char* n = std::getenv("PRISMROLL_KILL_AFTER_COMMIT"))
    store->killAfterCommit_ = std::strtoull(n, nullptr, 10);
  bool held = false;
  const bool ok = store->Prepare(error, held);
  if (inUse) *inUse = held;
  if (damaged) *damaged = store->damaged_;
  return ok ? std::move(store) : nullptr;
}

bool SqliteStore::Prepare(std::string& error, bool& inUse) {
  if (!OpenFile(error, inUse) || !CheckFile(error, inUse) || !SetUpFile(error, inUse) ||
      !PrepareStatements(error))
    return false;
  ledgerRows_ = CountLedger();
  return true;
}

bool SqliteStore::Refuse(std::string& error, const std::string& why) const {
  error = "cannot use the progress store " + Quote(path_) + ": " + why;
  return false;
}

std::string SqliteStore::SqlError(bool& inUse, int openResult) const {
  const int code = sqlite3_errcode(db_);
  if (code == SQLITE_NOTADB) return "the file is not a database";
  inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  if (inUse) return "the database is locked (is another copy of the game running?)";
  return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(openResult);
}

bool SqliteStore::OpenFile(std::string& error, bool& inUse) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return Refuse(error, SqlError(inUse, rc));
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

// Nothing is written until the file is known to be a progress store of this game (or a new,
// empty one): someone else's database is refused untouched.
bool SqliteStore::CheckFile(std::string& error, bool& inUse) {
  if (sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Refuse(error, SqlError(inUse, SQLITE_OK));
  if (!LooksLikeOurs(path_, error)) return false;
  const Verdict verdict = Judge(db_);
  if (verdict == Verdict::kUnreadable) return Refuse(error, SqlError(inUse, SQLITE_OK));
  if (verdict == Verdict::kForeign) return Refuse(error, kForeignFile);
  if (verdict == Verdict::kNewer) return Refuse(error, kNewerFile);
  if (verdict != Verdict::kOurs) return true;
  // The whole check, indexes and key order included: a file whose keys are out of order
  // passes the quick one and then reads its values as absent. A damaged file is salvaged
  // (OpenProgressStore), never written over.
  std::string health;
  if (!ReadText(db_, "PRAGMA integrity_check;", health))
    return Refuse(error, SqlError(inUse, SQLITE_OK));
  if (health != "ok") {
    damaged_ = true;
    return Refuse(error, "the database is damaged");
  }
  return true;
}

bool SqliteStore::SetUpFile(std::string& error, bool& inUse) {
  // Exclusive locking before WAL: no shared-memory index, and the lock is held from the first
  // write to the close. FULL syncs the log on every commit, so a set survives power loss too.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
    return Refuse(error, SqlError(inUse, SQLITE_OK));

  // Takes the lock now, so a second copy of the game is told at start-up rather than mid-run.
  const std::string schema =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS prefs("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  type INTEGER NOT NULL,"
      "  value) WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS ledger("
      "  id INTEGER PRIMARY KEY,"
      "  time TEXT NOT NULL,"
      "  purse TEXT NOT NULL,"
      "  amount INTEGER NOT NULL,"
      "  balance INTEGER NOT NULL,"
      "  source TEXT NOT NULL);"
      "PRAGMA application_id=" +
      std::to_string(ApplicationId()) +
      ";"
      "PRAGMA user_version=" +
      std::to_string(kFormatVersion) +
      ";"
      "COMMIT;";
  if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string why = SqlError(inUse, SQLITE_OK);
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return Refuse(error, why);
  }
  return true;
}

bool SqliteStore::PrepareStatements(std::string& error) {
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&get_, "SELECT type, value FROM prefs WHERE key = ?1;"},
      {&set_,
       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1;"},
      {&deleteAll_, "DELETE FROM prefs;"},
      {&deleteLedger_, "DELETE FROM ledger;"},
      {&addLedger_,
       "INSERT INTO ledger(time, purse, amount, balance, source) VALUES(?1, ?2, ?3, ?4, ?5);"},
      {&begin_, "BEGIN IMMEDIATE;"},
      {&commit_, "COMMIT;"},
      {&rollback_, "ROLLBACK;"},
  };
  for (auto& s : statements)
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
      return Refuse(error,
                    "not a progress store of this game (" + std::string(sqlite3_errmsg(db_)) + ")");
  return true;
}

size_t SqliteStore::CountLedger() const {
  int rows = 0;
  ReadNumber(db_, "SELECT count(*) FROM ledger;", rows);
  return static_cast<size_t>(rows);
}

std::optional<SqliteStore::Value> SqliteStore::Find(std::string_view key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (wipePending_) return std::nullopt;
  return Stored(key);
}

std::optional<SqliteStore::Value> SqliteStore::Stored(std::string_view key) const {
  std::optional<Value> out;
  BindKey(get_, 1, key);
  if (sqlite3_step(get_) == SQLITE_ROW) {
    switch (sqlite3_column_int(get_, 0)) {
      case kInt:
        // Integers are written as 32-bit; anything wider was not written by this game.
        if (sqlite3_column_type(get_, 1) == SQLITE_INTEGER) {
          const sqlite3_int64 v = sqlite3_column_int64(get_, 1);
          if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
        }
        break;
      case kFloat:
        // SQLite keeps NaN as NULL.
        out = sqlite3_column_type(get_, 1) == SQLITE_NULL
                  ? std::nanf("")
                  : static_cast<float>(sqlite3_column_double(get_, 1));
        break;
      case kString: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(get_, 1));
        const int n = sqlite3_column_bytes(get_, 1);
        out = std::string(text ? text : "", static_cast<size_t>(n));
        break;
      }
      default:
        break;
    }
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return out;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t fallback) const {
  const auto v = Find(key);
  const auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
  return i ? *i : fallback;
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
  const auto v = Find(key);
  const auto* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : fallback;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Find(key);
  auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? std::move(*s) : std::string(fallback);
}

bool SqliteStore::HasKey(std::string_view key) const {
  return Find(key).has_value();
}

bool SqliteStore::Write(std::string_view key, const Value& value) {
  BindKey(set_, 1, key);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(set_, 2, kInt);
    sqlite3_bind_int(set_, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(set_, 2, kFloat);
    sqlite3_bind_double(set_, 3, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(set_, 2, kString);
    // A blob keeps every byte of the string, NULs included, exactly as given.
    sqlite3_bind_blob(set_, 3, s.data(), static_cast<int>(std::min<size_t>(s.size(), INT_MAX)),
                      SQLITE_STATIC);
  }
  return StepOnce(set_) == SQLITE_DONE;
}

bool SqliteStore::Erase(std::string_view key) {
  BindKey(delete_, 1, key);
  return StepOnce(delete_) == SQLITE_DONE;
}

bool SqliteStore::EraseAll() {
  ledgerRows_ = 0;
  return StepOnce(deleteAll_) == SQLITE_DONE && StepOnce(deleteLedger_) == SQLITE_DONE;
}

bool SqliteStore::AddLedgerRow(const LedgerRow& row) {
  int i = 1;
  for (const std::string* text : {&row.time, &row.purse})
    sqlite3_bind_text(addLedger_, i++, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  sqlite3_bind_int(addLedger_, 3, row.amount);
  sqlite3_bind_int(addLedger_, 4, row.balance);
  sqlite3_bind_text(addLedger_, 5, row.source.data(), static_cast<int>(row.source.size()),
                    SQLITE_STATIC);
  if (StepOnce(addLedger_) != SQLITE_DONE) return false;
  ++ledgerRows_;
  return true;
}

std::vector<LedgerRow> SqliteStore::StoredLedger() const {
  std::vector<LedgerRow> rows;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT time, purse, amount, balance, source FROM ledger ORDER BY id;", -1,
                         &s, nullptr) != SQLITE_OK)
    return rows;
  auto text = [s](int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(t ? t : "");
  };
  while (sqlite3_step(s) == SQLITE_ROW)
    rows.push_back({text(0), text(1), sqlite3_column_int(s, 2), sqlite3_column_int(s, 3), text(4)});
  sqlite3_finalize(s);
  return rows;
}

// A ledger a tenth past its length is cut back to it, inside the commit that grew it.
bool SqliteStore::TrimStoredLedger() {
  if (ledgerRows_ <= kLedgerLength + kLedgerLength / 10) return true;
  std::vector<LedgerRow> rows = StoredLedger();
  TrimLedger(rows);
  if (StepOnce(deleteLedger_) != SQLITE_DONE) return false;
  ledgerRows_ = 0;
  for (const LedgerRow& row : rows)
    if (!AddLedgerRow(row)) return false;
  return true;
}

void SqliteStore::AppendLedger(const LedgerRow& row) {
  ledgerPending_.push_back(row);
  if (depth_ == 0) Commit("save the ledger");
}

std::vector<LedgerRow> SqliteStore::Ledger() const {
  std::vector<LedgerRow> rows;
  if (!wipePending_) rows = StoredLedger();
  rows.insert(rows.end(), ledgerPending_.begin(), ledgerPending_.end());
  return rows;
}

void SqliteStore::Report(const char* what) {
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "%s: could not %s in the progress store %s: %s\n", Identity().name.c_str(),
               what, Quote(path_).c_str(), sqlite3_errmsg(db_));
}

void SqliteStore::Committed() {
  ++commits_;
  if (reported_) {
    std::fprintf(stderr, "%s: progress is being saved to %s again\n", Identity().name.c_str(),
                 Quote(path_).c_str());
    reported_ = false;
  }
  // The kill-at-commit test stops the process here, as a phone may at any moment.
  if (killAfterCommit_ != 0 && commits_ == killAfterCommit_) std::raise(SIGKILL);
}

bool SqliteStore::Commit(const char* what) {
  // Values the file holds already cost no commit.
  if (!wipePending_ && ledgerPending_.empty() &&
      std::all_of(pending_.begin(), pending_.end(),
                  [this](const auto& change) { return Stored(change.first) == change.second; })) {
    pending_.clear();
    return true;
  }
  bool ok = StepOnce(begin_) == SQLITE_DONE;
  if (ok && wipePending_) ok = EraseAll();
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it)
    ok = it->second ? Write(it->first, *it->second) : Erase(it->first);
  for (auto it = ledgerPending_.begin(); ok && it != ledgerPending_.end(); ++it)
    ok = AddLedgerRow(*it);
  ok = ok && TrimStoredLedger();
  ok = ok && StepOnce(commit_) == SQLITE_DONE;
  if (!ok) {
    // Kept in memory so the game reads back what it wrote; the next change retries it all.
    Report(what);
    if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
    ledgerRows_ = CountLedger();
    return false;
  }
  pending_.clear();
  ledgerPending_.clear();
  wipePending_ = false;
  Committed();
  return true;
}

void SqliteStore::Store(std::string_view key, Value value) {
  // A lone change outside a batch is one upsert, committed by itself; a value the file holds
  // already costs no commit.
  if (depth_ == 0 && pending_.empty() && !wipePending_) {
    if (Find(key) == value) return;
    if (Write(key, value)) {
      Committed();
      return;
    }
  }
  pending_.insert_or_assign(std::string(key), std::move(value));
  if (depth_ == 0) Commit("save a value");
}

void SqliteStore::BeginBatch() {
  ++depth_;
}

void SqliteStore::EndBatch() {
  if (depth_ > 0 && --depth_ == 0) Commit("save the progress");
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
  Store(key, value);
}
void SqliteStore::SetFloat(std::string_view key, float value) {
  Store(key, value);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Store(key, std::string(value));
}

void SqliteStore::DeleteKey(std::string_view key) {
  pending_.insert_or_assign(std::string(key), std::nullopt);
  if (depth_ == 0) Commit("delete a value");
}

void SqliteStore::DeleteAll() {
  pending_.clear();
  ledgerPending_.clear();
  wipePending_ = true;
  if (depth_ == 0) Commit("delete the progress");
}

std::vector<StoreEntry> SqliteStore::Entries() const {
  // The keys of the file and of the writes still waiting for it; Find reads each the way the
  // game would, the waiting write first.
  std::set<std::string> keys;
  sqlite3_stmt* list = nullptr;
  if (!wipePending_ &&
      sqlite3_prepare_v2(db_, "SELECT key FROM prefs;", -1, &list, nullptr) == SQLITE_OK) {
    while (sqlite3_step(list) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(list, 0));
      keys.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list, 0)));
    }
  }
  sqlite3_finalize(list);
  for (const auto& [key, value] : pending_) keys.insert(key);
  std::vector<StoreEntry> out;
  for (const std::string& key : keys)
    if (auto v = Find(key)) out.push_back({key, std::move(*v)});
  return out;
}

namespace {

// Where a damaged store is moved: beside it, named with the time, "progress.db.damaged-TIME".
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path aside = file;
  aside += std::string(".damaged-") + stamp;
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = file;
    aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
  }
  return aside;
}

// Copies the rows of one table that still read, row by row, until the first that does not.
size_t CopyReadable(sqlite3* db, const char* select, const char* insert) {
  sqlite3_stmt* from = nullptr;
  sqlite3_stmt* to = nullptr;
  size_t copied = 0;
  if (sqlite3_prepare_v2(db, select, -1, &from, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, insert, -1, &to, nullptr) == SQLITE_OK) {
    while (sqlite3_step(from) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(from); ++i)
        sqlite3_bind_value(to, i + 1, sqlite3_column_value(from, i));
      if (StepOnce(to) == SQLITE_DONE) ++copied;
    }
  }
  sqlite3_finalize(from);
  sqlite3_finalize(to);
  return copied;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Salvage(const std::filesystem::path& file,
                                                  std::string& error) {
  const std::filesystem::path aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = "cannot move the damaged progress store " + Quote(file) + " aside: " + ec.message();
    return nullptr;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path from = file, to = aside;
    from += suffix;
    to += suffix;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
  }
  auto store = Open(file, error);
  if (!store) return nullptr;
  sqlite3* db = store->db_;
  sqlite3_stmt* attach = nullptr;
  if (sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS damaged;", -1, &attach, nullptr) == SQLITE_OK) {
    const std::string name = aside.string();
    sqlite3_bind_text(attach, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
    const bool attached = sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    if (attached && StepOnce(store->begin_) == SQLITE_DONE) {
      store->salvaged_ = CopyReadable(db, "SELECT key, type, value FROM damaged.prefs;",
                                      "INSERT OR REPLACE INTO main.prefs VALUES(?1, ?2, ?3);");
      CopyReadable(db,
                   "SELECT time, purse, amount, balance, source FROM damaged.ledger ORDER BY id;",
                   "INSERT INTO main.ledger(time, purse, amount, balance, source) "
                   "VALUES(?1, ?2, ?3, ?4, ?5);");
      if (StepOnce(store->commit_) != SQLITE_DONE) {
        StepOnce(store->rollback_);
        store->salvaged_ = 0;
      }
    }
    sqlite3_exec(db, "DETACH DATABASE damaged;", nullptr, nullptr, nullptr);
  }
  store->ledgerRows_ = store->CountLedger();
  std::fprintf(stderr,
               "%s: the progress store %s was damaged; it was moved to %s and %zu values "
               "were recovered from it\n",
               Identity().name.c_str(), Quote(file).c_str(), Quote(aside).c_str(),
               store->salvaged_);
  return store;
}

std::unique_ptr<ProgressStore> OpenProgressStore(const std::filesystem::path& dataDir) {
  std::string error;
  bool inUse = false, damaged = false;
  if (dataDir.empty()) {
    error = "no data directory (set HOME or XDG_DATA_HOME, or pass --data-dir)";
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir, ec)) {
      error = "cannot create the data directory " + Quote(dataDir) + ": " +
              (ec ? ec.message() : "not a directory");
    } else if (auto store = SqliteStore::Open(dataDir / "progress.db", error, &inUse, &damaged)) {
      return store;
    } else if (damaged) {
      if (auto salvaged = SqliteStore::Salvage(dataDir / "progress.db", error)) return salvaged;
    }
  }
  std::fprintf(stderr, "%s: %s; progress will not be kept after this session\n",
               Identity().name.c_str(), error.c_str());
  return std::make_unique<MemoryStore>(inUse ? StoreKeeping::kMemoryFileInUse
                                             : StoreKeeping::kMemoryFileUnusable);
}

uint64_t StoreCommits() {
  const auto* file = dynamic_cast<const SqliteStore*>(&Prefs::store());
  return file ? file->commits() : 0;
}

}  // namespace engine
