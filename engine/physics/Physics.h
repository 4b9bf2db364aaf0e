#pragma once
// The physics step: integrates rigid bodies, resolves them against solid colliders, and sends
// trigger-enter events for new overlaps. Also the pointer ray cast.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Scene;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
  Vector3 point{};
};

class Physics {
 public:
  static inline Vector3 gravity{0, -9.81f, 0};

  static void Step(Scene& scene, float deltaTime);
  // Nearest enabled collider of an active object hit by the ray (triggers included).
  static bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = 1e6f);
  static void Reset();
  // Overlapping pairs seen by the last step (for tests and tools).
  static size_t overlapCount() { return previous_.size(); }

 private:
  struct Entry {
    Collider* collider;
    Rigidbody* body;  // set for colliders that belong to a rigid body
    Bounds bounds;    // once hasBounds
    bool hasBounds;
  };
  struct Pair {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  static void GatherBodyColliders(Scene& scene);
  // The colliders under the scene's body of that index (none for an inactive body).
  static std::span<Collider* const> CollidersOf(size_t bodyIndex);
  static const Bounds& BoundsOf(Entry& entry);
  static void Integrate(Scene& scene, float dt);
  static void CollectEntries(Scene& scene);
  static void CollectTriggers();
  static void Deliver(Collider& to, Collider& other, Rigidbody* body);

  static inline std::vector<Entry> entries_;
  static inline std::vector<size_t> bodyEntries_;
  static inline std::vector<Collider*> bodyColliders_;
  static inline std::vector<std::pair<size_t, size_t>> bodyRanges_;
  static inline std::vector<Pair> current_;
  static inline std::vector<uint64_t> previous_;
  static inline std::vector<Pair> entered_;
};

}  // namespace engine
