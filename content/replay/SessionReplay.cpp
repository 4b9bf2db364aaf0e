/*
 * Brings the engine to a session's starting state, and afterwards compares the final store with
 * the recorded one. PrepareReplay makes its checks before the first reset, so a refused replay
 * leaves the running engine as it was. Its later steps build on each other: reset, services,
 * store, scenes, and the launch values at the end.
 */
#include "content/replay/SessionReplay.h"

#include "content/replay/LastRun.h"
#include "content/replay/RunLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/FrameLoop.h"

bool PrepareReplay(const engine::Session& session, const std::filesystem::path& dataDir,
                   std::string& error) {
  const engine::SessionHeader& header = session.header;
  std::optional<RunLaunch> launch;
  // Parsed early so that bad text is refused before anything is reset, but applied only at the
  // end. An empty text means the session has no launch values, and the step is skipped.
  if (!header.launch.empty() && !(launch = RunLaunch::FromText(header.launch, error))) return false;
  std::error_code ec;
  if (!dataDir.empty() && std::filesystem::exists(dataDir / "progress.db", ec)) {
    error = "a replay starts from the recorded progress in a fresh data directory, and " +
            dataDir.string() + " already holds progress; name an empty or new one";
    return false;
  }

  engine::ResetEngine(header.seed);
  engine::Services::Reset();
  engine::Services::SetConfig(header.config);
  // The old store is uninstalled first. In a single call the argument would be evaluated first,
  // opening the new store while the old one was still installed.
  engine::Prefs::Install(nullptr);
  engine::Prefs::Install(dataDir.empty() ? std::make_unique<engine::MemoryStore>()
                                         : engine::OpenProgressStore(dataDir));
  for (const engine::StoreEntry& e : header.store)
    std::visit(
        [&e](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The value keeps its stored type, so each goes back through the matching setter; the
          // last branch takes what is neither an int32_t nor a float.
          if constexpr (std::is_same_v<V, int32_t>)
            engine::Prefs::SetInt(e.key, v);
          else if constexpr (std::is_same_v<V, float>)
            engine::Prefs::SetFloat(e.key, v);
          else
            engine::Prefs::SetString(e.key, v);
        },
        e.value);
  if (header.localAdverts) engine::Services::Install(std::make_unique<engine::LocalAdverts>());
  if (header.localAnalytics)
    engine::Services::Install(std::make_unique<engine::LocalAnalytics>(
        dataDir.empty() ? "" : dataDir / "events.jsonl", header.config.analyticsAppId));
  if (header.localAdverts) engine::Services::Install(std::make_unique<engine::NoVibration>());
  engine::Services::RegisterFrameServices();
  RegisterScenes();
  // Comes last so that no setup step above can overwrite the run state it sets.
  if (launch) launch->Apply();
  return true;
}

void FinishReplay() {
  engine::FrameLoop::feedInput = nullptr;
  engine::SceneManager::Reset();
}

// Visiting keeps numbers as JSON numbers and text as strings. Starting from object() makes an
// empty store print as {} and not null.
nlohmann::ordered_json StoreObject(const std::vector<engine::StoreEntry>& entries) {
  nlohmann::ordered_json store = nlohmann::ordered_json::object();
  for (const engine::StoreEntry& e : entries)
    std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
  return store;
}

nlohmann::ordered_json ReplaySummary(const engine::Session& session,
                                     const engine::SessionPlayer& player, const LastRun& lastRun,
                                     int lastScene) {
  // Read once, so the digest and the printed store describe the same contents.
  const auto entries = engine::Prefs::store().Entries();
  const uint64_t digest = engine::StoreDigest(entries);
  nlohmann::ordered_json out = {
      {"frames", player.frames()},     {"scene", lastScene},
      {"last_run", lastRun.Report()},  {"store_digest", engine::DigestText(digest)},
      {"store", StoreObject(entries)}, {"complete", session.complete}};
  // An incomplete session gets neither of these two keys. Equal digests alone are not enough for
  // "reproduced": a clock mismatch or a player error also makes it false.
  if (session.complete) {
    out["recorded_store_digest"] = engine::DigestText(session.storeDigest);
    out["reproduced"] =
        digest == session.storeDigest && !player.clockMismatch() && player.error().empty();
  }
  if (!player.error().empty()) out["error"] = player.error();
  return out;
}
