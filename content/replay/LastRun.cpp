/*
 * Samples the shared run state after each frame and keeps the latest values, so Report can still
 * describe a run once the game has left it.
 */
#include "content/replay/LastRun.h"

#include <nlohmann/json.hpp>

#include "game/core/Game.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RunResult.h"
#include "game/gameplay/Score.h"

int LastRun::Counter() {
  switch (Score::LevelPurpose) {
    case Score::kCombo:
      return Coin::combo;
    case Score::kOneColor:
      return Score::SameColor;
    case Score::kTimer:
      // Truncates to whole seconds: 30 required and 12.4 on the timer give 17.
      return static_cast<int>(static_cast<float>(Score::RequiredScore) - Score::ScoreTimer);
    default:
      return Score::CurrentScore;
  }
}

void LastRun::AfterFrame() {
  if (!Game::game) return;  // on the map the run's shared state is the last run's, or stale
  seen_ = true;
  goal_ = Score::LevelPurpose;
  score_ = Score::CurrentScore;
  counter_ = Counter();
  stars_ = 0;
  for (const bool s : Score::StarReceived) stars_ += s ? 1 : 0;
  // The third star wins a run, except in endless, and a win outranks a death.
  const bool won = Score::StarReceived[2] && Score::LevelPurpose != Score::kEndless;
  result_ = won             ? run_result::kWon
            : Coin::isDeath ? run_result::kDied
                            : run_result::kUnfinishedRecorded;
}

nlohmann::ordered_json LastRun::Report() const {
  // Without a sampled frame the fields hold only their defaults.
  if (!seen_) return nullptr;
  return {{"goal", goal_},
          {"score", score_},
          {"counter", counter_},
          {"stars", stars_},
          {"result", result_}};
}
