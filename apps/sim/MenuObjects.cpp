/*
 * Finds the menu's objects by name in the active scene on every call, keeping no pointers between
 * calls; a missing object gives null, and the button lookups pass over hidden ones.
 */
#include "apps/sim/MenuObjects.h"

#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/MapManager.h"
#include "game/meta/SkinController.h"

namespace menu_objects {

MapManager* Map() {
  return Find<MapManager>("MapManager");
}
DailyRewardCalendar* Calendar() {
  return Find<DailyRewardCalendar>("DailyRewards");
}
SkinController* Skins() {
  return Find<SkinController>("SkinsPanel");
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.get();
  return go && go->activeInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
}

// root must not be null; the first shown match wins.
engine::Button* CloseOf(engine::GameObject* root) {
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
    if (b->gameObject()->name == "Close" && b->gameObject()->activeInHierarchy()) return b;
  return nullptr;
}

}  // namespace menu_objects
