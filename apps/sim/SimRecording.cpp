/*
 * Fills a session header from the simulator's settings and hands it to the recorder. The option
 * added by AddTo must be parsed before Start runs, because the file name it stores decides whether
 * anything is recorded. Start passes its own fake clock along with the header, and returns false
 * only when the recorder refuses to start.
 */
#include "apps/sim/SimRecording.h"

#include <cstdio>
#include <memory>

#include "content/loader/ContentDirectory.h"
#include "content/replay/SessionLaunch.h"
#include "content/replay/SessionReplay.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"

void SimRecording::AddTo(OptionParser& parser) {
  parser.Add("--record", OptionParser::Text(file));
}

bool SimRecording::Start(uint64_t seed, int bootScene, std::optional<RunLaunch> launch,
                         bool localAnalytics, std::string analyticsAppId,
                         std::optional<engine::AdvertBehaviour> adverts) {
  // Not asking for a recording counts as success, so callers can call this unconditionally.
  if (file.empty()) return true;
  engine::SessionHeader header;
  header.seed = seed;
  header.bootScene = bootScene;
  header.launch = SessionLaunch::Current(std::move(launch), "").ToText();
  header.localAnalytics = localAnalytics;
  header.localAdverts = adverts.has_value();
  header.config = engine::Services::config();
  header.config.analyticsAppId = std::move(analyticsAppId);
  // Has to follow the copy of the whole config, which would otherwise overwrite it.
  if (adverts) header.config.adverts = engine::AdvertBehaviourName(*adverts);
  header.contentDigest = ContentDigest();
  WatchSessionBall();
  header.screenWidth = engine::Screen::width;
  header.screenHeight = engine::Screen::height;
  std::string error;
  if (!recorder.Start(file, std::move(header), std::make_unique<engine::FakeClock>(), {}, error)) {
    std::fprintf(stderr, "prismroll-sim: %s\n", error.c_str());
    return false;
  }
  return true;
}
