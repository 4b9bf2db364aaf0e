/*
 * Shows short texts over the ball from a fixed ring of popups. Start makes them all up front, and
 * each OnClicled call lifts the ones still floating, starts the next one and moves the ring on.
 * Without a template the slots stay empty and calls show nothing.
 */
#include "game/gameplay/ClicerParent.h"

#include <algorithm>
#include <cstddef>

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
  if (Clicer* popup = Popups[static_cast<size_t>(NextPopup)].get()) {
    MakeRoom(popup);
    popup->StartMotion(text);
  }
  // The index wraps from 4 to 0 and moves on even when the slot was empty.
  NextPopup = NextPopup + 1 < kPopups ? NextPopup + 1 : 0;
}

void ClicerParent::MakeRoom(const Clicer* starting) {
  if (lineHeight <= 0) return;
  std::array<Clicer*, kPopups> floating{};
  size_t count = 0;
  for (const auto& ref : Popups)
    if (Clicer* p = ref.get(); p && p != starting && p->move) floating[count++] = p;
  const auto height = [](const Clicer* p) { return p->transform()->localPosition.y; };
  // Lowest first; a handful of popups, so an insertion sort (std::sort's small-range path trips
  // GCC 12's array-bounds check on a fixed array).
  for (size_t i = 1; i < count; ++i)
    for (size_t j = i; j > 0 && height(floating[j]) < height(floating[j - 1]); --j)
      std::swap(floating[j], floating[j - 1]);
  float below = 0;  // the new popup starts at the spawner
  for (size_t i = 0; i < count; ++i) {
    engine::Vector3 at = floating[i]->transform()->localPosition;
    // Popups are only ever raised. With a line height of 0.3, heights 0.1, 0.2 and 1.0 become 0.3,
    // 0.6 and 1.0. This needs the lowest-first order, since each minimum builds on the popup
    // below.
    at.y = std::max(at.y, below + lineHeight);
    floating[i]->transform()->localPosition = at;
    below = at.y;
  }
}
