/*
 * Checks how the installed store keeps progress and, in one case only, builds a canvas with a band
 * and its text.
 */
#include "content/scenes/StoreNotice.h"

#include "content/scenes/UiBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"

// Needs the store installed first; each call that passes the check builds another canvas.
void ShowStoreNotice() {
  if (engine::Prefs::store().keeping() != engine::StoreKeeping::kMemoryFileInUse) return;
  UiBuilder ui(engine::SceneManager::persistent());
  engine::GameObject* canvas = ui.Stretched("StoreNotice", nullptr);
  // Above every scene's canvases, dialogs included; it catches no taps.
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
  // The offset of -90 is half the height of 180, so a band placed by its centre meets the top
  // edge.
  auto* band = ui.Picture("Band", canvas, {0.5f, 1.0f}, {0, -90}, {1080, 180}, "rect",
                          {0.55f, 0.05f, 0.1f, 0.92f});
  ui.TextLabel("Line", band->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 160}, kStoreInUseNotice, 44,
               engine::Color::white(), true, engine::TextAnchor::MiddleCenter);
}
