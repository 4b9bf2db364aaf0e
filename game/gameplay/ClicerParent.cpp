/*
 * Fills a ring of popups from one template at the start, then gives each incoming text to the next
 * popup in turn.
 */
#include "game/gameplay/ClicerParent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/Clicer.h"

void ClicerParent::Start() {
  tf = transform();
  if (!clickText) return;
  engine::Transform* parent = ClickParent ? ClickParent.get() : transform();
  for (auto& popup : Popups) {
    engine::GameObject* made =
        engine::Instantiate(*clickText, parent->position(), parent->rotation(), parent);
    popup = made->GetComponentInChildren<Clicer>(true);
  }
}

void ClicerParent::OnClicled(std::string_view text) {
  if (Clicer* popup = Popups[static_cast<size_t>(NextPopup)].get()) popup->StartMotion(text);
  // Slot 4 is followed by slot 0; an empty slot uses up its turn too, and its text is dropped.
  NextPopup = NextPopup + 1 < kPopups ? NextPopup + 1 : 0;
}
