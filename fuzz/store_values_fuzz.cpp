// The store's value reading: rows of any type tag and any SQLite value, as a damaged or edited
// file may hold them, are read back with every getter. A read gives the stored value or the
// caller's default, never a crash.
//
// Input: records of [type tag byte][storage class byte][length byte][value bytes].
//
// The rows are written without syncing, in one transaction, to a file in a memory-backed
// folder (/dev/shm where there is one): what is fuzzed is the reading, and a durable write per
// row would let only a few inputs a second through.

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/store/SqliteStore.h"

namespace {

std::filesystem::path StoreFile() {
  static const std::filesystem::path file = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "prismroll-fuzz-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    return std::filesystem::path(dir ? dir : ".") / "progress.db";
  }();
  return file;
}

void WriteRows(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::error_code ec;  // the file of the input before, and any journal it left
  for (const char* suffix : {"", "-wal", "-journal"})
    std::filesystem::remove(file.string() + suffix, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return;
  const std::string schema =
      "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF; BEGIN;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
      "ROWID; PRAGMA application_id=" +
      std::to_string(engine::SqliteStore::ApplicationId()) + ";";
  sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3);", -1, &insert, nullptr);
  int row = 0;
  for (size_t i = 0; i + 3 <= size; ++row) {
    const int type = static_cast<int8_t>(data[i]);
    const int storage = data[i + 1] % 5;
    const size_t length = std::min<size_t>(data[i + 2], size - i - 3);
    const uint8_t* value = data + i + 3;
    i += 3 + length;
    const std::string key = "k" + std::to_string(row);
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, type);
    int64_t number = 0;
    for (size_t b = 0; b < std::min<size_t>(length, 8); ++b) number = (number << 8) | value[b];
    switch (storage) {
      case 0:
        sqlite3_bind_int64(insert, 3, number);
        break;
      case 1:
        sqlite3_bind_double(insert, 3, static_cast<double>(number) / 7.0);
        break;
      case 2:
        sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(value), static_cast<int>(length),
                          SQLITE_TRANSIENT);
        break;
      case 3:
        sqlite3_bind_blob(insert, 3, value, static_cast<int>(length), SQLITE_TRANSIENT);
        break;
      default:
        sqlite3_bind_null(insert, 3);
        break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = StoreFile();
  WriteRows(file, data, size);
  std::string error;
  if (auto store = engine::SqliteStore::Open(file, error)) {
    // A record takes at least three bytes, so size / 3 bounds the row count, and the extra pass
    // reads a key that was never written. Seven bytes hold at most k0 and k1, and k2 is read as
    // missing.
    for (int row = 0; row <= static_cast<int>(size / 3); ++row) {
      const std::string key = "k" + std::to_string(row);
      store->GetInt(key, 7);
      store->GetFloat(key, 7);
      store->GetString(key, "seven");
      store->HasKey(key);
    }
  }
  return 0;
}
