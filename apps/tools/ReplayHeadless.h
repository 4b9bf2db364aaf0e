#pragma once
// A recorded session played headless as fast as it goes (prismroll-sim replay, the replay
// tests), after PrepareReplay:
//
//   engine::SessionPlayer player(session, &SessionActions::Replay);
//   std::cout << engine::JsonText(ReplayHeadless(session, player));

#include <nlohmann/json.hpp>

#include "engine/replay/SessionFile.h"
#include "engine/replay/SessionPlayer.h"

// Boots the recorded scene, plays every frame, then FinishReplay; the replay's summary.
nlohmann::ordered_json ReplayHeadless(const engine::Session& session,
                                      engine::SessionPlayer& player);
