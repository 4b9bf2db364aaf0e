/*
 * Plays a recorded session on a headless runtime seeded from its header, frame by frame, and sums
 * up where it ended.
 */
#include "apps/tools/ReplayHeadless.h"

#include "backends/headless/HeadlessRuntime.h"
#include "content/replay/LastRun.h"
#include "content/replay/SessionReplay.h"
#include "engine/scene/Scene.h"

nlohmann::ordered_json ReplayHeadless(const engine::Session& session,
                                      engine::SessionPlayer& player) {
  engine::HeadlessRuntime runtime(session.header.seed);
  player.Begin();
  runtime.Boot(static_cast<int>(session.header.bootScene));  // checked as a scene
  LastRun lastRun;
  double seconds = 0;
  while (player.Next(seconds)) {
    // Set before the step, so this frame advances by the length Next has just given.
    runtime.SetStep(seconds);
    runtime.Step();
    lastRun.AfterFrame();
  }
  const engine::Scene* scene = runtime.scene();
  const int lastScene = scene ? scene->buildIndex() : -1;
  FinishReplay(player);
  return ReplaySummary(session, player, lastRun, lastScene);
}
