/*
 * Sets the engine up from a session header and judges the outcome once the frames have been
 * played. PrepareReplay checks the header first, then resets the engine and installs services,
 * store, scenes and launch values in that order. The state it leaves is global: the later
 * functions read the progress through engine::Prefs and take only the session and its player as
 * arguments. ReplaySummary builds on ReplayDivergence, and both compare the store as it stands
 * when they are called, so FinishReplay has to come before them.
 */
#include "content/replay/SessionReplay.h"

#include "content/loader/ContentDirectory.h"
#include "content/replay/LastRun.h"
#include "content/replay/SessionLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/JsonText.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/FrameLoop.h"
#include "game/core/Player.h"

namespace {

// No value while there is no ball, so a checkpoint can tell that from a ball at the origin.
std::optional<engine::Vector3> BallPosition() {
  if (!Player::tf) return std::nullopt;
  return Player::tf->position();
}

// The recorded values an app would have refused, with the option's message.
bool CheckHeader(const engine::SessionHeader& header, std::optional<SessionLaunch>& launch,
                 std::string& error) {
  // Empty launch text is accepted and leaves launch without a value, in which case PrepareReplay
  // applies nothing.
  if (!header.launch.empty() && !(launch = SessionLaunch::FromText(header.launch, error))) {
    error = "the recorded launch value " + error;
    return false;
  }
  // The check below needs the scenes registered, though PrepareReplay registers them again after
  // its reset.
  RegisterScenes();
  // The range is tested before the cast, so a number too large for an int is refused and not
  // narrowed to another scene's.
  if (header.bootScene < 0 || header.bootScene > INT32_MAX ||
      !engine::SceneManager::IsRegistered(static_cast<int>(header.bootScene))) {
    error = "the recorded boot scene " + std::to_string(header.bootScene) +
            " is not a scene of this game";
    return false;
  }
  if (!engine::IsAdvertBehaviour(header.config.adverts)) {
    error = "the recorded \"adverts\" must be one of ready, never, finish, skip and fail, not \"" +
            header.config.adverts + "\"";
    return false;
  }
  return true;
}

}  // namespace

void WatchSessionBall() {
  engine::SessionCheckpoints::ball = &BallPosition;
}

bool PrepareReplay(const engine::Session& session, const std::filesystem::path& dataDir,
                   std::string& error) {
  const engine::SessionHeader& header = session.header;
  std::optional<SessionLaunch> launch;
  if (!CheckHeader(header, launch, error)) return false;
  std::error_code ec;
  // Both refusals return before the reset below, so the engine, its services and its store have
  // not been replaced by then. The error_code form of exists does not throw when the path cannot
  // be looked at.
  if (!dataDir.empty() && std::filesystem::exists(dataDir / "progress.db", ec)) {
    error = "a replay starts from the recorded progress in a fresh data directory, and " +
            dataDir.string() + " already holds progress; name an empty or new one";
    return false;
  }

  engine::ResetEngine(header.seed);
  engine::Services::Reset();
  engine::Services::SetConfig(header.config);
  // The argument of the next call is evaluated first, so without this line the new store would be
  // opened while the old one was still installed.
  engine::Prefs::Install(nullptr);
  engine::Prefs::Install(dataDir.empty() ? std::make_unique<engine::MemoryStore>()
                                         : engine::OpenProgressStore(dataDir));
  for (const engine::StoreEntry& e : header.store) engine::Prefs::store().Set(e.key, e.value);
  engine::AdvertBehaviour adverts = engine::AdvertBehaviour::kReady;
  // CheckHeader has already accepted this name, so the result is not tested here.
  engine::ParseAdvertBehaviour(header.config.adverts, adverts);
  if (header.localAdverts)
    engine::Services::Install(std::make_unique<engine::LocalAdverts>(adverts));
  if (header.localAnalytics)
    engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
        dataDir.empty() ? "" : dataDir / "events.jsonl", header.config.analyticsAppId));
  if (header.localVibration) engine::Services::Install(std::make_unique<engine::NoVibration>());
  engine::Services::RegisterFrameServices();
  RegisterScenes();
  WatchSessionBall();
  // Applied after the resets, so that none of them can overwrite the ball's colour or the run's
  // values.
  if (launch) launch->Apply();
  return true;
}

void FinishReplay(engine::SessionPlayer& player) {
  // The order counts: input stops first, then the scenes unload, and whatever they save while
  // unloading is in the store before End looks at it.
  engine::FrameLoop::feedInput = nullptr;
  engine::SceneManager::Reset();
  player.End();
}

std::string ReplayDivergence(const engine::Session& session, const engine::SessionPlayer& player) {
  // A player error is left out here because ReplaySummary reports it under its own key.
  if (!session.complete || !player.error().empty()) return "";
  std::string message;
  const uint64_t digest = engine::StoreDigest(engine::Prefs::store().Entries());
  // A replay stopped on purpose before the end (a screenshot of frame N) is held only to the
  // checkpoints it passed.
  const bool toTheEnd = player.frames() == session.frames;
  // The first cause that applies wins, a named frame before the comparisons that need the whole
  // session. A replay stopped at frame 100 of 300 without a divergence returns empty, since the
  // recorded digest belongs to frame 300.
  if (!player.divergence().empty())
    message = "the replay went its own way at " + player.divergence();
  else if (!toTheEnd)
    return "";
  else if (digest != session.storeDigest)
    message = "the replay ended with another store than the session (digest " +
              engine::DigestText(digest) + ", recorded " + engine::DigestText(session.storeDigest) +
              ")";
  else if (player.clockMismatch())
    message = "the replay read the clock another number of times than the session";
  if (message.empty()) return "";
  const uint64_t content = ContentDigest();
  // Different content only adds to a message and is no divergence by itself. A recorded digest of
  // 0 is not compared.
  if (session.header.contentDigest != 0 && content != session.header.contentDigest)
    message += "; the content differs from the recording's (digest " + engine::DigestText(content) +
               ", recorded " + engine::DigestText(session.header.contentDigest) + ")";
  return message;
}

nlohmann::ordered_json StoreObject(const std::vector<engine::StoreEntry>& entries) {
  // Starting from an object makes an empty store print as {} and not null.
  nlohmann::ordered_json store = nlohmann::ordered_json::object();
  for (const engine::StoreEntry& e : entries)
    std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
  return store;
}

nlohmann::ordered_json ReplaySummary(const engine::Session& session,
                                     const engine::SessionPlayer& player, const LastRun& lastRun,
                                     int lastScene) {
  const auto entries = engine::Prefs::store().Entries();
  const uint64_t digest = engine::StoreDigest(entries);
  nlohmann::ordered_json out = {
      {"frames", player.frames()},     {"scene", lastScene},
      {"last_run", lastRun.Report()},  {"store_digest", engine::DigestText(digest)},
      {"store", StoreObject(entries)}, {"complete", session.complete}};
  if (session.complete) {
    out["recorded_store_digest"] = engine::DigestText(session.storeDigest);
    // Can be false with no "divergence" beside it: a replay stopped early usually holds another
    // store than the session's last, which ReplayDivergence does not count.
    out["reproduced"] = digest == session.storeDigest && !player.clockMismatch() &&
                        player.error().empty() && player.divergence().empty();
  }
  if (const std::string divergence = ReplayDivergence(session, player); !divergence.empty())
    out["divergence"] = divergence;
  if (!player.error().empty()) out["error"] = player.error();
  return out;
}
