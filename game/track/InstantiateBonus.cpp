/*
 * Rolls for one bonus when the object starts, placing it 0.3 above this object. A finished roll
 * zeroes the shared counter, so later spawners wait for it to grow again.
 */
#include "game/track/InstantiateBonus.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/gameplay/Check.h"

using engine::Random;

void InstantiateBonus::Start() {
  Drop();
}

void InstantiateBonus::Drop() {
  if (Check::BonusChance <= Game::BonusFrequency) return;
  BonusRandom = Moving::ridespeed >= 12 ? Random::Range(0, 4) : Random::Range(0, 3);
  engine::PrefabPtr chosen;
  switch (BonusRandom) {
    case 0:
      chosen = WhiteBonus;
      break;
    case 1:
      chosen = BonusX2;
      break;
    case 3:
      chosen = SDBonus;
      break;
    default:
      rebonus = Random::Range(0, 2);
      // A 0 rolls the kind afresh; the counter is not yet zeroed, so the repeated call still
      // passes its guard.
      if (rebonus == 0) {
        Drop();
        return;
      }
      chosen = CBonus;
      break;
  }
  if (chosen) {
    const engine::Vector3 p = transform()->position();
    bonus = engine::Instantiate(*chosen, *gameObject()->scene(), {p.x, p.y + 0.3f, p.z});
  }
  Check::BonusChance = 0;
}
