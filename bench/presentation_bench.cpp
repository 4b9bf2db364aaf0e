// What the menu's panels cost a player: frames of the menu while the settings panel opens and
// closes over the dimming layer again and again, with the heap allocations once warm (the goal
// is none).

#include <benchmark/benchmark.h>

#include <memory>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/AllocationCounter.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Widgets.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/meta/SceneIndex.h"

namespace {

engine::Button* ButtonNamed(engine::GameObject* from, const char* name) {
  engine::GameObject* go = from ? from->scene()->Find(name) : nullptr;
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

void BM_MenuPanelFrame(benchmark::State& state) {
  engine::ResetEngine(5);
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  engine::Prefs::SetInt(keys::FirstLaunch, 1);
  MapManager::FirstLaunch = 1;
  RegisterScenes();
  engine::HeadlessRuntime runtime(5);
  runtime.Boot(scenes::kMenu);
  engine::GameObject* panel = runtime.scene()->Find("SettingsPanel");
  engine::Button* open = ButtonNamed(panel, "SettingsButton");
  engine::GameObject* card = panel ? panel->transform()->Find("Card")->gameObject() : nullptr;
  engine::Button* close =
      card ? card->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>()
           : nullptr;
  if (!open || !close) {
    state.SkipWithError("no settings panel");
    return;
  }
  // One cycle is 40 frames: opening, open, closing, closed.
  auto frame = [&](int64_t f) {
    if (f % 40 == 0) open->Click();
    if (f % 40 == 20) close->Click();
    runtime.Step();
  };
  for (int64_t f = 0; f < 120; ++f) frame(f);  // warm: the cover has gone, each clip has played
  const uint64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) frame(frames++);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  engine::ResetEngine(0);
}
BENCHMARK(BM_MenuPanelFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
