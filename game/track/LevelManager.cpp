/*
 * Builds the road by comparing the end of the laid road with the camera each frame, adding at most
 * one ordinary segment and perhaps a transition, then retiring at most one segment. The segment
 * pool is kept newest first, with the active segments at the front, and both retiring and reuse
 * depend on that order. Awake has to choose the template lists before it stocks the pools from
 * them.
 */
#include "game/track/LevelManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Moving.h"
#include "game/gameplay/RunStats.h"
#include "game/presentation/Dimming.h"
#include "game/track/BallsZ.h"
#include "game/track/Piece.h"
#include "game/track/PieceSpawner.h"
#include "game/track/Segment.h"
#include "game/track/SegmentsList.h"

using engine::Random;

void LevelManager::Awake() {
  availableSegments = isOnlyMooving ? SegmentsList::StaticavailableSegmentsOM
                                    : SegmentsList::StaticavailableSegments;
  availableTransitions = isOneColor ? SegmentsList::StaticavailableTransitionsOneColor
                                    : SegmentsList::StaticavailableTransitions;
  Instance = this;
  if (engine::Camera* cam = engine::Camera::main()) cameraTransform = cam->transform();
  nextSpawnZ = RunUp();
  StockPools();
}

float LevelManager::RunUp() {
  if (Moving::StartSpeed <= 0) return 0;
  const float clearSeconds = std::max(kClearStartSeconds, Dimming::FadeSeconds());
  return Moving::StartSpeed * clearSeconds + kTouchReach;
}

void LevelManager::StockPools() {
  engine::Scene& scene = *gameObject()->scene();
  std::array<int, 3> spawnersOfKind{};
  std::vector<PieceSpawner*> found;
  int stockedSegments = 0, stockedPieces = 0;
  auto stock = [&](const PrefabList& list, int copies) {
    for (const engine::PrefabPtr& prefab : list)
      for (int copy = 0; prefab && copy < copies; ++copy) {
        engine::GameObject* root = scene.Stock(*prefab);
        if (!root) break;
        ++stockedSegments;
        // Further copies hold the same spawners, so only the first is counted; counting them all
        // would inflate the piece stock.
        if (copy > 0) continue;
        found.clear();
        root->GetComponentsInChildren(found, true);
        for (const PieceSpawner* p : found)
          if (p->type != PieceType::none) ++spawnersOfKind[static_cast<size_t>(p->type)];
      }
  };
  stock(availableSegments, kSegmentCopies);
  stock(availableTransitions, kTransitionCopies);
  // Three ramp spawners, for example, give six copies of each ramp template, because any spawner
  // may ask for any look.
  for (const PieceType type : {PieceType::ramp, PieceType::slide, PieceType::currency})
    if (const PrefabList* list = PieceList(type))
      for (const engine::PrefabPtr& prefab : *list)
        for (int n = 0; prefab && n < 2 * spawnersOfKind[static_cast<size_t>(type)]; ++n)
          if (scene.Stock(*prefab)) ++stockedPieces;
  // The pools are searched every spawn; room for them up front keeps the ride allocation-free.
  segments.reserve(static_cast<size_t>(std::max(64, 2 * stockedSegments)));
  transform()->ReserveChildren(static_cast<size_t>(transform()->childCount()) +
                               segments.capacity());
  pieces.reserve(static_cast<size_t>(std::max(128, 2 * stockedPieces)));
}

void LevelManager::Update() {
  const engine::Transform* cam = cameraTransform.get();
  const float cameraZ = cam ? cam->position().z : 0.0f;
  // With the road ending at 30 and the camera at 12, only 18 remain, which is under 20, so more
  // road is laid.
  if (DISTANCE_BEFORE_SPAWN > nextSpawnZ - cameraZ) SpawnNext();
  if (activeSegmentCount >= MAX_SEGMENTS_ON_SCREEN && activeSegmentCount > 0) {
    // The newest segment sits at index 0, so the last active index holds the oldest one. The count
    // drops even if that reference is gone, which keeps the limit from jamming.
    if (Segment* oldest = segments[static_cast<size_t>(activeSegmentCount - 1)].get())
      oldest->DeSpawn();
    --activeSegmentCount;
  }
}

void LevelManager::SpawnNext() {
  SpawnRegular();
  const float r = Random::value();
  // The segment just laid is not in the count yet. Right after a transition the chance is
  // therefore 0, then 25, 50 and 75 percent for the following segments.
  if (TransitionFollows(regularSinceTransition, r)) {
    regularSinceTransition = 0;
    SpawnTransition();
  } else {
    ++regularSinceTransition;
  }
}

void LevelManager::Place(Segment& segment, bool divideLength) {
  engine::Transform* t = segment.transform();
  t->SetParent(transform(), false);
  t->localPosition = {0, 0, nextSpawnZ};
  float length = segment.lenght;
  // A segment of length 18 with divisor 1.5 takes up 12, so a start at 9.5 puts the next segment
  // at 21.5. The length must match the tightened rows, or gaps would open between segments.
  if (divideLength && segment.DistanceChanged) length /= BallsZ::Divisor();
  ++activeSegmentCount;
  ++RunStats::segmentsSpawned;
  nextSpawnZ += length;
  segment.Spawn();
}

void LevelManager::SpawnRegular() {
  // With no templates nothing is placed and the road end stays put, so Update tries again next
  // frame.
  if (availableSegments.empty()) return;
  const int id = Random::Range(0, static_cast<int>(availableSegments.size()));
  if (Segment* s = GetSegment(id, false)) Place(*s, true);
}

void LevelManager::SpawnTransition() {
  if (availableTransitions.empty()) return;
  const int id = Random::Range(0, static_cast<int>(availableTransitions.size()));
  if (Segment* s = GetSegment(id, true)) Place(*s, false);
}

Segment* LevelManager::GetSegment(int id, bool transition) {
  Segment* found = nullptr;
  for (size_t i = 0; i < segments.size(); ++i) {
    Segment* s = segments[i].get();
    // Both lists number their templates from 0, so the id alone is ambiguous and the transition
    // flag must match too.
    if (s && s->SegId() == id && s->transition == transition && !s->gameObject()->activeSelf()) {
      found = s;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  if (!found) {
    const PrefabList& list = transition ? availableTransitions : availableSegments;
    if (id < 0 || id >= static_cast<int>(list.size()) || !list[static_cast<size_t>(id)])
      return nullptr;
    engine::GameObject* made =
        engine::Instantiate(*list[static_cast<size_t>(id)], {}, {}, transform());
    if (!made) return nullptr;
    found = made->GetComponent<Segment>();
    if (!found) return nullptr;
    found->SetSegId(id);
    found->transition = transition;
  }
  // A reused segment was erased from its old place first, so it appears once, and putting it in
  // front keeps the order Update needs.
  segments.insert(segments.begin(), found);
  return found;
}

const PrefabList* LevelManager::PieceList(PieceType type) const {
  switch (type) {
    case PieceType::ramp:
      return &ramps;
    case PieceType::slide:
      return &slides;
    case PieceType::currency:
      return &currencys;
    default:
      return nullptr;
  }
}

// Returns an inactive match or makes a new piece, and null for an unknown kind, index or template.
// The type and index are not written here, so the template must already carry them, or its pieces
// would never be found again.
Piece* LevelManager::GetPiece(PieceType type, int visualIndex) {
  for (auto& ref : pieces) {
    Piece* p = ref.get();
    if (p && p->type == type && p->visualIndex == visualIndex && !p->gameObject()->activeSelf())
      return p;
  }
  const PrefabList* list = PieceList(type);
  if (!list || visualIndex < 0 || visualIndex >= static_cast<int>(list->size()) ||
      !(*list)[static_cast<size_t>(visualIndex)])
    return nullptr;
  engine::GameObject* made =
      engine::Instantiate(*(*list)[static_cast<size_t>(visualIndex)], *gameObject()->scene());
  if (!made) return nullptr;
  Piece* piece = made->GetComponent<Piece>();
  if (piece) pieces.push_back(piece);
  return piece;
}

// These values must stay equal to the initial ones in the class declaration.
void LevelManager::ResetStatics() {
  DISTANCE_BEFORE_SPAWN = 20.0f;
  MAX_SEGMENTS_ON_SCREEN = 8;
  isOnlyMooving = false;
  isOneColor = false;
}
