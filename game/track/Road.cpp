/*
 * Adds at most one tile per call, on Awake and on each Update, when the last tile is under 90
 * units ahead of the player.
 */
#include "game/track/Road.h"

#include "engine/scene/Transform.h"

void Road::Awake() {
  LayTile();
}
void Road::Update() {
  LayTile();
}

void Road::LayTile() {
  const engine::GameObject* p = player.get();
  if (!road || !p) return;
  // With the last tile at z 200, the next one is laid once the player passes z 110.
  if (lastpos.z - p->transform()->position().z >= kLayAhead) return;
  engine::GameObject* tile = engine::Instantiate(*road, *gameObject()->scene(),
                                                 lastpos + engine::Vector3{0, 0, kTileLength});
  platform = tile;
  lastpos = tile->transform()->position();
}
