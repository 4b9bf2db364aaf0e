// Frame cost in the window: the demo road (8 segments ahead of the ball, about 60 balls, a trail,
// particles, the score display) at 540 x 960 with the glow off, low and high, each also given as
// a ratio to a bare clear-and-swap frame timed right after it, so a busy machine slows both
// alike. The CPU column is the whole process's (the software renderer's threads included).
// Needs a display; under xvfb-run with Mesa's software renderer it measures the CPU-only floor:
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x2048x24'
//   build/release/bench/window_bench
//
// Also reports the process's peak memory and heap allocations per frame.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

void BM_DemoFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  engine::Random::InitState(3);
  engine::SceneManager::LoadNow(0);
  SetGlow(level);
  for (int i = 0; i < 30; ++i) runtime->Step(1.0 / 60.0);  // warm up: trails, atlas, buffers
  const uint64_t allocsBefore = bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) runtime->Step(1.0 / 60.0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  const double clearSwap = MeasureClearSwap(240);
  state.counters["frame_ms"] = seconds * 1000.0;
  state.counters["clear_swap_ms"] = clearSwap * 1000.0;
  state.counters["x_clear_swap"] = seconds / clearSwap;
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) /
      static_cast<double>(state.iterations());
  state.counters["instances"] = runtime->renderer().world().drawnInstances();
  state.counters["peak_mb"] = PeakMegabytes();
  state.SetLabel(level == 0 ? "glow off" : level == 1 ? "glow low" : "glow high");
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
