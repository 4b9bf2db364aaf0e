/*
 * Logs one event when the component starts, with no value to sum and the level number listed
 * before the purpose.
 */
#include "game/services/RunStartReport.h"

#include "engine/platform/Services.h"
#include "game/gameplay/Score.h"
#include "game/services/AnalyticsEvents.h"

void RunStartReport::Start() {
  engine::Services::analytics().LogAppEvent(
      events::kLevelStarted, std::nullopt,
      {{events::kLevelNumber, Score::CurrentLevel}, {events::kPurpose, Score::LevelPurpose}});
}
