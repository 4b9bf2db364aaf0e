#include "game/services/Analytics.h"

void Analytics::Awake() {
  Initialize = this;
}
void Analytics::Death(int /*level*/) {}
void Analytics::RivevedForLives(int /*cost*/) {}

namespace analytics {
void Death(int level) {
  if (Analytics* a = Analytics::Initialize.get()) a->Death(level);
}
void RivevedForLives(int cost) {
  if (Analytics* a = Analytics::Initialize.get()) a->RivevedForLives(cost);
}
}  // namespace analytics
