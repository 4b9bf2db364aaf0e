/*
 * Draws a number from 0 to 2 on Awake and picks lanes by it, changing x alone so height and
 * distance stay as placed.
 */
#include "game/track/RandomCoin.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace {
void MoveToX(engine::Transform* t, float x) {
  const engine::Vector3 p = t->position();
  t->SetPosition({x, p.y, p.z});
}
}  // namespace

void RandomCoin::Awake() {
  RandomInt = engine::Random::Range(0, 3);
  if (!is2line) {
    MoveToX(transform(), RandomInt == 0 ? l : (RandomInt == 1 ? c : r));
    return;
  }
  engine::GameObject* a = RC1.get();
  engine::GameObject* b = RC2.get();
  // The draw decides which lane stays empty: 0 leaves r, 1 leaves c, 2 leaves l.
  const float xs[3][2] = {{l, c}, {l, r}, {c, r}};
  if (a) MoveToX(a->transform(), xs[RandomInt][0]);
  if (b) MoveToX(b->transform(), xs[RandomInt][1]);
}
