// Session recordings: a session played back gives the game the same frames (time, input,
// screen, focus and quit hooks, clock readings, actions between frames); a recording cut off
// by a killed process plays up to its last frame; stores list their keys and values alike.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"
#include "engine/replay/SessionPlayer.h"
#include "engine/replay/SessionRecorder.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Time.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Writes down everything a frame of the game can see from outside.
struct Witness : engine::Component {
  // Must be set before the first hook runs, since the hooks use it without a null check.
  std::vector<std::string>* log = nullptr;
  void Update() override {
    std::ostringstream line;
    // 17 significant digits tell any two doubles apart, so the smallest drift in time shows up as
    // a different line.
    line.precision(17);
    line << engine::Time::frameCount() << " t=" << engine::Time::realtimeAsDouble()
         << " p=" << Input::mousePosition().x << "," << Input::mousePosition().y
         << " b=" << Input::GetMouseButton(0) << Input::GetMouseButtonDown(0)
         << Input::GetMouseButtonUp(0) << " k=" << Input::GetKey(KeyCode::Space)
         << Input::GetKeyDown(KeyCode::Space) << Input::GetKeyUp(KeyCode::LeftArrow)
         << " s=" << engine::Screen::width << "x" << engine::Screen::height
         << " wheel=" << Input::mouseScrollDelta().x << "," << Input::mouseScrollDelta().y;
    for (int i = 0; i < Input::touchCount(); ++i) {
      const engine::Touch t = Input::GetTouch(i);
      line << " touch" << t.fingerId << "@" << t.position.x << "," << t.position.y << "/"
           << t.deltaPosition.x << "," << t.deltaPosition.y << ":" << static_cast<int>(t.phase);
    }
    // The clock is read only on frames divisible by 7, so a session has both frames with a reading
    // and frames without one.
    if (engine::Time::frameCount() % 7 == 0)
      line << " clock=" << engine::FormatRoundTrip(engine::Services::clock().Now());
    log->push_back(line.str());
  }
  void OnApplicationPause(bool paused) override {
    // The frame number is part of the entry, so a pause or resume delivered a frame early or late
    // makes the logs differ.
    log->push_back(std::string(paused ? "pause" : "resume") + " at " +
                   std::to_string(engine::Time::frameCount()));
  }
  void OnApplicationQuit() override { log->push_back("quit"); }
};

class ReplayTest : public EngineTest {
 protected:
  // Recording and playback both build their scene here, so a difference between the logs cannot
  // come from the setup.
  void BootWitness() {
    Boot([this](engine::Scene& s) {
      s.CreateObject("Witness")->AddComponent<Witness>()->log = &log;
    });
  }

  // Feeds a session that uses every kind of input: a dragged pointer, clicks between frames,
  // keys, turns of the wheel, two fingers, a resize, focus lost while the input is fed and regained
  // between frames, measured frame times, an action and the quit hooks.
  void PlayScriptedSession(engine::SessionRecorder& recorder) {
    // The input depends only on the frame number, which makes the session the same on each run.
    engine::FrameLoop::feedInput = [] {
      const int64_t f = engine::Time::frameCount();
      Input::SetPointerPosition({100.5f + static_cast<float>(f) * 3.25f, 200});
      // Press and release arrive within one feed, so the button is up again by the time Update
      // looks and only its edges tell of the click.
      if (f % 10 == 3) {  // a click between two frames
        Input::SetMouseButton(0, true);
        Input::SetMouseButton(0, false);
      }
      // Three frames down, then three up: held on frames 6, 7 and 8, released on 9, 10 and 11.
      Input::SetKey(KeyCode::Space, f % 6 < 3);
      if (f == 20) Input::SetKey(KeyCode::LeftArrow, true);
      if (f >= 24 && f < 27) Input::AddScroll({f == 24 ? 0.5f : 0.0f, -1.25f});
      if (f == 21) Input::SetKey(KeyCode::LeftArrow, false);
      // The first finger moves from x = 450 on frame 30 to 475 on frame 35, in steps of 5 that
      // match its delta. The second has a negative id and is Moved from the start, so ids and
      // phases must be kept as given.
      if (f >= 30 && f < 36) {
        const float x = 300 + static_cast<float>(f) * 5;
        const engine::Touch t[2] = {
            {7,
             {x, 400},
             {f == 30 ? 0.0f : 5.0f, 0},
             f == 30 ? engine::TouchPhase::Began : engine::TouchPhase::Moved},
            {-2, {50, 60.25f}, {0.5f, -1}, engine::TouchPhase::Moved}};
        Input::SetTouches(t, 2);
      }
      if (f == 40) engine::Screen::width = 720;
      if (f == 45) engine::FrameLoop::ApplicationPause(true);
    };
    engine::HeadlessRuntime& r = runtime;
    for (int f = 0; f < 60; ++f) {
      // From f = 50 each frame has its own length: 0.018 s at 50, 0.0181 s at 51, up to 0.0189 s
      // at 59.
      r.SetStep(f < 50 ? 1.0 / 60 : 0.013 + f * 1e-4);  // fixed, then measured times
      r.Step();
      if (f == 46) engine::FrameLoop::ApplicationPause(false);
      if (f == 52) recorder.Action("between frames");
    }
    engine::FrameLoop::ApplicationQuit();
    // The hook is static; left in place, it would go on feeding this script during the playback.
    engine::FrameLoop::feedInput = nullptr;
  }

  TempDir dir;
};

TEST_F(ReplayTest, APlayedBackSessionShowsTheGameTheSameFrames) {
  engine::Services::Install(std::make_unique<engine::FakeClock>());
  // Set before the recorder starts, because the session header lists the store as it was at the
  // start.
  engine::Prefs::SetInt("Coins", 12);
  engine::SessionRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(
      dir / "s.rec", {},
      std::make_unique<engine::FakeClock>(engine::LocalDateTime{} + engine::Ticks{12345}), {},
      error))
      << error;
  BootWitness();
  PlayScriptedSession(recorder);
  recorder.Stop();
  // A copy is needed, since the playback clears and refills the same log.
  const std::vector<std::string> recorded = log;

  const auto session = engine::ReadSession(dir / "s.rec", error);
  ASSERT_TRUE(session) << error;
  EXPECT_TRUE(session->complete);
  EXPECT_EQ(session->frames, 60);
  ASSERT_EQ(session->header.store.size(), 1u);
  EXPECT_EQ(session->header.store[0].key, "Coins");

  engine::ResetEngine(1);
  // Gives the store the same single entry that the session header lists, so both runs start from
  // equal progress.
  engine::Prefs::SetInt("Coins", 12);
  log.clear();
  std::vector<std::string> actions;
  // Collects the recorded actions as strings of their own, because the view is only passed in for
  // the call.
  engine::SessionPlayer player(*session, [&](std::string_view a, std::string&) {
    actions.emplace_back(a);
    return true;
  });
  // Begins before the scene is booted, just as the recorder was started before it.
  player.Begin();
  BootWitness();
  double seconds = 0;
  while (player.Next(seconds)) {
    // The recorded length must be set before the step that uses it, or each frame would run with
    // the time of the one before.
    runtime.SetStep(seconds);
    runtime.Step();
  }
  engine::SceneManager::Reset();
  player.End();
  EXPECT_TRUE(player.error().empty()) << player.error();
  EXPECT_FALSE(player.clockMismatch());
  EXPECT_EQ(player.divergence(), "");
  EXPECT_EQ(actions, std::vector<std::string>{"between frames"});
  // Stops here on unequal lengths, which keeps the index below within both logs.
  ASSERT_EQ(log.size(), recorded.size());
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], recorded[i]) << "line " << i;
}

TEST_F(ReplayTest, AKilledRecordingPlaysUpToItsLastFrame) {
  engine::SessionRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(dir / "s.rec", {}, std::make_unique<engine::FakeClock>(), {}, error));
  BootWitness();
  runtime.RunFrames(25);
  // What a killed process leaves: the file as it is before the end record.
  std::filesystem::copy_file(dir / "s.rec", dir / "killed.rec");
  // Stop comes after the copy because it writes the end record, and that record is what makes a
  // session complete.
  recorder.Stop();
  const auto session = engine::ReadSession(dir / "killed.rec", error);
  ASSERT_TRUE(session) << error;
  EXPECT_FALSE(session->complete);
  // All 25 frames can be read while the recorder is still running, so they do not wait for Stop to
  // reach the file.
  EXPECT_EQ(session->frames, 25);
}

TEST_F(ReplayTest, RoundedWindowFrameTimesKeepATenMinuteSessionWellUnderAMegabyte) {
  engine::SessionRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Start(dir / "s.rec", {}, std::make_unique<engine::FakeClock>(),
                             {.roundFrameTimes = true}, error));
  // A finger dragging the whole time, at a measured frame time that changes every frame.
  engine::FrameLoop::feedInput = [] {
    const float f = static_cast<float>(engine::Time::frameCount());
    const engine::Touch t{1, {300 + f, 500 - f}, {1, -1}, engine::TouchPhase::Moved};
    Input::SetPointerPosition(t.position);
    Input::SetMouseButton(0, true);
    Input::SetTouches(&t, 1);
  };
  // 60 * 600 = 36000 frames, with lengths that cycle through five values 1e-5 apart. The limit of
  // 800000 bytes leaves about 22 bytes a frame.
  for (int f = 0; f < 60 * 600; ++f) engine::FrameLoop::Frame(1.0 / 60 + (f % 5) * 1e-5);
  engine::FrameLoop::feedInput = nullptr;
  recorder.Stop();
  EXPECT_LT(std::filesystem::file_size(dir / "s.rec"), 800'000u);
}

TEST_F(ReplayTest, BothStoresListTheirKeysAndValuesInOrderWithTheSameDigest) {
  std::string error;
  auto file = engine::SqliteStore::Open(dir / "progress.db", error);
  ASSERT_TRUE(file) << error;
  engine::MemoryStore memory;
  // The casts give the list one element type; without them the two pointer types would not deduce.
  for (engine::ProgressStore* s : {static_cast<engine::ProgressStore*>(file.get()),
                                   static_cast<engine::ProgressStore*>(&memory)}) {
    // Written out of key order, and with one key deleted again, so that sorted entries cannot come
    // from insertion order.
    s->SetString("b", "two");
    s->SetInt("a", -1);
    s->SetFloat("c", 0.1f);
    s->SetInt("gone", 3);
    s->DeleteKey("gone");
  }
  const auto entries = file->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[2].value, engine::StoreValue{0.1f});
  EXPECT_EQ(engine::StoreDigest(entries), engine::StoreDigest(memory.Entries()));
  // One changed value must change the digest; otherwise equal digests would prove nothing.
  memory.SetInt("a", -2);
  EXPECT_NE(engine::StoreDigest(entries), engine::StoreDigest(memory.Entries()));
}

}  // namespace
