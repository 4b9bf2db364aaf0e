/*
 * Checks how losing and regaining the window's focus reaches the game. A scene with one logging
 * component records the pause callbacks while a mouse button, a key and a touch are held. Losing
 * focus twice must log one pause, cancel the touch and release the button and key by the next
 * frame. Regaining it must log one resume, and none when focus was never lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/AppFocus.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

using namespace prismroll::sdl;
using engine::Input;
using engine::KeyCode;

namespace {

struct PauseLog final : engine::Component {
  // Owned by the test and set as the scene is built, before any callback can arrive.
  std::vector<bool>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

}  // namespace

TEST(AppFocus, LeavingPausesOnceLetsGoOfEverythingAndComingBackResumes) {
  engine::ResetEngine(1);
  std::vector<bool> log;
  engine::SceneManager::Register(0, "Focus", [&](engine::Scene& s) {
    s.CreateObject("log")->AddComponent<PauseLog>()->log = &log;
  });
  engine::HeadlessRuntime runtime(1);
  runtime.Boot(0);
  AppFocus focus;
  TouchTracker touches;

  // The window gets focus at start-up without ever having lost it: no resume.
  EXPECT_FALSE(focus.Gained());
  EXPECT_TRUE(log.empty());

  Input::SetMouseButton(0, true);
  Input::SetKey(KeyCode::RightArrow, true);
  engine::Touch out[10];
  touches.Down(7, {10, 10});
  // Takes out the touch's first report, so the flush after the loss returns just the cancellation.
  touches.Flush(out, 10);
  runtime.Step();
  EXPECT_TRUE(focus.Lost(touches));
  EXPECT_FALSE(focus.Lost(touches));  // minimised after losing focus: still one pause
  EXPECT_TRUE(focus.away());
  ASSERT_EQ(touches.Flush(out, 10), 1);
  EXPECT_EQ(out[0].phase, engine::TouchPhase::Canceled);
  runtime.Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));

  EXPECT_TRUE(focus.Gained());
  EXPECT_FALSE(focus.Gained());
  EXPECT_EQ(log, (std::vector<bool>{true, false}));
  engine::ResetEngine(1);
}
