// Cost of the progress store's durable writes (each committed and synced before it returns)
// and of its reads, on a store holding about as many keys as a player's progress. Reports the
// median and the 99th percentile of single calls, as a player feels single writes.
//
// Each player action's writes (the keys and ledger rows the game writes for it) are timed as
// the game commits them, in one batch, and as one commit a key, beside a floor timed in the
// same iterations: a bare SQLite single-row upsert in WAL mode with full syncs. x_floor is the
// action's median over the floor's; commits_per_action counts the file's commits.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"

using namespace engine;

namespace {

// Owns a fresh directory for one benchmark call. The benchmarks declare it before the store, so
// the store is destroyed first and the directory is removed after it.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "prismroll-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in tmpl's own buffer, so tmpl is the
    // real path afterwards.
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    // The error_code overload reports a failed removal through ec instead of throwing from a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> ProgressKeys() {
  std::vector<std::string> keys = {"TotalCurrency", "TotalLives", "CurrentLevel", "Toggle",
                                   "Toggle2",       "Toggle3",    "MusicTime",    "HighScore"};
  for (int i = 1; i <= 50; ++i) keys.push_back("RecivedStars" + std::to_string(i));
  return keys;
}

// Times every call of op by itself and passes it a number counting up from 0, from which the
// benchmarks pick a key or value.
template <class Op>
void Measure(benchmark::State& state, Op op) {
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int64_t i = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    op(i++);
    const auto t1 = std::chrono::steady_clock::now();
    // Samples stop at the reserved capacity, so the vector never reallocates in the loop. Later
    // calls still run but do not enter the percentiles.
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  // Indexes into the sorted samples: with 1000 of them the median is element 500 and the 99th
  // percentile element 990. The empty case has already returned, so both indexes are in range.
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Gives every key a value before timing starts, so the integer benchmarks work on existing keys
// and the store keeps its size.
void Populate(ProgressStore& store, const std::vector<std::string>& keys) {
  for (size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int32_t>(k));
}

void BM_StoreDurableSetInt(benchmark::State& state) {
  TempDir dir;
  std::string error;
  auto store = SqliteStore::Open(dir.path() / "progress.db", error);
  if (!store) return state.SkipWithError(error.c_str());
  const auto keys = ProgressKeys();
  Populate(*store, keys);
  Measure(state, [&](int64_t i) {
    // Cycles through the 58 keys: call 60 writes 60 to key 2, CurrentLevel. The first round
    // repeats the values Populate left; later rounds change them.
    store->SetInt(keys[static_cast<size_t>(i) % keys.size()], static_cast<int32_t>(i));
  });
}
BENCHMARK(BM_StoreDurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_StoreDurableSetString(benchmark::State& state) {
  TempDir dir;
  std::string error;
  auto store = SqliteStore::Open(dir.path() / "progress.db", error);
  if (!store) return state.SkipWithError(error.c_str());
  Populate(*store, ProgressKeys());
  Measure(state, [&](int64_t i) {
    // Two different values alternate, so no write repeats the one before it.
    store->SetString("LastRewardTime", i % 2 ? "2026-12-23T10:00:00.0000000+01:00"
                                             : "2026-12-24T10:00:00.1234567+01:00");
  });
}
BENCHMARK(BM_StoreDurableSetString)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInt(benchmark::State& state) {
  TempDir dir;
  std::string error;
  auto store = SqliteStore::Open(dir.path() / "progress.db", error);
  if (!store) return state.SkipWithError(error.c_str());
  const auto keys = ProgressKeys();
  Populate(*store, keys);
  int64_t sum = 0;
  Measure(state,
          [&](int64_t i) { sum += store->GetInt(keys[static_cast<size_t>(i) % keys.size()], 0); });
  // Using the sum keeps the compiler from dropping the reads as unused.
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_StoreGetInt)->Unit(benchmark::kMicrosecond);

// The floor: a bare SQLite single-row upsert, autocommitted, in WAL mode with full syncs and
// the store's exclusive lock.
class BareUpsert {
 public:
  explicit BareUpsert(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, 0, ?2) ON CONFLICT(key) DO "
                       "UPDATE SET type = excluded.type, value = excluded.value;",
                       -1, &upsert_, nullptr);
  }
  ~BareUpsert() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  bool ok() const { return upsert_ != nullptr; }
  void Set(int64_t value) {
    sqlite3_bind_text(upsert_, 1, "TotalCurrency", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 2, value);
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

void BM_BareUpsertFloor(benchmark::State& state) {
  TempDir dir;
  BareUpsert floor(dir.path() / "floor.db");
  if (!floor.ok()) return state.SkipWithError("cannot open the floor's database");
  Measure(state, [&](int64_t i) { floor.Set(i); });
}
BENCHMARK(BM_BareUpsertFloor)->Unit(benchmark::kMicrosecond);

// The keys each player action writes, as the game writes them, and its ledger rows.
struct Action {
  const char* name;
  std::vector<std::string> keys;
  int ledgerRows;
};

const std::vector<Action>& Actions() {
  static const std::vector<Action> actions = {
      {"daily_claim",
       {"LastReward", "TotalCurrency", "FirstRewardOfTheDayClaimed", "AdsCurrencyCount",
        "AdsLivesCount", "AdsRewardBoxCount", "LastRewardTime", "DebugTime"},
       1},
      {"box_open_and_claim",
       {"FirstBoxRecieved", "TotalCurrency", "TotalLives", "AvalibleSkin6", "TotalReceivedSkins",
        "NewSkinReceived", "Collected1"},
       2},
      {"advert_currency", {"TotalCurrency", "AdsCurrencyCount"}, 1},
      {"advert_box",
       {"AdsRewardBoxCount", "TotalCurrency", "TotalLives", "Collected0", "DailyBoxWaiting"},
       2},
      {"buy_lives", {"TotalCurrency", "TotalLives"}, 2},
      {"buy_skin", {"TotalReceivedSkins", "AvalibleSkin1", "TotalCurrency", "CurrentSkin"}, 1},
      {"buy_bonus", {"SDBonusCount", "TotalCurrency"}, 1},
      {"milestone_grant",
       {"TotalReceivedSkins", "AvalibleSkin4", "NewSkinReceived", "RewardReceived0"},
       0},
      {"level_result", {"RecivedStars12", "CurrentLevel"}, 0},
      {"run_banked", {"TotalCurrency", "MusicTime"}, 1},
      {"revive_lives", {"TotalLives"}, 1},
  };
  return actions;
}

double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// batched: one batch around the action, as the game runs it; otherwise one commit a write.
// The floor's upsert runs before each action on a file of its own beside it, so that both see
// the same disk at the same moment (a shared disk's sync times drift by a factor of ten).
void BM_Action(benchmark::State& state, const Action& action, bool batched) {
  TempDir dir;
  std::string error;
  auto store = SqliteStore::Open(dir.path() / "progress.db", error);
  if (!store) return state.SkipWithError(error.c_str());
  BareUpsert floor(dir.path() / "floor.db");
  if (!floor.ok()) return state.SkipWithError("cannot open the floor's database");
  Populate(*store, ProgressKeys());
  const uint64_t before = store->commits();
  std::vector<double> actionMicros, floorMicros;
  int64_t i = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    floor.Set(i);
    const auto t1 = std::chrono::steady_clock::now();
    if (batched) store->BeginBatch();
    for (const std::string& key : action.keys) store->SetInt(key, static_cast<int32_t>(i));
    for (int r = 0; r < action.ledgerRows; ++r)
      store->AppendLedger({"2026-12-24T10:00:00.0000000+01:00", "currency", 1,
                           static_cast<int32_t>(i), action.name});
    if (batched) store->EndBatch();
    const auto t2 = std::chrono::steady_clock::now();
    floorMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    actionMicros.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    ++i;
  }
  if (i == 0) return;
  state.counters["commits_per_action"] =
      static_cast<double>(store->commits() - before) / static_cast<double>(i);
  const double a = Median(actionMicros), f = Median(floorMicros);
  state.counters["median_us"] = a;
  state.counters["floor_median_us"] = f;
  if (f > 0) state.counters["x_floor"] = a / f;
}

const bool registered = [] {
  for (const Action& a : Actions()) {
    for (const bool batched : {true, false})
      benchmark::RegisterBenchmark(
          (std::string("BM_Action/") + a.name + (batched ? "/one_commit" : "/commit_a_write"))
              .c_str(),
          [&a, batched](benchmark::State& s) { BM_Action(s, a, batched); })
          ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// What opening a full store costs: the full integrity check against the quick one, on a store
// with every progress key and a full ledger.
void BM_OpenCheck(benchmark::State& state, const char* pragma) {
  TempDir dir;
  const auto file = dir.path() / "progress.db";
  {
    std::string error;
    auto store = SqliteStore::Open(file, error);
    if (!store) return state.SkipWithError(error.c_str());
    store->BeginBatch();
    Populate(*store, ProgressKeys());
    for (int i = 0; i < 300; ++i) store->SetInt("Extra" + std::to_string(i), i);
    for (size_t r = 0; r < kLedgerLength; ++r)
      store->AppendLedger({"2026-12-24T10:00:00.0000000+01:00", "currency", 1,
                           static_cast<int32_t>(r), "run:level:12"});
    store->EndBatch();
  }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  Measure(state, [&](int64_t) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
  });
  sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_OpenCheck, integrity_check, "PRAGMA integrity_check;")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenCheck, quick_check, "PRAGMA quick_check;")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
