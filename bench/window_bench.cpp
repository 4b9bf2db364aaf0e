// Frame cost in the window: the demo road (8 segments ahead of the ball, about 60 balls, a trail,
// particles, the score display) at 540 x 960 with the glow off, low and high, each timed in turn
// with its floor (the same world with one full-screen pass, or with a minimal glow) and given as
// a ratio to it, so a busy machine slows both alike; a bare clear-and-swap frame is timed too.
// The CPU figures are the whole process's (the software renderer's threads included).
// Needs a display; under xvfb-run with Mesa's software renderer it measures the CPU-only floor:
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x2048x24'
//   build/release/bench/window_bench
//
// Also reports the process's peak memory and heap allocations per frame.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "apps/window/DemoScene.h"
#include "backends/sdl/SdlRuntime.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"

namespace {

prismroll::sdl::SdlRuntime* runtime = nullptr;

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double MeasureClearSwap(int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) runtime->ClearAndSwap();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void SetGlow(int level) {
  auto* glow = engine::Camera::main()->GetComponent<engine::GlowEffect>();
  glow->SetEnabled(level > 0);
  glow->quality = engine::GlowEffect::Quality::High;
  glow->lensFlare = level == 2;
  glow->renderPriority = level == 2 ? engine::GlowEffect::RenderPriority::Balanced
                                    : engine::GlowEffect::RenderPriority::Performance;
}

void BM_ClearAndSwap(benchmark::State& state) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) runtime->ClearAndSwap();
  state.counters["frame_ms"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000.0 /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClearAndSwap)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and process CPU seconds of a block of frames drawn with the given floor.
struct Block {
  double wall = 0, cpu = 0;
  int frames = 0;
};
void TimeBlock(prismroll::sdl::Renderer::Floor floor, int frames, Block& into) {
  runtime->renderer().SetFloor(floor);
  const double cpu = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60.0);
  into.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  into.cpu += ProcessCpuSeconds() - cpu;
  into.frames += frames;
  runtime->renderer().SetFloor(prismroll::sdl::Renderer::Floor::None);
}

// The game's frame at a glow level, in turn with its floor (the same world drawn with one
// full-screen pass for glow off, with the minimal glow for low and high), so both see the same
// machine: x_floor is the game's frame over the floor's, wall and CPU.
void BM_DemoFrame(benchmark::State& state) {
  using Floor = prismroll::sdl::Renderer::Floor;
  const int level = static_cast<int>(state.range(0));
  const Floor floor = level == 0 ? Floor::OnePass : Floor::MinimalGlow;
  engine::Random::InitState(3);
  engine::SceneManager::LoadNow(0);
  SetGlow(level);
  for (int i = 0; i < 30; ++i) runtime->Step(1.0 / 60.0);  // warm up: trails, atlas, buffers
  constexpr int kBlock = 10;
  Block warm, game, base;
  TimeBlock(floor, 30, warm);  // and the floor's programs
  uint64_t allocs = 0;
  for (auto _ : state) {
    const uint64_t allocsBefore = bench::AllocationCount();
    TimeBlock(Floor::None, kBlock, game);
    allocs += bench::AllocationCount() - allocsBefore;
    state.PauseTiming();
    TimeBlock(floor, kBlock, base);
    state.ResumeTiming();
  }
  state.counters["frame_ms"] = game.wall * 1000.0 / game.frames;
  state.counters["frame_cpu_ms"] = game.cpu * 1000.0 / game.frames;
  state.counters["floor_ms"] = base.wall * 1000.0 / base.frames;
  state.counters["floor_cpu_ms"] = base.cpu * 1000.0 / base.frames;
  state.counters["x_floor"] = (game.wall / game.frames) / (base.wall / base.frames);
  state.counters["x_floor_cpu"] = (game.cpu / game.frames) / (base.cpu / base.frames);
  state.counters["clear_swap_ms"] = MeasureClearSwap(60) * 1000.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / game.frames;
  state.counters["instances"] = runtime->renderer().world().drawnInstances();
  state.counters["peak_mb"] = PeakMegabytes();
  state.SetLabel(level == 0   ? "glow off vs one pass"
                 : level == 1 ? "glow low vs minimal glow"
                              : "glow high vs minimal glow");
}
BENCHMARK(BM_DemoFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  prismroll::sdl::WindowOptions options;
  options.exactSize = true;
  options.vsync = false;
  options.audio = false;
  prismroll::sdl::SdlRuntime window;
  std::string error;
  if (!window.Open(options, &error)) {
    std::fprintf(stderr, "window_bench: %s\n", error.c_str());
    return 1;
  }
  runtime = &window;
  std::fprintf(stderr, "window_bench: %d x %d on %s\n", window.drawableWidth(),
               window.drawableHeight(), window.rendererName());
  demo::RegisterDemoScene(0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::SceneManager::Reset();
  std::fprintf(stderr, "window_bench: peak memory %.1f MB\n", PeakMegabytes());
  return 0;
}
