// The run's display as a player feels it: one frame of the real run scene with the goal
// display, the bonus timer and the popups at work, and its heap allocations once warm. The
// autopilot plays, so balls are collected (score, stars, popups) and currency picked up; the
// goal is out of reach so the run goes on.

#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/AllocationCounter.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Clicer.h"
#include "game/gameplay/ClicerParent.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/HudText.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/meta/Menu.h"
#include "game/track/BallsZ.h"

namespace {

void Launch(int purpose, int required) {
  engine::ResetEngine(3);
  Score::CurrentLevel = 22;
  Score::LevelPurpose = purpose;
  Score::RequiredScore = required;
  Score::HighScore = 1000000;
  Moving::StartSpeed = 10;
  Game::UsedColors = {0, 2, 4};
  BallsZ::Distance = 1;
  // Plenty of each bonus: one runs almost all the time, so its timer bar is drawn.
  BonusPanel::InGameBonusCount = {1000, 1000, 1000};
  Menu::TotalLives = 1000000;
  RunStats::Reset();
  RegisterScenes();
  engine::UiEventSystem::Install();
}

// Keeps a bonus running and revives at once, as a player would.
void Play(BonusPanel* panel) {
  if (panel && !panel->BonusActive) {
    panel->ActivateX2();
    if (!panel->BonusActive) panel->ActivateWB();
  }
  if (Coin::isDeath)
    if (Game* g = Game::game.get()) g->RewiveLives();
}

void RunFrame(benchmark::State& state, int purpose, int required) {
  Launch(purpose, required);
  engine::HeadlessRuntime runtime(3);
  Autopilot pilot(1.0, 3);
  uint64_t pilotAllocs = 0;
  engine::FrameLoop::feedInput = [&] {
    pilotAllocs += bench::CountAllocations([&pilot] { pilot.Feed(); });
  };
  runtime.Boot(purpose == Score::kEndless ? 5 : 2);
  BonusPanel* panel = runtime.scene()->Find("BonusPanel")->GetComponent<BonusPanel>();
  // Warm: the pools hold every template the road has needed, every label has grown to size.
  for (int i = 0; i < 120 * 60; ++i) {
    runtime.Step();
    Play(panel);
  }
  const int collectedBefore = RunStats::collected;
  bench::TraceAllocations(true);
  const uint64_t before = bench::AllocationCount(), pilotBefore = pilotAllocs;
  int64_t frames = 0, framesThatAllocated = 0;
  uint64_t last = before;
  for (auto _ : state) {
    runtime.Step();
    Play(panel);
    ++frames;
    const uint64_t now = bench::AllocationCount();
    framesThatAllocated += now != last;
    last = now;
  }
  bench::TraceAllocations(false);
  const uint64_t all = bench::AllocationCount() - before, byPilot = pilotAllocs - pilotBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(all) / static_cast<double>(frames);
  // Without the autopilot's own (it learns each new segment copy it meets).
  state.counters["game_allocs_per_frame"] =
      static_cast<double>(all - byPilot) / static_cast<double>(frames);
  // Road tiles and bonus drops are recycled; a frame that allocates is the generator growing a
  // pool.
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
  state.counters["balls_collected"] = RunStats::collected - collectedBefore;
  state.counters["deaths"] = RunStats::deaths;
  engine::FrameLoop::feedInput = nullptr;
  engine::ResetEngine(0);
}

void BM_RunFrameScoreGoal(benchmark::State& state) {
  RunFrame(state, Score::kScore, 100000000);
}
BENCHMARK(BM_RunFrameScoreGoal)->Unit(benchmark::kMicrosecond);

void BM_RunFrameTimerGoal(benchmark::State& state) {
  RunFrame(state, Score::kTimer, 100000000);
}
BENCHMARK(BM_RunFrameTimerGoal)->Unit(benchmark::kMicrosecond);

void BM_RunFrameEndless(benchmark::State& state) {
  RunFrame(state, Score::kEndless, 0);
}
BENCHMARK(BM_RunFrameEndless)->Unit(benchmark::kMicrosecond);

// The display's own work for one collected ball and one currency coin: the combo popup from
// its start to the end of its clip, the counter, bar and stars, the currency counter and its
// popup, the timer text.
void BM_DisplayUpdates(benchmark::State& state) {
  Launch(Score::kScore, 100000000);
  engine::HeadlessRuntime runtime(3);
  runtime.Boot(2);
  runtime.RunFrames(2);
  auto once = [] {
    Coin::combo = 10;
    ClicerParent* spawner = KomboScript::cp.get();
    Clicer* popup = spawner->Popups[static_cast<size_t>(spawner->NextPopup)].get();
    KomboScript::KLICK();
    popup->anim->Advance(1.0f);  // through its end event, which hides it
    Score::CurrentScore += 10;
    Score::UpdateScore();
    Score::CoinValue += 1;
    Score::UpdateCoinV();
    char text[32];
    KomboScript::Currency(hud::Prefixed(text, "+", 1));
    hud::SetMinutes(Score::StaticCurentScoreTxt.get(), 75.4f);
  };
  for (int i = 0; i < 100; ++i) once();  // labels grown to size
  const uint64_t before = bench::AllocationCount();
  int64_t n = 0;
  for (auto _ : state) {
    once();
    ++n;
  }
  state.counters["allocs_per_update"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(n);
  engine::ResetEngine(0);
}
BENCHMARK(BM_DisplayUpdates);

}  // namespace

BENCHMARK_MAIN();
