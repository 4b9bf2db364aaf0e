#pragma once
// prismroll-sim menu: the menu's objects the actions and the report look at, found by name in
// the open scene.

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"

class DailyRewardCalendar;
class MapManager;
class SkinController;

namespace menu_objects {

template <typename T>
T* Find(const char* name) {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  engine::GameObject* go = s ? s->Find(name) : nullptr;
  return go ? go->GetComponent<T>() : nullptr;
}

MapManager* Map();
DailyRewardCalendar* Calendar();
SkinController* Skins();

// The object's button while the object is shown, else null.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object);
// The shown "Close" button under root, else null.
engine::Button* CloseOf(engine::GameObject* root);

// The slots of every box opened in this visit of the menu, as each box showed them.
const nlohmann::ordered_json& Openings();
// Lists every box whose opening has ended (it is open and the claim button shows) and is not
// listed yet; a box is listed again once it was claimed and opens anew.
void NoteOpenings();
// A new visit of the menu: nothing listed yet.
void ForgetOpenings();

}  // namespace menu_objects
