// A run as a player feels it: one frame of the real run scene with 8 active segments (the
// autopilot steering, so the ball stays alive), its heap allocations once warm, and a whole
// 10-minute run simulated headless.

#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/AllocationCounter.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/meta/Menu.h"
#include "game/track/BallsZ.h"
#include "game/track/LevelManager.h"

namespace {

void Launch(uint64_t seed) {
  engine::ResetEngine(seed);
  Score::CurrentLevel = 22;
  Score::LevelPurpose = Score::kScore;
  Score::RequiredScore = 1000000000;  // out of reach: a won level would stop the ride
  Moving::StartSpeed = 10;
  Game::UsedColors = {0, 2, 4};
  BallsZ::Distance = 1;
  RunStats::Reset();
  RegisterScenes();
  engine::UiEventSystem::Install();
}

void BM_RunFrame(benchmark::State& state) {
  Launch(1);
  engine::HeadlessRuntime runtime(1);
  Autopilot pilot(1.0, 1);
  uint64_t pilotAllocs = 0;
  engine::FrameLoop::feedInput = [&] {
    pilotAllocs += bench::CountAllocations([&pilot] { pilot.Feed(); });
  };
  runtime.Boot(2);
  runtime.RunSeconds(120);  // warm: the pools hold every template the road has needed
  bench::TraceAllocations(true);
  const uint64_t before = bench::AllocationCount(), pilotBefore = pilotAllocs;
  int64_t frames = 0, framesThatAllocated = 0;
  uint64_t last = before;
  for (auto _ : state) {
    runtime.Step();
    ++frames;
    const uint64_t now = bench::AllocationCount();
    framesThatAllocated += now != last;
    last = now;
  }
  const LevelManager* g = LevelManager::Instance.get();
  bench::TraceAllocations(false);
  const uint64_t all = bench::AllocationCount() - before, byPilot = pilotAllocs - pilotBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(all) / static_cast<double>(frames);
  // Without the autopilot's own (it learns each new segment copy it meets).
  state.counters["game_allocs_per_frame"] =
      static_cast<double>(all - byPilot) / static_cast<double>(frames);
  // Road tiles and bonus drops are recycled; a frame that allocates is the generator growing a
  // pool (a segment or piece template needed more copies than it has made so far).
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
  state.counters["active_segments"] = g ? g->activeSegmentCount : 0;
  state.counters["segment_pool"] = g ? static_cast<double>(g->segments.size()) : 0;
  state.counters["piece_pool"] = g ? static_cast<double>(g->pieces.size()) : 0;
  state.counters["deaths"] = RunStats::deaths;
  engine::FrameLoop::feedInput = nullptr;
  engine::ResetEngine(0);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

// A whole 10-minute run, level or endless; its allocations are counted from the end of the
// first minute to the end.
void TenMinuteRun(benchmark::State& state, int purpose, int scene) {
  constexpr int kWarmFrames = 60 * 60, kFrames = 600 * 60;
  for (auto _ : state) {
    Launch(7);
    Score::LevelPurpose = purpose;
    engine::HeadlessRuntime runtime(7);
    Autopilot pilot(1.0, 7);
    uint64_t pilotAllocs = 0;
    engine::FrameLoop::feedInput = [&] {
      pilotAllocs += bench::CountAllocations([&pilot] { pilot.Feed(); });
    };
    runtime.Boot(scene);
    Menu::TotalLives = 1000000;
    // A player who revives at once, so the whole ten minutes are ridden.
    auto ride = [&runtime](int frames) {
      for (int i = 0; i < frames; ++i) {
        runtime.Step();
        if (Coin::isDeath)
          if (Game* g = Game::game.get()) g->RewiveLives();
      }
    };
    ride(kWarmFrames);
    bench::TraceAllocations(true);
    const uint64_t before = bench::AllocationCount(), pilotBefore = pilotAllocs;
    ride(kFrames - kWarmFrames);
    bench::TraceAllocations(false);
    const uint64_t all = bench::AllocationCount() - before, byPilot = pilotAllocs - pilotBefore;
    constexpr double kMeasured = kFrames - kWarmFrames;
    const LevelManager* g = LevelManager::Instance.get();
    state.counters["allocs_per_frame"] = static_cast<double>(all) / kMeasured;
    state.counters["game_allocs_per_frame"] = static_cast<double>(all - byPilot) / kMeasured;
    state.counters["segment_pool"] = g ? static_cast<double>(g->segments.size()) : 0;
    state.counters["piece_pool"] = g ? static_cast<double>(g->pieces.size()) : 0;
    state.counters["segments_spawned"] = RunStats::segmentsSpawned;
    state.counters["deaths"] = RunStats::deaths;
    engine::FrameLoop::feedInput = nullptr;
    engine::ResetEngine(0);
  }
  // The same figure prismroll-sim run prints, to set the two side by side.
  state.counters["frames_per_second"] =
      benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_TenMinuteRun(benchmark::State& state) {
  TenMinuteRun(state, Score::kScore, 2);
}
BENCHMARK(BM_TenMinuteRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TenMinuteEndlessRun(benchmark::State& state) {
  TenMinuteRun(state, Score::kEndless, 5);
}
BENCHMARK(BM_TenMinuteEndlessRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
