// prismroll: the game in a window. Also renders a number of frames to a PNG file for tests and
// the README (--screenshot), off screen and at a fixed step so the picture is repeatable.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "apps/window/ColourChart.h"
#include "apps/window/DemoScene.h"
#include "apps/window/KeyControls.h"
#include "backends/sdl/SdlRuntime.h"
#include "content/autopilot/Autopilot.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace {

constexpr int kDemoScene = 100;
constexpr int kColourChartScene = 101;

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll [options]\n"
               "  --data-dir DIR        keep progress in DIR (default $XDG_DATA_HOME/prismroll)\n"
               "  --autoplay [SKILL]    let the autopilot steer (skill 0..1, default 0.8)\n"
               "  --demo                play the built-in demo road instead of the game\n"
               "  --colour-chart        a run with a ball of each colour in front of the camera\n"
               "  --size WxH            window size (default 540x960)\n"
               "  --seed S              random seed\n"
               "  --frames N            stop after N frames\n"
               "  --screenshot FILE     render --frames frames (default 60) off screen and write\n"
               "                        the last one to FILE as PNG, then exit (as a fresh\n"
               "                        install, unless --data-dir is given)\n"
               "  --glow off|low|high   override the camera's glow\n"
               "  --gles                draw with OpenGL ES 3.0 instead of OpenGL 3.3\n"
               "  --mute                no audio\n");
}

bool ParseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  w = std::atoi(std::string(s.substr(0, x)).c_str());
  h = std::atoi(std::string(s.substr(x + 1)).c_str());
  return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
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

}  // namespace

int main(int argc, char** argv) {
  prismroll::sdl::WindowOptions window;
  std::optional<std::string> screenshot;
  std::optional<std::string> glow;
  std::optional<double> autoplay;
  int frames = 0;
  uint64_t seed = 0;
  bool demo = false;
  bool colourChart = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "prismroll: %s needs a value\n", argv[i]);
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (a == "--screenshot") {
      screenshot = std::string(value());
    } else if (a == "--frames") {
      frames = std::atoi(std::string(value()).c_str());
    } else if (a == "--size") {
      if (!ParseSize(value(), window.width, window.height)) {
        std::fprintf(stderr, "prismroll: --size wants WIDTHxHEIGHT, for example 540x960\n");
        return 2;
      }
      window.exactSize = true;
    } else if (a == "--seed") {
      seed = std::strtoull(std::string(value()).c_str(), nullptr, 10);
    } else if (a == "--glow") {
      glow = std::string(value());
      if (*glow != "off" && *glow != "low" && *glow != "high") {
        std::fprintf(stderr, "prismroll: --glow is off, low or high\n");
        return 2;
      }
    } else if (a == "--gles") {
      window.gles = true;
    } else if (a == "--mute") {
      window.audio = false;
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--colour-chart") {
      colourChart = true;
    } else if (a == "--autoplay") {
      autoplay = 0.8;
      if (i + 1 < argc && argv[i + 1][0] != '-') autoplay = std::atof(argv[++i]);
    } else if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
      if (a == "--data-dir") value();  // read by the data directory lookup below
    } else {
      std::fprintf(stderr, "prismroll: unknown option %s\n", argv[i]);
      Usage();
      return 2;
    }
  }
  if (screenshot) {
    window.hidden = true;
    window.vsync = false;
    if (frames <= 0) frames = 60;
  }

  engine::Random::InitState(seed);
  // The progress store, the local advert network, the analytics log (events.jsonl), the clock,
  // and the frame services such as the UI events, all for the data directory. A screenshot is a
  // tool run: unless told where, it plays as a fresh install in a directory of its own that it
  // removes at the end, so it never touches the player's progress.
  const std::optional<std::string> dataDir = engine::FindDataDirOption(argc, argv);
  ScratchDirectory scratch;
  engine::Services::InstallLocal(screenshot && !dataDir ? scratch.Make()
                                                        : engine::ResolveDataDirectory(dataDir));
  RegisterScenes();
  demo::RegisterDemoScene(kDemoScene);
  colour_chart::RegisterColourChart(kColourChartScene);

  prismroll::sdl::SdlRuntime runtime;
  // Scenes unload (their destroy hooks run) while the window and everything else still exist.
  struct UnloadScenes {
    ~UnloadScenes() { engine::SceneManager::Reset(); }
  } unloadScenes;
  std::string error;
  if (!runtime.Open(window, &error)) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return 1;
  }
  engine::SceneManager::LoadNow(demo ? kDemoScene : colourChart ? kColourChartScene : 0);

  // After the window's events: the autopilot, or else the keys, drive the pointer.
  Autopilot pilot(autoplay.value_or(0.8), seed + 1);
  KeyControls keys;
  auto pump = engine::FrameLoop::feedInput;
  engine::FrameLoop::feedInput = [pump, &pilot, &keys, autoplay = autoplay.has_value()] {
    pump();
    if (autoplay) {
      pilot.Feed();
    } else {
      keys.Feed();
    }
  };
  if (glow) {
    // After the scene's own glow setting, before drawing.
    auto draw = engine::FrameLoop::draw;
    engine::FrameLoop::draw = [draw, level = *glow] {
      ApplyGlow(level);
      draw();
    };
  }

  if (screenshot) {
    for (int f = 0; f < frames && !runtime.quitRequested(); ++f) runtime.Step(1.0 / 60.0);
    if (!runtime.Capture(*screenshot, &error)) {
      std::fprintf(stderr, "prismroll: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  runtime.Run(frames);
  return 0;
}
