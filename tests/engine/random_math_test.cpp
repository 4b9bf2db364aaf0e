/*
 * Checks the engine's random numbers, scalar and vector maths, rotations and per-frame input, then
 * combines them in a determinism test. The generator is static state, so a test that depends on
 * its draws seeds it first. The last test runs a whole headless scene twice from one seed and
 * compares object positions after each frame, which covers draws made in hooks and in routines
 * alike.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

using namespace engine;

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndFloatRangesIncludeBoth) {
  Random::InitState(42);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) {
    const int v = Random::Range(30, 33);
    ASSERT_GE(v, 30);
    ASSERT_LT(v, 33);
    ++counts[static_cast<size_t>(v - 30)];
  }
  // 30000 draws over 30, 31 and 32 should give about 10000 each. The standard deviation is about
  // 82, so 400 leaves nearly five of them, and the fixed seed makes the counts repeat.
  for (int c : counts) EXPECT_NEAR(c, 10000, 400) << "uniform";
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed integer range returns its first argument, so callers need no check of
  // their own.
  EXPECT_EQ(Random::Range(5, 2), 5);

  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    const float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  // With 200000 draws about 20 should fall within 1e-4 of each end.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(RandomTest, ASeedReplaysTheSameDraws) {
  auto draws = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(Random::Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

TEST(MathTest, ScalarHelpers) {
  struct Case {
    float got, want;
  };
  // PingPong folds its input back at the length: 1.5 goes up to 1 and returns to 0.5. Lerp clamps
  // its factor, so 3 counts as 1 and gives 4.
  const Case cases[] = {
      {Mathf::PingPong(0.5f, 1), 0.5f},
      {Mathf::PingPong(1.5f, 1), 0.5f},
      {Mathf::PingPong(2.0f, 1), 0.0f},
      {Mathf::PingPong(-0.25f, 1), 0.25f},
      {Mathf::MoveTowards(0, 1, 0.3f), 0.3f},
      {Mathf::MoveTowards(0.9f, 1, 0.3f), 1},
      {Mathf::Lerp(2, 4, 0.5f), 3},
      {Mathf::Lerp(2, 4, 3), 4},
      {Mathf::Clamp(-0.7f, -0.6f, 0.6f), -0.6f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want);
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), (Vector3{3, 4, 0}));
  // The target is 5 away, so a step of 1 covers a fifth of the path: x = 3 / 5 = 0.6.
  EXPECT_NEAR(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1).x, 0.6f, 1e-6);
}

TEST(MathTest, RotationAboutAnAxis) {
  const Vector3 v = Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward();
  EXPECT_NEAR(v.y, -1, 1e-6) << "rolling forward about +x turns +z down";
  const Vector3 r = Quaternion::Euler(0, 90, 0) * Vector3::forward();
  EXPECT_NEAR(r.x, 1, 1e-6);
}

TEST_F(EngineTest, InputEdgesLastOneFrameAndQuickClicksAreKept) {
  Boot([](Scene&) {});
  Input::SetKey(KeyCode::LeftArrow, true);
  Input::SetMouseButton(0, true);
  Input::SetMouseButton(0, false);  // pressed and released between two frames
  runtime.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // No input is fed before this step, so the edges expire while the key, never released, stays
  // held.
  runtime.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  const Touch began{3, {10, 20}, {}, TouchPhase::Began};
  Input::SetTouches(&began, 1);
  runtime.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  runtime.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

namespace {

// Wanders randomly: a stand-in for anything that draws numbers every frame.
struct Wanderer : Component {
  float speed = 0;
  void Start() override { speed = Random::Range(1.0f, 3.0f); }
  void Update() override {
    transform()->localPosition.x += Random::Range(-1.0f, 1.0f) * Time::deltaTime();
    transform()->localPosition.z += speed * Time::deltaTime();
    // Roughly nine hops start per object over 300 frames. Each hop draws its own wait, so one draw
    // out of order would shift those after it.
    if (Random::Range(0, 100) < 3) StartCoroutine(Hop());
  }
  Routine Hop() {
    transform()->localPosition.y = 1;
    co_await Wait(Random::Range(0.05f, 0.3f));
    transform()->localPosition.y = 0;
  }
};

std::vector<Vector3> Trace(uint64_t seed) {
  ResetEngine(seed);
  SceneManager::Register(0, "Wander", [](Scene& s) {
    for (int i = 0; i < 5; ++i) s.CreateObject("w")->AddComponent<Wanderer>();
  });
  HeadlessRuntime rt(seed);
  rt.Boot(0);
  std::vector<Vector3> trace;
  for (int f = 0; f < 300; ++f) {
    rt.Step();
    for (auto* go : rt.scene()->GetRootGameObjects()) trace.push_back(go->transform()->position());
  }
  // Resets again so that the registered scene and engine state do not reach the next test.
  ResetEngine(seed);
  return trace;
}

}  // namespace

TEST(DeterminismTest, TwoHeadlessRunsWithTheSameSeedMatchFrameByFrame) {
  const auto a = Trace(99);
  const auto b = Trace(99);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Trace(100));
}
