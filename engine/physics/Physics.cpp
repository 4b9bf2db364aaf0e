#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

bool Live(const Component& c) {
  return c.isActiveAndEnabled();
}

// The colliders of an active object and its active descendants, in hierarchy order.
void AppendColliders(const GameObject& go, std::vector<Collider*>& out) {
  // An inactive object ends the walk for its whole subtree. Disabled colliders are still gathered,
  // so later passes must check them.
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components())
    if (Collider* collider = c->AsCollider()) out.push_back(collider);
  for (const Transform* child : go.transform()->children())
    AppendColliders(*child->gameObject(), out);
}

// Pushes a dynamic sphere out of a solid box or sphere; returns the push applied.
Vector3 Separation(const SphereCollider& s, const Collider& solid) {
  const Vector3 c = s.worldCenter();
  const float r = s.worldRadius();
  if (auto* box = dynamic_cast<const BoxCollider*>(&solid)) {
    const Quaternion rot = box->transform()->rotation().normalized();
    const Vector3 local = rot.inverse() * (c - box->worldCenter());
    const Vector3 h = box->worldHalfExtents();
    const Vector3 q{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                    std::clamp(local.z, -h.z, h.z)};
    const Vector3 n = local - q;
    const float d = n.magnitude();
    if (d > 1e-6f) return d < r ? rot * (n / d * (r - d)) : Vector3{};
    // Centre inside the box: leave through the nearest face.
    const float px = h.x - std::fabs(local.x) + r, py = h.y - std::fabs(local.y) + r,
                pz = h.z - std::fabs(local.z) + r;
    Vector3 out;
    if (py <= px && py <= pz)
      out = {0, local.y < 0 ? -py : py, 0};
    else if (px <= pz)
      out = {local.x < 0 ? -px : px, 0, 0};
    else
      out = {0, 0, local.z < 0 ? -pz : pz};
    return rot * out;
  }
  if (auto* other = dynamic_cast<const SphereCollider*>(&solid)) {
    const Vector3 n = c - other->worldCenter();
    const float d = n.magnitude();
    const float rr = r + other->worldRadius();
    if (d >= rr) return {};
    return d > 1e-6f ? n / d * (rr - d) : Vector3{0, rr, 0};
  }
  return {};
}

}  // namespace

void Physics::Reset() {
  gravity = {0, -9.81f, 0};
  entries_.clear();
  bodyEntries_.clear();
  bodyColliders_.clear();
  bodyRanges_.clear();
  current_.clear();
  // Keys left from an earlier run could match new pairs and suppress their enter events.
  previous_.clear();
  entered_.clear();
}

void Physics::Step(Scene& scene, float deltaTime) {
  // A frozen clock freezes physics: no movement and no new trigger events.
  if (deltaTime <= 0) return;
  // Nothing below changes the hierarchy before the triggers are delivered, so the bodies'
  // colliders are gathered once for both passes.
  GatherBodyColliders(scene);
  Integrate(scene, deltaTime);
  CollectEntries(scene);
  CollectTriggers();
}

void Physics::GatherBodyColliders(Scene& scene) {
  bodyColliders_.clear();
  bodyRanges_.clear();
  for (Rigidbody* body : scene.bodies()) {
    const size_t begin = bodyColliders_.size();
    if (Live(*body)) AppendColliders(*body->gameObject(), bodyColliders_);
    // A body that is not live still gets an empty range, which keeps the indices in step with
    // scene.bodies().
    bodyRanges_.push_back({begin, bodyColliders_.size()});
  }
}

std::span<Collider* const> Physics::CollidersOf(size_t bodyIndex) {
  const auto [begin, end] = bodyRanges_[bodyIndex];
  // The span points into bodyColliders_ and is valid only until the next gathering.
  return {bodyColliders_.data() + begin, end - begin};
}

void Physics::Integrate(Scene& scene, float dt) {
  const auto& bodies = scene.bodies();
  for (size_t bi = 0; bi < bodies.size(); ++bi) {
    Rigidbody* body = bodies[bi];
    if (!Live(*body) || body->isKinematic) {
      // Dropped rather than kept, so acceleration collected while the body is disabled or
      // kinematic does not kick it later.
      body->pendingAcceleration = {};
      continue;
    }
    Vector3 a = body->pendingAcceleration;
    if (body->useGravity) a += gravity;
    body->pendingAcceleration = {};
    Vector3& v = body->velocity;
    // Velocity changes before position, so this step already moves with the new speed: from rest
    // with dt = 0.02, gravity gives -0.1962 and a move of about -0.0039.
    v += a * dt;
    // Clearing a frozen axis after the acceleration is added stops gravity from building up speed
    // there.
    if (body->freezePositionX) v.x = 0;
    if (body->freezePositionY) v.y = 0;
    if (body->freezePositionZ) v.z = 0;
    Transform* t = body->transform();
    t->SetPosition(t->position() + v * dt);

    // Resolve the body's solid spheres against every other solid collider.
    for (Collider* own : CollidersOf(bi)) {
      auto* sphere = dynamic_cast<SphereCollider*>(own);
      if (!sphere || sphere->isTrigger || !Live(*sphere)) continue;
      const Bounds mine = sphere->bounds();
      for (Collider* solid : scene.colliders()) {
        if (solid->isTrigger || !Live(*solid) || solid->gameObject() == own->gameObject()) continue;
        if (!mine.Intersects(solid->bounds())) continue;
        // Colliders of the same body must not push each other. This climbs the parents, so it
        // comes after the cheaper bounds test.
        if (solid->attachedRigidbody() == body) continue;
        const Vector3 push = Separation(*sphere, *solid);
        if (push.sqrMagnitude() <= 0) continue;
        t->SetPosition(t->position() + push);
        const Vector3 n = push.normalized();
        // Only the speed into the surface is removed, so the body can slide along it: v = (3, -4,
        // 0) against n = (0, 1, 0) gives into = -4 and leaves (3, 0, 0).
        const float into = Vector3::Dot(v, n);
        if (into < 0) v -= n * into;
      }
    }
  }
}

void Physics::CollectEntries(Scene& scene) {
  entries_.clear();
  bodyEntries_.clear();
  entries_.reserve(scene.colliders().capacity());  // grows with the scene's list, not in a ride
  // A collider's bounds are worked out when a pair needs them: two solid colliders never
  // make one.
  for (Collider* c : scene.colliders())
    if (Live(*c)) entries_.push_back({c, nullptr, {}, false});
  // Bodies are few: mark their colliders' entries.
  const auto& bodies = scene.bodies();
  for (size_t b = 0; b < bodies.size(); ++b) {
    for (Collider* own : CollidersOf(b)) {
      for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].collider != own || entries_[i].body) continue;
        entries_[i].body = bodies[b];
        bodyEntries_.push_back(i);
      }
    }
  }
}

// Works the bounds out on first use and keeps them in the entry. That holds because entries are
// rebuilt after bodies have moved.
const Bounds& Physics::BoundsOf(Entry& entry) {
  if (!entry.hasBounds) {
    entry.bounds = entry.collider->bounds();
    entry.hasBounds = true;
  }
  return entry.bounds;
}

void Physics::CollectTriggers() {
  // Room for a busy frame's overlaps up front, so the pair lists do not grow during a run.
  constexpr size_t kPairRoom = 64;
  if (current_.capacity() < kPairRoom) {
    current_.reserve(kPairRoom);
    previous_.reserve(kPairRoom);
    entered_.reserve(kPairRoom);
  }
  current_.clear();
  for (size_t bi : bodyEntries_) {
    for (size_t j = 0; j < entries_.size(); ++j) {
      if (j == bi) continue;
      Entry& e = entries_[bi];
      Entry& o = entries_[j];
      // Parts of one body do not trigger each other. A collider without a body has null here and
      // passes, as e always has one.
      if (o.body == e.body) continue;
      if (!e.collider->isTrigger && !o.collider->isTrigger) continue;
      if (!BoundsOf(e).Intersects(BoundsOf(o))) continue;
      if (!e.collider->Overlaps(*o.collider)) continue;
      uint32_t ia = e.collider->instanceId(), ib = o.collider->instanceId();
      Collider* ca = e.collider;
      Collider* cb = o.collider;
      // Two colliders that both have bodies are found from either side. Putting the smaller id
      // first gives both finds the same key: ids 7 and 3 become 3 in the high half and 7 in the
      // low half.
      if (ia > ib) {
        std::swap(ia, ib);
        std::swap(ca, cb);
      }
      current_.push_back({(static_cast<uint64_t>(ia) << 32) | ib, ca, cb});
    }
  }
  // Sorting brings equal keys together for unique, and it also leaves previous_ in the order that
  // the next step's binary search needs.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 current_.end());
  entered_.clear();
  for (const Pair& p : current_)
    if (!std::binary_search(previous_.begin(), previous_.end(), p.key)) entered_.push_back(p);
  // Pairs that have separated drop out here, so touching again sends a new event.
  previous_.clear();
  for (const Pair& p : current_) previous_.push_back(p.key);

  // Deliver after bookkeeping: handlers may switch colliders off or destroy objects.
  for (const Pair& p : entered_) {
    // Pairs hold plain pointers, so a collider destroyed by a handler must stay in memory until
    // this loop ends.
    Deliver(*p.a, *p.b, p.a->attachedRigidbody());
    Deliver(*p.b, *p.a, p.b->attachedRigidbody());
  }
}

void Physics::Deliver(Collider& to, Collider& other, Rigidbody* body) {
  auto send = [&other](GameObject* go) {
    const auto& comps = go->components();
    // Indexing and reading the size each time allows a handler to add components, which could
    // invalidate iterators.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->isDestroyed()) c->OnTriggerEnter(other);
    }
  };
  // An earlier handler in the same step may have destroyed the receiver.
  if (to.isDestroyed()) return;
  send(to.gameObject());
  // The body's object hears about its children's contacts too.
  if (body && body->gameObject() != to.gameObject() && !body->isDestroyed())
    send(body->gameObject());
}

bool Physics::Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance) {
  hit = {};
  float best = maxDistance;
  for (Collider* c : scene.colliders()) {
    if (!Live(*c)) continue;
    float d;
    // Passing best as the limit lets each hit shorten the search. At equal distance the later
    // collider wins, and triggers can be hit like solid colliders.
    if (c->Raycast(ray, best, d) && d <= best) {
      best = d;
      hit.collider = c;
      hit.distance = d;
    }
  }
  if (hit.collider) hit.point = ray.origin + ray.direction * hit.distance;
  return hit.collider != nullptr;
}

}  // namespace engine
