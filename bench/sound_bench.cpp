// What sound synthesis costs the frame it happens in: one stream buffer of music (2048 frames,
// about 46 ms of sound, refilled every third frame or so) and the dearest effects, each made
// once in a scene's first frames.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "backends/sdl/SoundSynth.h"

namespace {

using namespace prismroll::sdl;

void BM_MusicStreamBuffer(benchmark::State& state) {
  const char* track = state.range(0) == 0 ? "Music0" : "Music1";
  std::vector<int16_t> out(2 * 2048);
  int64_t frame = 44100 * 40;  // past the intro: everything plays
  for (auto _ : state) {
    RenderMusic(track, 0, frame, 2048, out.data());
    benchmark::DoNotOptimize(out.data());
    frame += 2048;
  }
  state.SetLabel(track);
}
BENCHMARK(BM_MusicStreamBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Effect(benchmark::State& state) {
  static const char* kNames[] = {"RewardBox", "Crown", "StarBurst", "Collect"};
  static const float kLengths[] = {1.0f, 1.3f, 1.4f, 0.3f};
  const auto i = static_cast<size_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(RenderEffect(kNames[i], kLengths[i]));
  state.SetLabel(kNames[i]);
}
BENCHMARK(BM_Effect)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
