/*
 * Carries the path given to --record from the parsed options into a running session recorder.
 * AddTo must come before the command parses its arguments and Start after, since Start treats a
 * path that is still empty as success and records nothing.
 */
#include "apps/sim/SimRecording.h"

#include <cstdio>
#include <memory>

#include "engine/platform/Services.h"
#include "engine/render/Screen.h"

void SimRecording::AddTo(OptionParser& parser) {
  parser.Add("--record", OptionParser::Text(file));
}

bool SimRecording::Start(uint64_t seed, int bootScene, std::string launch, bool localAnalytics,
                         std::string analyticsAppId) {
  if (file.empty()) return true;
  engine::SessionHeader header;
  header.seed = seed;
  header.bootScene = bootScene;
  header.launch = std::move(launch);
  header.localAnalytics = localAnalytics;
  header.config = engine::Services::config();
  // Changes the id in the header's own copy, so the configuration held by the services keeps its
  // value.
  header.config.analyticsAppId = std::move(analyticsAppId);
  header.screenWidth = engine::Screen::width;
  header.screenHeight = engine::Screen::height;
  std::string error;
  if (!recorder.Start(file, std::move(header), std::make_unique<engine::FakeClock>(), {}, error)) {
    std::fprintf(stderr, "prismroll-sim: %s\n", error.c_str());
    return false;
  }
  return true;
}
