// What the services cost a player: one analytics event written to the local log (events fire
// in the middle of play, at a death or a revive), and one frame of the tutorial level while
// the ball rolls under instruction, with its heap allocations once warm.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/AllocationCounter.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Score.h"
#include "game/meta/MapManager.h"
#include "game/services/Analytics.h"
#include "game/services/Tutorial.h"
#include "game/track/BallsZ.h"

namespace {

void BM_EventToLocalLog(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "prismroll-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  engine::Services::Install(
      std::make_unique<engine::LocalAnalytics>(std::filesystem::path(dir) / "events.jsonl", "1"));
  for (auto _ : state) Analytics::Death(7);
  engine::Services::Reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_EventToLocalLog)->Unit(benchmark::kMicrosecond);

// Level 1 with the tutorial rolling at speed 5, against level 2 started at speed 5 and played
// for as long: the difference is what the tutorial costs (the road's pools still fill in both).
void BM_TutorialFrame(benchmark::State& state) {
  engine::ResetEngine(3);
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  Score::CurrentLevel = static_cast<int>(state.range(0));
  Score::LevelPurpose = Score::kScore;
  Score::RequiredScore = 100000;
  Moving::StartSpeed = Score::CurrentLevel == 1 ? 6 : Tutorial::kTutorialSpeed;
  Game::UsedColors = {0, 1, 2};
  BallsZ::Distance = 1;
  MapManager::FirstLaunch = 0;
  RegisterScenes();
  engine::UiEventSystem::Install();
  engine::HeadlessRuntime runtime(3);
  Autopilot pilot(1.0, 3);
  engine::FrameLoop::feedInput = [&pilot] { pilot.Feed(); };
  runtime.Boot(2);
  runtime.RunSeconds(2);  // past the first panel and the probe: rolling at tutorial speed
  const Tutorial* tutorial = nullptr;
  if (engine::GameObject* go = runtime.scene()->Find("Tutorial"))
    tutorial = go->GetComponent<Tutorial>();
  const uint64_t before = bench::AllocationCount();
  int64_t frames = 0, framesThatAllocated = 0;
  uint64_t last = before;
  for (auto _ : state) {
    runtime.Step();
    ++frames;
    const uint64_t now = bench::AllocationCount();
    framesThatAllocated += now != last;
    last = now;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
  state.counters["tutorial_step"] = tutorial ? tutorial->CurrentTutorial : -2;
  engine::FrameLoop::feedInput = nullptr;
  engine::ResetEngine(0);
}
// 8 s of frames: the first rolling stretch, before the second stop.
BENCHMARK(BM_TutorialFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(480);

}  // namespace

BENCHMARK_MAIN();
