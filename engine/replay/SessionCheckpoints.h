#pragma once
// Checkpoints of a session: every kEvery frames, and after every frame that loaded a scene, a
// recording notes the active scene, where the ball is and which store keys changed; a replay
// compares itself with each, so one that goes its own way is caught at the first frame that
// shows it, with what differs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/replay/SessionFile.h"
#include "engine/store/ProgressStore.h"

namespace engine {

class SessionCheckpoints {
 public:
  static constexpr int64_t kEvery = 30;
  // The scene of a checkpoint taken when the session ended, after its scenes unloaded: only
  // its store is compared.
  static constexpr int32_t kEndScene = -2;

  // Where the game's ball is, when there is one; the game sets it once (no ball without it).
  static inline std::optional<Vector3> (*ball)() = nullptr;

  // Whether the frame just played calls for a checkpoint.
  bool Due(int64_t frame);
  // The checkpoint after `frame`, with the store's changes since the last one taken (or since
  // `start`, the session's first store).
  SessionCheckpoint Take(int64_t frame, bool atEnd);
  // The replay against a recorded checkpoint: empty when it stands where the recording did,
  // else what differs ("the store's \"Coins\" is 200, recorded 0").
  std::string Compare(const SessionCheckpoint& recorded, bool atEnd);

  void Start(std::vector<StoreEntry> start) { store_ = std::move(start); }

 private:
  unsigned loads_ = 0;
  // The store as the last checkpoint left it (recording: as taken; replay: as recorded).
  std::vector<StoreEntry> store_;
};

// A store value as the messages show it: 42, 0.5 or "text".
std::string ValueText(const std::optional<StoreValue>& value);

}  // namespace engine
