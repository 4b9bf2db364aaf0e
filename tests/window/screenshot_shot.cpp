// Pictures drawn by the real app: it renders the demo road off screen under xvfb-run with
// Mesa's software renderer and writes a PNG; the test replays the same frames headless to learn
// where the ball, the road and the score are, then looks at those pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Display.h"
#include "apps/window/ColorChart.h"
#include "apps/window/DemoScene.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/Png.h"
#include "content/scenes/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/CanvasLayout.h"
#include "game/core/ColorIndex.h"
#include "game/core/Player.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"

namespace {

constexpr int kWidth = 360, kHeight = 640, kFrames = 30, kSeed = 3;

struct Rgb {
  float r, g, b;
  float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // (x, y) with y up from the bottom, as the engine's screen points.
  Rgb At(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width - 1);
    const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
  }
  Rgb Mean(float x, float y, int r) const {
    Rgb s{0, 0, 0};
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx, ++n) {
        const Rgb c = At(x + dx, y + dy);
        s = {s.r + c.r, s.g + c.g, s.b + c.b};
      }
    return {s.r / n, s.g / n, s.b / n};
  }
  Rgb Brightest(float x, float y, int r) const {
    Rgb best{0, 0, 0};
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (const Rgb c = At(x + dx, y + dy); c.luma() > best.luma()) best = c;
    return best;
  }
};

// Where the demo puts things after kFrames frames, in screen pixels.
struct Layout {
  engine::Vector3 ball;
  float ballRadius;
  engine::Vector3 road, leftEdge, rightEdge;
  engine::Rect score;
};

Layout Expected() {
  engine::ResetEngine(kSeed);
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  demo::RegisterDemoScene(0);
  engine::HeadlessRuntime runtime(kSeed);
  runtime.Boot(0);
  runtime.RunFrames(kFrames);
  Layout l{};
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 ball = runtime.scene()->Find("Ball")->transform()->position();
  l.ball = cam->WorldToScreenPoint(ball);
  l.ballRadius =
      std::fabs(cam->WorldToScreenPoint(ball + engine::Vector3{0.2f, 0, 0}).x - l.ball.x);
  l.road = cam->WorldToScreenPoint({0.15f, 0, ball.z + 2.5f});
  l.leftEdge = cam->WorldToScreenPoint({-0.97f, 0.03f, ball.z + 3});
  l.rightEdge = cam->WorldToScreenPoint({0.97f, 0.03f, ball.z + 3});
  engine::UiNode node;
  EXPECT_TRUE(engine::PlaceWidget(*runtime.scene()->Find("Score"), node));
  l.score = engine::CanvasViewport::For(kWidth, kHeight).ToScreenRect(node.rect);
  engine::ResetEngine(1);
  return l;
}

// Renders the demo (or, with game set, the game itself keeping its progress in dataDir) with
// extra options; false (with a reason) when no display can be had.
bool Render(const std::string& name, const std::string& options, Picture& out, std::string& why,
            bool game = false, int frames = kFrames,
            const std::string& dataDir = std::string(PRISMROLL_SHOT_DIR) + "/data") {
  std::filesystem::create_directories(PRISMROLL_SHOT_DIR);
  const std::string file = std::string(PRISMROLL_SHOT_DIR) + "/" + name + ".png";
  std::filesystem::remove(file);
  std::string prefix;
  if (!WindowCommandPrefix(prefix, why)) return false;
  const std::string cmd = prefix +
                          // The display and GL libraries keep some memory to the end; in a
                          // sanitizer build that is theirs to keep, not a fault of ours.
                          "env ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
                          "LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 ALSOFT_DRIVERS=null "
                          "SDL_AUDIODRIVER=dummy '" PRISMROLL_APP "' " +
                          (game ? "" : "--demo ") + "--screenshot '" + file + "' --frames " +
                          std::to_string(frames) + " --size " + std::to_string(kWidth) + "x" +
                          std::to_string(kHeight) + " --seed " + std::to_string(kSeed) +
                          " --data-dir '" + dataDir + "' " + options;
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(rc, 0) << cmd;
  std::string error;
  EXPECT_TRUE(prismroll::sdl::ReadPng(file, &out.width, &out.height, &out.rgba, &error)) << error;
  return true;
}

void ExpectTheDemoPicture(const Picture& shot, const Layout& at) {
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // Not blank: the picture has real contrast.
  double sum = 0, sum2 = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      const float l = shot.At(x, y).luma();
      sum += l;
      sum2 += l * l;
    }
  const double n = (kWidth / 4.0) * (kHeight / 4.0);
  EXPECT_GT(std::sqrt(sum2 / n - (sum / n) * (sum / n)), 20.0);

  // The ball is red where the camera sees it.
  const Rgb ball = shot.Mean(at.ball.x, at.ball.y, 3);
  EXPECT_GT(ball.r, 150) << "ball at " << at.ball.x << "," << at.ball.y;
  EXPECT_GT(ball.r, ball.g + 40);
  EXPECT_GT(ball.r, ball.b + 10);
  // The road: a cyan rail on the left, a magenta one on the right, a dark surface between.
  const Rgb left = shot.Brightest(at.leftEdge.x, at.leftEdge.y, 3);
  EXPECT_GT(left.g, 150);
  EXPECT_GT(left.b, 150);
  EXPECT_LT(left.r, left.g);
  const Rgb right = shot.Brightest(at.rightEdge.x, at.rightEdge.y, 3);
  EXPECT_GT(right.r, 150);
  EXPECT_GT(right.b, 120);
  EXPECT_LT(right.g, right.r);
  const Rgb road = shot.Mean(at.road.x, at.road.y, 2);
  EXPECT_LT(road.luma(), 110);
  EXPECT_GT(road.b, road.g);
  // The score "0" is drawn in white inside its rectangle.
  int white = 0;
  for (float y = at.score.y; y < at.score.y + at.score.height; ++y)
    for (float x = at.score.x; x < at.score.x + at.score.width; ++x)
      if (const Rgb c = shot.At(x, y); c.r > 200 && c.g > 200 && c.b > 200) ++white;
  EXPECT_GT(white, 100);
}

}  // namespace

TEST(Screenshot, TheBallTheRoadAndTheScoreAreWhereTheScenePutsThem) {
  const Layout at = Expected();
  Picture shot;
  std::string why;
  if (!Render("demo", "", shot, why)) GTEST_SKIP() << why;
  ExpectTheDemoPicture(shot, at);
}

// The same shaders compile as OpenGL ES 3.0, so a phone build can use them unchanged.
TEST(Screenshot, OpenGlEsDrawsTheSamePicture) {
  const Layout at = Expected();
  Picture shot;
  std::string why;
  if (!Render("demo-gles", "--gles", shot, why)) GTEST_SKIP() << why;
  ExpectTheDemoPicture(shot, at);
}

TEST(Screenshot, GlowBrightensTheBallsSurroundings) {
  const Layout at = Expected();
  Picture off, high;
  std::string why;
  if (!Render("glow-off", "--glow off", off, why)) GTEST_SKIP() << why;
  ASSERT_TRUE(Render("glow-high", "--glow high", high, why));
  // A ring just outside the ball, above it (the trail runs below).
  float offSum = 0, highSum = 0;
  for (int a = 0; a < 16; ++a) {
    const float t = 3.14159f * a / 15.0f;  // upper half
    const float x = at.ball.x + std::cos(t) * at.ballRadius * 1.6f;
    const float y = at.ball.y + std::sin(t) * at.ballRadius * 1.6f;
    offSum += off.At(x, y).r;
    highSum += high.At(x, y).r;
  }
  EXPECT_GT(highSum / 16, offSum / 16 + 8) << "no glow around the ball";
  // The ball itself is where it was: the glow does not move anything.
  EXPECT_GT(high.Mean(at.ball.x, at.ball.y, 3).r, 150);
}

namespace {

constexpr int kGameFrames = 100;  // past the scene's cover
const char* const kColorNames[] = {"red", "yellow", "blue", "white", "green", "purple"};

Rgb Pixels(engine::Color c) {
  return {c.r * 255, c.g * 255, c.b * 255};
}

void ExpectNear(const Rgb& got, const Rgb& want, float tolerance) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// The screen rectangle of a widget after the given frames of the game, replayed headless.
engine::Rect ScreenRect(const char* name) {
  engine::UiNode node;
  const engine::GameObject* go = engine::SceneManager::GetActiveScene()->Find(name);
  EXPECT_TRUE(go && engine::PlaceWidget(*go, node)) << name;
  return engine::CanvasViewport::For(kWidth, kHeight).ToScreenRect(node.rect);
}

engine::Color ImageColor(const char* name) {
  const engine::GameObject* go = engine::SceneManager::GetActiveScene()->Find(name);
  return go ? go->GetComponent<engine::Image>()->color : engine::Color{};
}

void Replay(int ballColor) {
  engine::ResetEngine(kSeed);
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  // As a fresh process starts, whatever the case before left.
  MapManager::FirstLaunch = 0;
  FirstLaunchControl::OverallPoints = 0;
  Player::Pcollor = 0;
  if (ballColor >= 0) {
    engine::Prefs::SetInt(keys::FirstLaunch, 1);
    engine::Prefs::SetInt(keys::CurrentLevel, 6);
    Player::Pcollor = ballColor;
  }
  RegisterScenes();
}

// The chart is a run scene: it starts behind the scene's cover, which is gone by then.
constexpr int kChartFrames = 240;

// Where the colour chart's balls stand on the screen after kChartFrames frames, and their radius.
std::vector<engine::Vector3> ChartBalls(float& radius) {
  engine::ResetEngine(kSeed);
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  engine::Screen::width = kWidth;
  engine::Screen::height = kHeight;
  color_chart::RegisterColorChart(0);
  std::vector<engine::Vector3> out;
  {
    engine::HeadlessRuntime runtime(kSeed);
    runtime.Boot(0);
    runtime.RunFrames(kChartFrames);
    const engine::Camera* cam = engine::Camera::main();
    for (size_t i = 0; i < color_chart::kColors.size(); ++i) {
      const engine::Vector3 at =
          runtime.scene()->Find("ChartBall" + std::to_string(i))->transform()->position();
      out.push_back(cam->WorldToScreenPoint(at));
      radius = std::fabs(
          cam->WorldToScreenPoint(at + engine::Vector3{color_chart::kBallSize / 2, 0, 0}).x -
          out.back().x);
    }
  }
  engine::ResetEngine(1);
  return out;
}

struct Hsv {
  float hue, saturation, value;  // degrees, 0..1, 0..1
};

Hsv ToHsv(const Rgb& c) {
  const float r = c.r / 255, g = c.g / 255, b = c.b / 255;
  const float max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
  float h = 0;
  if (d > 0) {
    if (max == r)
      h = 60 * std::fmod((g - b) / d + 6, 6.0f);
    else if (max == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  return {h, max > 0 ? d / max : 0, max};
}

float HueApart(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360 - d);
}

}  // namespace

// The menu after a run wears that run's colour: the top bar over the backdrop, drawn where the
// menu puts it in the colour its tint gives it.
TEST(Screenshot, MenuWearsTheLastRunsColor) {
  for (const int color : {colors::kYellow, colors::kBlue, colors::kWhite}) {
    SCOPED_TRACE(kColorNames[color]);
    Replay(color);
    engine::HeadlessRuntime runtime(kSeed);
    runtime.Boot(0);
    runtime.RunFrames(kGameFrames);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 1);
    const engine::Rect bar = ScreenRect("TopBar");
    const engine::Color barColor = ImageColor("TopBar");
    const engine::Color backdrop = ImageColor("Background");
    const engine::Color seen = engine::Color::Lerp(backdrop, barColor, barColor.a);
    engine::ResetEngine(1);

    // A progress store past the first-run tutorial, so the game opens on the map.
    const std::string dir = std::string(PRISMROLL_SHOT_DIR) + "/menu-" + kColorNames[color];
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
      std::string error;
      auto store = engine::SqliteStore::Open(std::filesystem::path(dir) / "progress.db", error);
      ASSERT_TRUE(store) << error;
      store->SetInt(keys::FirstLaunch, 1);
      store->SetInt(keys::CurrentLevel, 6);
    }
    Picture shot;
    std::string why;
    if (!Render(std::string("menu-") + kColorNames[color],
                std::string("--ball-colour ") + kColorNames[color], shot, why, true, kGameFrames,
                dir))
      GTEST_SKIP() << why;
    // The bar's left margin, clear of its icons and buttons.
    ExpectNear(shot.Mean(bar.x + 4, bar.y + bar.height * 0.5f, 1), Pixels(seen), 14);
  }
}

// A run wears the ball's colour: the rail of the bonus buttons takes the display's tint and the
// road's edge lights shine in the ball's colour.
TEST(Screenshot, RunWearsTheBallsColor) {
  constexpr int kRunFrames = 150;
  Replay(-1);  // a fresh install: the first run starts at once
  engine::HeadlessRuntime runtime(kSeed);
  runtime.Boot(0);
  runtime.RunFrames(kRunFrames);
  ASSERT_GE(engine::SceneManager::GetActiveScene()->buildIndex(), 2);
  const int color = Player::Pcollor;
  const engine::Rect rail = ScreenRect("Rail");
  const engine::Color railColor = ImageColor("Rail");
  const engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 ball =
      engine::SceneManager::GetActiveScene()->Find("Ball")->transform()->position();
  const engine::Vector3 edge = cam->WorldToScreenPoint({-0.92f, 0.05f, ball.z + 2.5f});
  engine::ResetEngine(1);

  const std::string dir = std::string(PRISMROLL_SHOT_DIR) + "/run-fresh";
  std::filesystem::remove_all(dir);
  Picture shot;
  std::string why;
  if (!Render("run", "", shot, why, true, kRunFrames, dir)) GTEST_SKIP() << why;
  SCOPED_TRACE(kColorNames[color]);
  ExpectNear(shot.Mean(rail.x + rail.width * 0.5f, rail.y + rail.height * 0.3f, 0),
             Pixels(railColor), 30);
  // The edge light: bright in the channels of the ball's colour, dark in the others.
  const Rgb light = shot.Brightest(edge.x, edge.y, 4);
  const engine::Color want = colors::EffectColor(color);
  const float top = std::max({light.r, light.g, light.b});
  EXPECT_GT(top, 150);
  for (const auto& [got, on] :
       {std::pair{light.r, want.r}, std::pair{light.g, want.g}, std::pair{light.b, want.b}}) {
    if (on > 0.5f)
      EXPECT_GT(got, top * 0.6f);
    else
      EXPECT_LT(got, top * 0.75f);
  }
}

// Each colour reads as its name on the road, glow on or off: the middle of a ball of that colour
// has the colour's hue (within 15 degrees) and is saturated; the white ball is pale and bright.
TEST(Screenshot, EveryBallColorReadsAsItsName) {
  float radius = 0;
  const std::vector<engine::Vector3> balls = ChartBalls(radius);
  ASSERT_GT(radius, 6) << "big enough to measure";
  // By colour index: red, yellow, blue, white, green, purple.
  const float hue[6] = {0, 60, 240, -1, 120, 275};
  const char* names[6] = {"red", "yellow", "blue", "white", "green", "purple"};
  for (const char* glow : {"off", "high"}) {
    SCOPED_TRACE(glow);
    Picture shot;
    std::string why;
    if (!Render(std::string("colours-") + glow, std::string("--colour-chart --glow ") + glow, shot,
                why, true, kChartFrames))
      GTEST_SKIP() << why;
    for (size_t i = 0; i < balls.size(); ++i) {
      const int color = color_chart::kColors[i];
      const Hsv c = ToHsv(shot.Mean(balls[i].x, balls[i].y, 2));
      if (hue[color] < 0) {
        EXPECT_LT(c.saturation, 0.35f) << names[color];
        EXPECT_GT(c.value, 0.85f) << names[color];
        continue;
      }
      EXPECT_LE(HueApart(c.hue, hue[color]), 15) << names[color] << " reads at " << c.hue;
      EXPECT_GE(c.saturation, 0.6f) << names[color];
    }
  }
}
