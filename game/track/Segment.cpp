#include "game/track/Segment.h"

#include "engine/scene/GameObject.h"
#include "game/track/BallsZ.h"
#include "game/track/PieceSpawner.h"

void Segment::Awake() {
  std::vector<PieceSpawner*> found;
  gameObject()->GetComponentsInChildren(found);
  spawners.assign(found.begin(), found.end());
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
