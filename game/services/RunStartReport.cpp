/*
 * Logs one event per Start from Score's static level number and purpose, so both must be set by
 * then.
 */
#include "game/services/RunStartReport.h"

#include "engine/platform/Services.h"
#include "game/gameplay/Score.h"

void RunStartReport::Start() {
  engine::Services::analytics().LogAppEvent(
      "LevelStarted", std::nullopt,
      {{"LevelNumber", Score::CurrentLevel}, {"Purpose", Score::LevelPurpose}});
}
