/*
 * Records a session's state as differences between sorted store lists, and checks a replay against
 * them. When recording, Take compares the live store with store_ and then replaces store_. When
 * replaying, Compare applies the recorded changes to store_ and holds the live state against the
 * result. Start must set the first store, and checkpoints must be handled in order, because each
 * builds on the one before.
 */
#include "engine/replay/SessionCheckpoints.h"

#include <bit>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Floats match by their bits: a NaN equals an identical NaN, while 0.0 and -0.0 differ.
bool SameValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// The keys whose values differ between two sorted stores, in key order: `now`'s value, or
// none for a key `now` lacks.
std::vector<StoreChange> Changes(const std::vector<StoreEntry>& before,
                                 const std::vector<StoreEntry>& now) {
  std::vector<StoreChange> out;
  // A merge walk over both lists: {a, b} before and {b, c} now give a with no value, nothing for
  // an unchanged b, and c with its value.
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      out.push_back({before[i++].key, std::nullopt});
    } else if (i == before.size() || now[j].key < before[i].key) {
      out.push_back({now[j].key, now[j].value});
      ++j;
    } else {
      if (!SameValue(before[i].value, now[j].value)) out.push_back({now[j].key, now[j].value});
      ++i, ++j;
    }
  }
  return out;
}

// Replays what Changes found. Inserting at the lower bound keeps the store sorted, which the merge
// in Changes depends on; deleting an absent key does nothing.
void Apply(std::vector<StoreEntry>& store, const std::vector<StoreChange>& changes) {
  for (const StoreChange& c : changes) {
    auto at = std::lower_bound(store.begin(), store.end(), c.key,
                               [](const StoreEntry& e, const std::string& k) { return e.key < k; });
    const bool there = at != store.end() && at->key == c.key;
    if (!c.value) {
      if (there) store.erase(at);
    } else if (there) {
      at->value = *c.value;
    } else {
      store.insert(at, {c.key, *c.value});
    }
  }
}

std::string PointText(Vector3 p) {
  char text[96];
  // Nine significant digits are enough to print two different finite floats differently.
  std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g)", p.x, p.y, p.z);
  return text;
}

int32_t ActiveScene() {
  const Scene* scene = SceneManager::GetActiveScene();
  return scene ? scene->buildIndex() : -1;
}

}  // namespace

std::string ValueText(const std::optional<StoreValue>& value) {
  if (!value) return "not set";
  if (const auto* i = std::get_if<int32_t>(&*value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&*value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", *f);
    return text;
  }
  return "\"" + std::get<std::string>(*value) + "\"";
}

bool SessionCheckpoints::Due(int64_t frame) {
  const unsigned loads = SceneManager::loadCount();
  const bool loaded = loads != loads_;
  // Remembered on every call, so a load is reported once, even when the frame was due by its
  // number anyway.
  loads_ = loads;
  return loaded || frame % kEvery == 0;
}

SessionCheckpoint SessionCheckpoints::Take(int64_t frame, bool atEnd) {
  SessionCheckpoint c;
  c.frame = frame;
  c.scene = atEnd ? kEndScene : ActiveScene();
  if (!atEnd && ball) c.ball = ball();
  std::vector<StoreEntry> now = Prefs::store().Entries();
  c.store = Changes(store_, now);
  store_ = std::move(now);
  return c;
}

std::string SessionCheckpoints::Compare(const SessionCheckpoint& recorded, bool atEnd) {
  // Comes before the early returns, so store_ keeps up with the recording even when this
  // checkpoint reports a different scene or ball.
  Apply(store_, recorded.store);
  if (!atEnd && recorded.scene != kEndScene) {
    if (const int32_t scene = ActiveScene(); scene != recorded.scene)
      return "the scene is " + std::to_string(scene) + ", recorded " +
             std::to_string(recorded.scene);
    const std::optional<Vector3> at = ball ? ball() : std::nullopt;
    // With no ball on either side, !at ends the test before the recorded position is read.
    const bool same =
        at.has_value() == recorded.ball.has_value() &&
        (!at || (std::bit_cast<uint32_t>(at->x) == std::bit_cast<uint32_t>(recorded.ball->x) &&
                 std::bit_cast<uint32_t>(at->y) == std::bit_cast<uint32_t>(recorded.ball->y) &&
                 std::bit_cast<uint32_t>(at->z) == std::bit_cast<uint32_t>(recorded.ball->z)));
    if (!same)
      return std::string("the ball is ") + (at ? "at " + PointText(*at) : "not there") +
             ", recorded " + (recorded.ball ? PointText(*recorded.ball) : "not there");
  } else if (!atEnd) {
    return "";  // the session's last checkpoint waits for the scenes to unload
  }
  const std::vector<StoreChange> differences = Changes(store_, Prefs::store().Entries());
  if (differences.empty()) return "";
  const StoreChange& d = differences.front();
  // Stays empty when the recorded store lacks the key, which ValueText prints as "not set".
  std::optional<StoreValue> was;
  for (const StoreEntry& e : store_)
    if (e.key == d.key) was = e.value;
  return "the store's \"" + d.key + "\" is " + ValueText(d.value) + ", recorded " + ValueText(was);
}

}  // namespace engine
