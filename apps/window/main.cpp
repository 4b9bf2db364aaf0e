// prismroll: the game in a window. Also renders a number of frames to a PNG file for tests and
// the README (--screenshot), off screen and at a fixed step so the picture is repeatable.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "apps/options/OptionParser.h"
#include "apps/window/ColorChart.h"
#include "apps/window/DemoScene.h"
#include "apps/window/KeyControls.h"
#include "apps/window/WindowSession.h"
#include "backends/sdl/SdlRuntime.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StoreNotice.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/GameIdentity.h"
#include "game/core/Player.h"
#include "game/meta/SceneIndex.h"

namespace {

constexpr int kDemoScene = 100;
constexpr int kColorChartScene = 101;

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll [options]\n"
               "  --data-dir DIR        keep progress in DIR (default $XDG_DATA_HOME/prismroll)\n"
               "  --autoplay [SKILL]    let the autopilot steer (skill 0..1, default 0.8)\n"
               "  --demo                play the built-in demo road instead of the game\n"
               "  --colour-chart        a run with a ball of each colour in front of the camera\n"
               "  --size WxH            window size (default 540x960)\n"
               "  --seed S              random seed (default: a new one each launch; 0 for\n"
               "                        --screenshot)\n"
               "  --frames N            stop after N frames\n"
               "  --screenshot FILE     render --frames frames (default 60) off screen and write\n"
               "                        the last one to FILE as PNG, then exit (as a fresh\n"
               "                        install, unless --data-dir is given)\n"
               "  --glow off|low|high   override the camera's glow\n"
               "  --gles                draw with OpenGL ES 3.0 instead of OpenGL 3.3\n"
               "  --mute                no audio\n"
               "  --ball-colour NAME    start as if the last run ended with a red, yellow,\n"
               "                        blue, white, green or purple ball\n"
               "  --record FILE         record the session from launch, for --replay\n"
               "  --replay FILE         play a recorded session back, then print its summary\n");
}

// WIDTHxHEIGHT, each side from 16 to 8192.
OptionParser::Take Size(prismroll::sdl::WindowOptions& window) {
  return {"WIDTHxHEIGHT with sides from 16 to 8192, for example 540x960",
          [&window](std::string_view s) {
            const size_t x = s.find('x');
            long long w = 0, h = 0;
            if (x == std::string_view::npos || !OptionParser::ReadInt(s.substr(0, x), w) ||
                !OptionParser::ReadInt(s.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 ||
                h > 8192)
              return false;
            window.width = static_cast<int>(w);
            window.height = static_cast<int>(h);
            window.exactSize = true;
            return true;
          }};
}

// A directory under the system's temporary one, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() = default;
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // Empty when none could be made (the store then stays in memory).
  std::filesystem::path Make() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "prismroll-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    return path_;
  }

 private:
  std::filesystem::path path_;
};

// Sets the main camera's glow to one of the three levels the settings offer.
void ApplyGlow(std::string_view level) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  auto* glow = cam->GetComponent<engine::GlowEffect>();
  if (!glow) glow = cam->gameObject()->AddComponent<engine::GlowEffect>();
  glow->SetEnabled(level != "off");
  glow->quality = engine::GlowEffect::Quality::High;
  glow->lensFlare = level == "high";
  glow->renderPriority = level == "high" ? engine::GlowEffect::RenderPriority::Balanced
                                         : engine::GlowEffect::RenderPriority::Performance;
}

// A seed from the system's entropy.
uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

namespace {

// The game's options, with their defaults.
struct LaunchOptions {
  prismroll::sdl::WindowOptions window;
  std::optional<std::string> screenshot;
  std::optional<std::string> dataDir;
  std::string glow;
  bool autoplay = false;
  double skill = 0.8;
  int frames = 0;
  bool seedGiven = false;
  uint64_t seed = 0;
  bool demo = false;
  bool colorChart = false;
  // Starts as if the last run had ended in this colour (for screenshots of the themed menu).
  std::string ballColor;
};

// Reads the options (a replay's among them); a status to exit with when they ask for no game
// (or are wrong).
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& o,
                                      WindowSession& session) {
  OptionParser options("prismroll", Usage);
  session.AddTo(options);
  options.Add("--screenshot", OptionParser::Text(o.screenshot));
  options.Add("--frames", OptionParser::Int(o.frames, 1, 10000000));
  options.Add("--size", Size(o.window));
  OptionParser::Take seedValue = OptionParser::UInt64(o.seed);
  options.Add("--seed", {seedValue.expected, [&o, read = seedValue.read](std::string_view v) {
                           o.seedGiven = true;
                           return read(v);
                         }});
  options.Add("--glow", OptionParser::Choice(o.glow, {"off", "low", "high"}));
  options.Add("--data-dir", OptionParser::Text(o.dataDir));
  options.Flag("--gles", [&o] { o.window.gles = true; });
  options.Flag("--mute", [&o] { o.window.audio = false; });
  options.Flag("--demo", [&o] { o.demo = true; });
  options.Flag("--colour-chart", [&o] { o.colorChart = true; });
  options.Add("--ball-colour", OptionParser::Choice(o.ballColor, {"red", "yellow", "blue", "white",
                                                                  "green", "purple"}));
  OptionParser::Take skillValue = OptionParser::Number(o.skill, 0, 1);
  options.AddOptional("--autoplay",
                      {skillValue.expected,
                       [&o, read = skillValue.read](std::string_view v) {
                         o.autoplay = true;
                         return read(v);
                       }},
                      [&o] { o.autoplay = true; });
  if (const std::optional<int> status = options.Parse(argc, argv)) return status;
  if (!session.Check()) return 2;
  return std::nullopt;
}

// What the options change before anything starts: the last run's colour, and a screenshot's
// hidden window of its own pace.
void ApplyLaunchOptions(LaunchOptions& o) {
  if (!o.ballColor.empty()) {
    constexpr std::string_view kNames[] = {"red", "yellow", "blue", "white", "green", "purple"};
    for (int c = 0; c < 6; ++c)
      if (o.ballColor == kNames[c]) Player::Pcollor = c;
  }
  if (o.screenshot) {
    o.window.hidden = true;
    o.window.vsync = false;
    if (o.frames <= 0) o.frames = 60;
  }
}

// The progress store, the local advert network, the analytics log (events.jsonl), the clock,
// and the frame services such as the UI events, all for the data directory. A screenshot is a
// tool run: unless told where, it plays as a fresh install in a directory of its own that it
// removes at the end, so it never touches the player's progress.
bool InstallServices(LaunchOptions& o, WindowSession& session, ScratchDirectory& scratch) {
  if (session.replaying()) return session.Load(o.dataDir, o.window);
  engine::Services::InstallLocal(
      o.screenshot && !o.dataDir ? scratch.Make() : engine::ResolveDataDirectory(o.dataDir));
  return true;
}

// Draws with the glow level asked for, set after the scene's own glow setting, before drawing.
void ForceGlow(const std::string& glow) {
  if (glow.empty()) return;
  auto draw = engine::FrameLoop::draw;
  engine::FrameLoop::draw = [draw, level = glow] {
    ApplyGlow(level);
    draw();
  };
}

// A game the player (or the autopilot) plays, in the window or for a screenshot.
int PlayLive(prismroll::sdl::SdlRuntime& runtime, const LaunchOptions& o) {
  // After the window's events: the autopilot, or else the keys, drive the pointer.
  Autopilot pilot(o.skill, o.seed + 1);
  KeyControls keys;
  auto pump = engine::FrameLoop::feedInput;
  engine::FrameLoop::feedInput = [pump, &pilot, &keys, autoplay = o.autoplay] {
    pump();
    if (autoplay) {
      pilot.Feed();
    } else {
      keys.Feed();
    }
  };
  if (!o.screenshot) {
    runtime.Run(o.frames);
    return 0;
  }
  for (int f = 0; f < o.frames && !runtime.quitRequested(); ++f) runtime.Step(1.0 / 60.0);
  std::string error;
  if (!runtime.Capture(*o.screenshot, &error)) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int Play(int argc, char** argv, prismroll::sdl::SdlRuntime& runtime, ScratchDirectory& scratch) {
  LaunchOptions o;
  WindowSession session;
  if (const std::optional<int> status = ParseLaunchOptions(argc, argv, o, session)) return *status;
  ApplyLaunchOptions(o);
  // Each launch rolls its own roads and boxes, unless told the seed; a screenshot is
  // repeatable, and a recording keeps the seed it played.
  if (!o.seedGiven && !o.screenshot) o.seed = EntropySeed();
  engine::Random::InitState(o.seed);
  if (!InstallServices(o, session, scratch)) return 1;
  RegisterScenes();
  demo::RegisterDemoScene(kDemoScene);
  color_chart::RegisterColorChart(kColorChartScene);

  // Scenes unload (their destroy hooks run) while the window and everything else still exist.
  struct UnloadScenes {
    ~UnloadScenes() { engine::SceneManager::Reset(); }
  } unloadScenes;
  std::string error;
  if (!runtime.Open(o.window, &error)) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return 1;
  }
  if (!session.Begin(o.seed, o.glow)) return 1;
  if (session.replaying()) o.glow = session.glow();
  engine::SceneManager::LoadNow(o.demo         ? kDemoScene
                                : o.colorChart ? kColorChartScene
                                               : session.bootScene());
  ShowStoreNotice();
  ForceGlow(o.glow);
  if (session.replaying()) return session.Play(runtime, o.screenshot, o.frames);
  return PlayLive(runtime, o);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterGameIdentity();
  // Declared before the game so both outlive it: a content error that ends the game still
  // reaches the window to be shown there, and the screenshot's scratch folder goes either way.
  ScratchDirectory scratch;
  prismroll::sdl::SdlRuntime runtime;
  try {
    return Play(argc, argv, runtime, scratch);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prismroll: %s\n", e.what());
    runtime.ShowError(e.what());
    return 1;
  }
}
