/*
 * Gathers the spawners among its children on Awake, then passes Spawn and DeSpawn on to them as
 * the segment is shown and hidden. SpareBuffers and ReuseBuffers hand the storage of its lists
 * from one segment to another.
 */
#include "game/track/Segment.h"

#include "engine/scene/GameObject.h"
#include "game/track/BallsZ.h"
#include "game/track/PieceSpawner.h"

void Segment::Awake() {
  found_.clear();
  gameObject()->GetComponentsInChildren(found_);
  spawners.assign(found_.begin(), found_.end());
}

Segment::Buffers Segment::SpareBuffers() {
  // Emptied before the move, so only capacity travels and no reference to the old children.
  ballsz.clear();
  spawners.clear();
  found_.clear();
  return {std::move(ballsz), std::move(spawners), std::move(found_)};
}

void Segment::ReuseBuffers(Buffers room) {
  ballsz = std::move(room.ballsz);
  spawners = std::move(room.spawners);
  found_ = std::move(room.found);
}

void Segment::Spawn() {
  gameObject()->SetActive(true);
  if (DistanceChanged)
    for (auto& row : ballsz)
      if (BallsZ* b = row.get()) b->DistanceChange();
  for (auto& s : spawners)
    if (PieceSpawner* p = s.get()) p->Spawn();
}

void Segment::DeSpawn() {
  gameObject()->SetActive(false);
  for (auto& s : spawners)
    if (PieceSpawner* p = s.get()) p->DeSpawn();
}
