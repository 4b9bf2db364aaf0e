#pragma once
// A recorded session played back: the game set up as the session started, and the one JSON
// object a replay ends with. The window and prismroll-sim drive the frames in between
// (SessionPlayer), headless as fast as they go or in the window at the recorded pace:
//
//   PrepareReplay(session, dataDir, error);
//   SessionPlayer player(session, &SessionActions::Replay);
//   player.Begin();
//   ... boot session.header.bootScene, then frames while player.Next(seconds) ...
//   FinishReplay(player);
//   std::cout << engine::JsonText(ReplaySummary(session, player, lastRun, scene));
//   ... exit 1 with ReplayDivergence(session, player) when it says anything ...

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/replay/SessionFile.h"
#include "engine/replay/SessionPlayer.h"

class LastRun;

// Checks the recorded launch values, boot scene and adverts mode as the options and the
// configuration would (a value they refuse is refused with their message); resets the engine
// with the session's seed; installs its configuration and services (the
// recording stand-ins where the session had them, never a URL opener that opens anything), a
// fresh progress store filled from the session's snapshot (in dataDir, which must hold no
// progress yet; in memory when empty), registers the scenes and applies the launch values.
// False, with a message, when any of that cannot be done.
bool PrepareReplay(const engine::Session& session, const std::filesystem::path& dataDir,
                   std::string& error);

// Unloads the scenes, as the recorded app did before its recording ended, and lets the player
// compare the final store.
void FinishReplay(engine::SessionPlayer& player);

// Why a complete recording did not reproduce: the first frame that differs and what differed
// ("the replay went its own way at frame 120: the scene is 1, recorded 5"), and that the
// content differs when it does; empty when it reproduced, when it could not be played on (an
// action that found nothing: SessionPlayer::error says so), or when it was stopped before its
// end and had gone nowhere else by then.
std::string ReplayDivergence(const engine::Session& session, const engine::SessionPlayer& player);

// Lets recordings note, and replays compare, where the game's ball is.
void WatchSessionBall();

// {frames, scene, last_run, store_digest, store, complete, recorded_store_digest, reproduced}
// (plus error when the replay stopped early).
nlohmann::ordered_json ReplaySummary(const engine::Session& session,
                                     const engine::SessionPlayer& player, const LastRun& lastRun,
                                     int lastScene);

// The store's keys and values as a JSON object.
nlohmann::ordered_json StoreObject(const std::vector<engine::StoreEntry>& entries);
