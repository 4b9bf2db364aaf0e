// prismroll-sim: the game's scenes without a window, for scripts, tests and tuning.
// Every result is printed as one JSON object on its own line.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim [--seed S] [--frames N]\n"
               "  runs an empty scene headless and prints one JSON object\n");
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 0;
  int frames = 60;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") {
      seed = std::strtoull(next(), nullptr, 10);
    } else if (a == "--frames") {
      frames = std::atoi(next());
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "prismroll-sim: unknown option %s\n", argv[i]);
      Usage();
      return 2;
    }
  }
  engine::SceneManager::Register(0, "Empty", [](engine::Scene&) {});
  engine::HeadlessRuntime runtime(seed);
  const auto start = std::chrono::steady_clock::now();
  runtime.Boot(0);
  runtime.RunFrames(frames);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  nlohmann::json out = {{"scene", "Empty"},
                        {"seed", seed},
                        {"frames", runtime.frames()},
                        {"game_seconds", engine::Time::timeAsDouble()},
                        {"wall_seconds", wall}};
  std::cout << out.dump() << '\n';
  return 0;
}
