// Cost of one engine frame on a run-sized scene: 8 road segments, about 300 trigger balls,
// a moving ball with a body, and 50 running routines. Reports allocations per warm frame.

#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Carrier : Component {
  void Update() override {
    transform()->localPosition.z += 8.0f * Time::deltaTime();
    // Keep the ball inside the eight segments so the scene stays the same size.
    if (transform()->localPosition.z > 60) transform()->localPosition.z = 0;
  }
};

// The handler only adds one, so the measured time is the engine's work of finding overlaps and
// calling handlers.
struct Gate : Component {
  int hits = 0;
  void OnTriggerEnter(Collider&) override { ++hits; }
};

struct Pulse : Component {
  int beats = 0;
  // Never finishes, so all 50 routines stay alive for the whole measurement. The random wait
  // spreads their wake-ups over different frames, and each pass exercises both a timed wait and a
  // one-frame wait.
  Routine Beat() {
    for (;;) {
      ++beats;
      co_await Wait(Random::Range(0.05f, 0.5f));
      co_await NextFrame();
    }
  }
  void Start() override { StartCoroutine(Beat()); }
};

// Adds 8 x 12 x 3 = 288 trigger spheres, 8 road boxes and the moving ball's sphere, 297 colliders
// in all. Rows are 0.8 apart within a segment: row 11 of segment 2 lies at z = 20 + 8.8 = 28.8,
// just short of segment 3 at 30.
void BuildRunScene(Scene& s) {
  GameObject* carrier = s.CreateObject("carrier");
  carrier->AddComponent<Carrier>();
  GameObject* ball = s.CreateObject("ball", carrier->transform());
  ball->tag = "Player";
  ball->AddComponent<SphereCollider>()->radius = 0.2f;
  ball->AddComponent<Rigidbody>()->isKinematic = true;
  for (int seg = 0; seg < 8; ++seg) {
    GameObject* segment = s.CreateObject("segment");
    segment->transform()->localPosition = {0, 0, seg * 10.0f};
    GameObject* road = s.CreateObject("road", segment->transform());
    road->tag = "Road";
    road->AddComponent<BoxCollider>()->size = {1.6f, 0.2f, 10};
    for (int row = 0; row < 12; ++row) {
      for (int lane = -1; lane <= 1; ++lane) {
        GameObject* g = s.CreateObject("ball", segment->transform());
        g->transform()->localPosition = {lane * 0.6f, 0.2f, row * 0.8f};
        auto* c = g->AddComponent<SphereCollider>();
        c->radius = 0.2f;
        c->isTrigger = true;
        g->AddComponent<Gate>();
      }
    }
  }
  for (int i = 0; i < 50; ++i) s.CreateObject("pulse")->AddComponent<Pulse>();
}

// The benchmark library may call this several times while it settles on an iteration count, so
// each call resets the engine, builds the scene afresh and warms it up outside the timed loop.
void BM_EngineFrame(benchmark::State& state) {
  ResetEngine(1);
  SceneManager::Register(0, "Bench", BuildRunScene);
  HeadlessRuntime runtime(1);
  runtime.Boot(0);
  runtime.RunFrames(600);  // warm: every list and pair buffer at its working size
  // Read after the warm-up, so building the scene is left out. The result is an average: 3
  // allocations over 1000 frames show as 0.003, so even a rare one keeps it above zero.
  const uint64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    runtime.Step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["colliders"] = static_cast<double>(runtime.scene()->colliders().size());
  state.counters["routines"] = static_cast<double>(runtime.scene()->routineCount());
  ResetEngine(1);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
