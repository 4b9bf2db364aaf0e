// Cost of the progress store's durable writes (each committed and synced before it returns)
// and of its reads, on a store holding about as many keys as a player's progress. Reports the
// median and the 99th percentile of single calls, as a player feels single writes.

#include <benchmark/benchmark.h>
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

}  // namespace

BENCHMARK_MAIN();
