// The colour-blind symbols as the window draws them: a simulated run is recorded, then played
// back in the window twice, once as recorded and once with the symbols setting on, and the
// same frame replayed headless says where the balls are. Inside the balls, switchers and the
// colour goal's ball, the symbols' dark ink is there only with the setting on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Display.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/Png.h"
#include "content/replay/SessionActions.h"
#include "content/replay/SessionReplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/replay/SessionFile.h"
#include "engine/replay/SessionPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/Player.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/DoubleSwitchColor.h"
#include "game/gameplay/SwitchColor.h"
#include "game/meta/Keys.h"
#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

// The size asked of the window app and the size the ball positions are scaled to. The two must
// agree, or the ink would be measured in the wrong place.
constexpr int kWidth = 540, kHeight = 960;

// A ball on the screen of the picture, in pixels with y up.
struct Spot {
  std::string what;
  float x, y, radius;
};

// Copies a recording with one more key in its starting store. The copy ends with another store
// than the recording did, so it keeps no end record to be compared with.
void WithSetting(const engine::Session& s, const std::string& file, std::string_view key) {
  engine::SessionHeader header = s.header;
  header.store.push_back({std::string(key), int32_t{1}});
  std::sort(header.store.begin(), header.store.end(),
            [](const auto& a, const auto& b) { return a.key < b.key; });
  engine::Session open = s;
  open.complete = false;
  std::string error;
  ASSERT_TRUE(engine::CopySession(open, header, file, error)) << error;
}

// Where a ball (or a pad, whose mark is as wide as its nearer extent) is in the picture, when it
// is well inside it.
std::optional<Spot> OnScreen(const std::string& what, const engine::MeshRenderer* r) {
  const engine::Camera* cam = engine::Camera::main();
  if (!r || !cam || !r->isActiveAndEnabled()) return std::nullopt;
  const engine::Transform::Pose pose = r->transform()->worldPose();
  // The replay's screen may have another width than the picture: at 1080 wide, every projected
  // length is halved.
  const float scale = static_cast<float>(kWidth) / static_cast<float>(engine::Screen::width);
  const engine::Vector3 c = cam->WorldToScreenPoint(pose.position);
  // Projects a point that lies `half` along the axis from the centre and returns how far it lands
  // from the centre, in picture pixels, measured across or up the screen only.
  auto reach = [&](engine::Vector3 axis, float half, bool vertical) {
    const engine::Vector3 e = cam->WorldToScreenPoint(pose.position + axis * half);
    return std::fabs(vertical ? e.y - c.y : e.x - c.x) * scale;
  };
  // Measured along the camera's own right, so a ball's half width comes out the same however the
  // ball is turned.
  float radius = reach(cam->transform()->right(), 0.5f * pose.scale.x, false);
  // A pad lies at a slant to the camera and looks shorter than it is wide. The reach is taken at
  // 0.4 of its smaller side and divided by 0.8, which makes it comparable to the half width above,
  // since 0.4 / 0.8 = 0.5. If that point lands 12 pixels away, the radius is at most 15.
  if (r->mesh == engine::MeshKind::Box)
    radius = std::min(radius, reach(pose.rotation * engine::Vector3::forward(),
                                    0.4f * std::min(pose.scale.x, pose.scale.z), true) /
                                  0.8f);
  const Spot s{what, c.x * scale, c.y * scale, radius};
  // Refuses what is behind the camera, too small to measure or too near an edge. With a radius of
  // 20, x must lie from 20 to 520 and y from 140 to 660.
  if (c.z <= 0 || s.radius < 9 || s.x < s.radius || s.x > kWidth - s.radius ||
      s.y < s.radius + 120 || s.y > kHeight - 300)  // clear of the display and bonus buttons
    return std::nullopt;
  return s;
}

// Plays the recording headless until `wanted` finds its balls; the frame and the balls.
int FindFrame(const engine::Session& session, const std::function<bool(std::vector<Spot>&)>& wanted,
              std::vector<Spot>& spots) {
  std::string error;
  EXPECT_TRUE(PrepareReplay(session, "", error)) << error;
  engine::HeadlessRuntime runtime(session.header.seed);
  engine::SessionPlayer player(session, &SessionActions::Replay);
  player.Begin();
  runtime.Boot(static_cast<int>(session.header.bootScene));
  double seconds = 0;
  int found = -1;
  while (found < 0 && player.Next(seconds)) {
    runtime.SetStep(seconds);
    runtime.Step();
    spots.clear();
    if (player.frames() > 90 && wanted(spots)) found = static_cast<int>(player.frames());
  }
  FinishReplay(player);
  return found;
}

// How much of the middle of each ball is dark ink.
std::vector<double> InkIn(const std::string& png, const std::vector<Spot>& spots) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  EXPECT_TRUE(prismroll::sdl::ReadPng(png, &w, &h, &rgba, &error)) << error;
  std::vector<double> out;
  for (const Spot& s : spots) {
    int dark = 0, all = 0;
    // Only the inner 0.6 of the radius is looked at, which keeps the rim and the background out: a
    // radius of 20 gives a disc of 12 pixels.
    const int r = static_cast<int>(s.radius * 0.6f);
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (dx * dx + dy * dy > r * r) continue;
        // Rows of the PNG run downwards while a spot's y runs up: in a picture 960 high, y 100 is
        // row 859.
        const int px = static_cast<int>(s.x) + dx, py = h - 1 - (static_cast<int>(s.y) + dy);
        // The goal ball's spot is not checked against the edges, so pixels outside the picture are
        // left out of both counts.
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        const uint8_t* p = &rgba[(static_cast<size_t>(py) * w + px) * 4];
        ++all;
        // Weighs red, green and blue by how bright they look, on a scale to 255: a grey of 40
        // counts as ink, a grey of 50 does not.
        dark += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < 45 ? 1 : 0;
      }
    out.push_back(all ? static_cast<double>(dark) / all : 0);
  }
  return out;
}

// Records a run, finds a frame with the wanted balls in a headless replay, then has the window app
// draw that frame from both recordings. The spots are measured once, without the setting, and used
// for both pictures, so the setting must not move anything in the game.
void ExpectSymbols(const std::string& runOptions,
                   const std::function<bool(std::vector<Spot>&)>& wanted) {
  std::string prefix, why;
  if (!WindowCommandPrefix(prefix, why)) GTEST_SKIP() << why;
  TempDir tmp;
  const std::string plain = (tmp / "plain.rec").string(), marked = (tmp / "marked.rec").string();
  const CommandResult run = RunCommandLine(
      std::string("'") + PRISMROLL_SIM + "' run " + runOptions + " --record '" + plain + "'",
      tmp.path());
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  std::string error;
  const auto session = engine::ReadSession(plain, error);
  ASSERT_TRUE(session) << error;
  WithSetting(*session, marked, keys::ColorBlind);

  std::vector<Spot> spots;
  const int frame = FindFrame(*session, wanted, spots);
  ASSERT_GT(frame, 0) << "no frame shows what the test looks for";

  std::vector<double> ink[2];
  for (int on = 0; on < 2; ++on) {
    const std::string png = (tmp / (on ? "marked.png" : "plain.png")).string();
    // Adds to the sanitizer options already set instead of replacing them, and turns off only the
    // leak check, so leaks reported at exit can't change the exit code.
    const CommandResult shot =
        RunCommandLine(prefix + "env ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" +
                           PRISMROLL_APP + "' --replay '" + (on ? marked : plain) +
                           "' --screenshot '" + png + "' --frames " + std::to_string(frame) +
                           " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight),
                       tmp.path());
    ASSERT_EQ(shot.exitCode, 0) << shot.messages;
    ink[on] = InkIn(png, spots);
  }
  for (size_t i = 0; i < spots.size(); ++i) {
    SCOPED_TRACE(spots[i].what + " at " + std::to_string(spots[i].x) + "," +
                 std::to_string(spots[i].y) + " r " + std::to_string(spots[i].radius));
    // The two limits lie well apart: some shading may pass as dark without the setting, but a
    // symbol must cover clearly more than that.
    EXPECT_LT(ink[0][i], 0.05);
    EXPECT_GT(ink[1][i], 0.15);
  }
}

TEST(ColorBlindShot, SymbolsStandOnThePlayersBallTheGateBallsAndTheSwitchers) {
  ExpectSymbols(
      "--level-number 9 --speed 6 --colors 0,2,4 --autopilot --skill 1 --seed 6 --seconds 20",
      [](std::vector<Spot>& spots) {
        const auto player = OnScreen("player", Player::MeshRenderStatic.get());
        if (!player) return false;
        spots.push_back(*player);
        bool switcher = false;
        int gates = 0;
        for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
          std::vector<engine::MeshRenderer*> pads;
          for (SwitchColor* s : root->GetComponentsInChildren<SwitchColor>())
            pads.push_back(s->GetComponentInChildren<engine::MeshRenderer>());
          for (DoubleSwitchColor* s : root->GetComponentsInChildren<DoubleSwitchColor>())
            pads.push_back(s->GetComponentInChildren<engine::MeshRenderer>());
          for (engine::MeshRenderer* pad : pads)
            if (auto spot = OnScreen("switcher", pad)) {
              spots.push_back(*spot);
              switcher = true;
            }
          for (Coin* c : root->GetComponentsInChildren<Coin>())
            if (auto spot = OnScreen("gate ball", c->MeshRender.get()); spot && gates < 4) {
              spots.push_back(*spot);
              ++gates;
            }
        }
        return switcher && gates >= 2;
      });
}

TEST(ColorBlindShot, TheColorGoalsBallInTheDisplayCarriesItsSymbol) {
  std::string prefix, why;
  ExpectSymbols(
      "--purpose 2 --required 30 --speed 6 --colors 1,2,5 --autopilot --skill 1 "
      "--seed 4 --seconds 10",
      [](std::vector<Spot>& spots) {
        const engine::MeshRenderer* r = Player::ScoreBallStatic.get();
        const engine::Camera* cam = engine::Camera::main();
        // The scene starts behind its cover; look once it has faded.
        if (engine::Time::timeAsDouble() < 3.5) return false;
        if (!r || !cam || !r->isActiveAndEnabled()) return false;
        // It hangs in front of the camera at the display's top: no bounds but the
        // picture's.
        const auto pose = r->transform()->worldPose();
        const auto c = cam->WorldToScreenPoint(pose.position);
        const auto e = cam->WorldToScreenPoint(pose.position +
                                               cam->transform()->right() * (0.5f * pose.scale.x));
        const float k = static_cast<float>(kWidth) / engine::Screen::width;
        spots.push_back({"goal ball", c.x * k, c.y * k, std::fabs(e.x - c.x) * k});
        return spots.back().radius > 9;
      });
}

}  // namespace
