/*
 * Checks when the frame loop resumes a routine and when it abandons one. The fixture boots a scene
 * with one Steps component, whose routines write to a log or a float; the tests advance the
 * runtime by frames and look at what was written. Starting a routine runs it at once up to its
 * first co_await, and later frames carry it on. The abandonment tests put an Alive guard inside
 * the routine, so that destroying its frame clears a bool the test can see.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Steps : Component {
  std::vector<std::string> log;
  Routine Countdown() {
    log.push_back("3");
    co_await Wait(1);
    log.push_back("2");
    co_await Wait(1);
    log.push_back("1");
    co_await NextFrame();
    log.push_back("go");
  }
  Routine Realtime() {
    log.push_back("start");
    co_await WaitRealtime(0.5);
    log.push_back("real");
  }
  // The routine keeps the caller's pointer across its waits, so the float must outlive it.
  Routine Ramp(float* speed) {
    while (*speed < 6.25f) {
      *speed += 6.25f / 50;  // exact in binary
      co_await Wait(0.05);
    }
  }
};

// Lets a test see whether a routine's frame (and its locals) was destroyed.
struct Alive {
  bool* flag;
  explicit Alive(bool* f) : flag(f) { *flag = true; }
  ~Alive() { *flag = false; }
};

}  // namespace

class RoutineTest : public EngineTest {
 protected:
  // Belongs to the booted scene, so it must not be used once a test has destroyed its object or
  // unloaded that scene.
  Steps* steps = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    Boot([this](Scene& s) { steps = s.CreateObject("steps")->AddComponent<Steps>(); });
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsCountScaledSeconds) {
  steps->StartCoroutine(steps->Countdown());
  EXPECT_EQ(steps->log, (std::vector<std::string>{"3"}));
  // At 1/60 s a frame this is 59/60 s, one frame short of the wait.
  runtime.RunFrames(59);
  EXPECT_EQ(steps->log.size(), 1u);
  runtime.Step();  // t = 1.0
  EXPECT_EQ(steps->log.back(), "2");
  runtime.RunFrames(60);
  EXPECT_EQ(steps->log.back(), "1");
  runtime.Step();
  EXPECT_EQ(steps->log.back(), "go");
  EXPECT_EQ(runtime.scene()->routineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  Time::timeScale = 0;
  steps->StartCoroutine(steps->Countdown());
  steps->StartCoroutine(steps->Realtime());
  runtime.RunSeconds(10);
  EXPECT_EQ(steps->log, (std::vector<std::string>{"3", "start", "real"}));
  Time::timeScale = 1;
  // One scaled second is enough to finish the first wait, and no more than the first: the ten
  // frozen seconds counted for nothing.
  runtime.RunSeconds(1);
  EXPECT_EQ(steps->log.back(), "2");
}

TEST_F(RoutineTest, AFiftyStepRampTakesTwoAndAHalfSeconds) {
  float speed = 0;
  steps->StartCoroutine(steps->Ramp(&speed));
  int frames = 0;
  // The limit on frames ends the loop if the ramp ever stalls.
  while (speed < 6.25f && frames < 1000) {
    runtime.Step();
    ++frames;
  }
  // 50 steps of 0.05 s: the first at once, the last after 49 waits of exactly 3 frames.
  EXPECT_EQ(frames, 49 * 3);
}

TEST_F(RoutineTest, StoppingOrUnloadingAbandonsTheRoutine) {
  bool alive = false;
  // The routine reaches its captures through this lambda object, so the lambda has to stay in
  // scope for as long as the routine may run.
  auto body = [&]() -> Routine {
    Alive guard(&alive);
    co_await Wait(100);
  };
  const RoutineId id = steps->StartCoroutine(body());
  EXPECT_TRUE(alive);
  steps->StopCoroutine(id);
  // The guard is checked after a step, which leaves the scene free to drop the stopped routine
  // during the frame.
  runtime.Step();
  EXPECT_FALSE(alive);

  steps->StartCoroutine(body());
  EXPECT_TRUE(alive);
  SceneManager::Register(1, "Other", [](Scene&) {});
  SceneManager::LoadScene(1);
  runtime.Step();
  EXPECT_FALSE(alive) << "its scene was unloaded";
}

TEST_F(RoutineTest, DestroyingTheOwnerAbandonsItsRoutines) {
  bool alive = false;
  auto body = [&]() -> Routine {
    Alive guard(&alive);
    co_await Wait(100);
  };
  steps->StartCoroutine(body());
  engine::Destroy(steps->gameObject());
  runtime.Step();
  EXPECT_FALSE(alive);
}

TEST_F(RoutineTest, ARoutineStartedInUpdateDoesNotResumeInTheSameFrame) {
  struct Starter : Component {
    int resumed = 0;
    bool started = false;
    Routine Body() {
      co_await NextFrame();
      ++resumed;
    }
    void Update() override {
      if (!started) StartCoroutine(Body());
      started = true;
    }
  };
  Starter* s = runtime.scene()->CreateObject("s")->AddComponent<Starter>();
  runtime.Step();
  // The body ran up to its wait inside Update, so it must still be waiting when that same frame
  // ends.
  EXPECT_EQ(s->resumed, 0);
  runtime.Step();
  EXPECT_EQ(s->resumed, 1);
}
